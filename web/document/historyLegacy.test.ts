import { describe, expect, it } from "vitest";
import { createRealEstateLoan } from "./factories";
import { convertLegacyHistory, seedJournalFromDocument } from "./historyLegacy";
import { documentWith, on, savings } from "./journalFixtures";
import { journalResultsAt } from "./journalElements";
import { recordJournalSnapshot } from "./journalRecording";
import { parsePropertyJournal } from "./storedJournal";
import { deepFreeze } from "./journalValues";
import type { VoreviDocument } from "./types";

const point = (date: string, fields: Record<string, unknown> = {}) => ({ date, totalValue: 0, assets: [], ...fields });
/** Legacy points as a stored document holds them (typed as history points for the document shape). */
const legacyHistory = (...points: ReturnType<typeof point>[]) => points as unknown as VoreviDocument["history"];

describe("convertLegacyHistory", () => {
  it("records the points' results and their coverage", () => {
    const document = deepFreeze({
      history: [
        point("2024-02-01", { totalValue: 200, passiveIncomeAnnualNet: 0, assets: [{ id: "b", family: "securities", value: 200 }] }),
        point("2024-01-01", {
          totalValue: 150,
          assets: [
            { id: "a", family: "savings", value: 100, passiveIncomeAnnualNet: 2 },
            { id: "b", family: "securities", value: 50 },
          ],
          ownerValues: { p1: 150 },
          ownerPassiveIncomeAnnualNet: [{ ownerId: "p1", passiveIncomeAnnualNet: 2 }],
        }),
      ],
    });
    const conversion = convertLegacyHistory(document, "EUR");
    expect(conversion.coverage).toEqual([
      { date: "2024-01-01", fields: ["assets", "ownerPassiveIncomeAnnualNet", "ownerValues", "totalValue"] },
      { date: "2024-02-01", fields: ["assets", "passiveIncomeAnnualNet", "totalValue"] },
    ]);
    const portfolio = conversion.files.portfolio.elements.portfolio;
    expect(portfolio.initial).toEqual({ primaryCurrency: "EUR" });
    expect(portfolio.results).toEqual({
      "2024-01-01": { netValue: 150 },
      "2024-02-01": { annualNetPassiveIncome: 0, netValue: 200 },
    });
    // A is absent from the second point: it had no value that day.
    expect(conversion.files.savingsAccountAssets.elements.a.results).toEqual({
      "2024-01-01": { annualNetPassiveIncome: 2, netValue: 100 },
      "2024-02-01": { $unset: ["annualNetPassiveIncome", "netValue"] },
    });
    expect(conversion.files.owners.elements.p1.results).toEqual({
      "2024-01-01": { annualNetPassiveIncome: 2, netValue: 150 },
      "2024-02-01": { $unset: ["annualNetPassiveIncome", "netValue"] },
    });
  });

  it("takes a loan's remaining principal from its own history and its unallocated debt from the points", () => {
    const loan = { ...createRealEstateLoan("EUR"), id: "l1" };
    const document = {
      history: [
        point("2024-01-01", { liabilities: [{ id: "l1", family: "real_estate_loans", value: 900 }] }),
        point("2024-03-01", { liabilities: [{ id: "l1", family: "real_estate_loans", value: 800 }] }),
      ],
      realEstateLoanLiabilities: [
        {
          ...loan,
          history: [
            { date: "2024-01-01", remainingPrincipal: 1000, remainingPrincipalInPrimaryCurrency: 990 },
            { date: "2024-02-01", remainingPrincipal: 950, remainingPrincipalInPrimaryCurrency: 940 },
          ],
        },
      ],
    };
    const element = convertLegacyHistory(document).files.realEstateLoanLiabilities.elements.l1;
    expect(element.results).toEqual({
      "2024-01-01": { remainingPrincipal: 990, unallocatedDebt: 900 },
      "2024-02-01": { remainingPrincipal: 940 },
      "2024-03-01": { unallocatedDebt: 800 },
    });
    expect(journalResultsAt(element, "2024-03-01")).toEqual({ remainingPrincipal: 940, unallocatedDebt: 800 });
  });

  it("gives empty files for a document without history", () => {
    const conversion = convertLegacyHistory({});
    expect(conversion.coverage).toEqual([]);
    expect(conversion.files.portfolio.elements).toEqual({});
  });

  it.each<[string, unknown, string]>([
    ["a document that is a list", [], "Invalid legacy history object"],
    ["a history that is not a list", { history: {} }, "Invalid legacy history array"],
    ["a point that is not an object", { history: [3] }, "Invalid legacy history object"],
    ["a date that is not text", { history: [{ date: 20240101 }] }, "Invalid legacy history date"],
    ["an invalid date", { history: [{ date: "2024-02-30" }] }, "Invalid journal date: 2024-02-30"],
    ["an unknown point field", { history: [point("2024-01-01", { availability: "available" })] }, "Unknown legacy history field: availability"],
    ["an unknown asset field", { history: [point("2024-01-01", { assets: [{ id: "a", family: "crypto", value: 1, price: 2 }] })] }, "Unknown legacy history field: price"],
    ["an income on a loan", { history: [point("2024-01-01", { liabilities: [{ id: "l", family: "personal_loans", value: 1, passiveIncomeAnnualNet: 1 }] })] }, "Unknown legacy history field: passiveIncomeAnnualNet"],
    ["an unknown family", { history: [point("2024-01-01", { assets: [{ id: "a", family: "stamps", value: 1 }] })] }, "Unknown legacy history family"],
    ["an empty id", { history: [point("2024-01-01", { assets: [{ id: "", family: "crypto", value: 1 }] })] }, "Invalid legacy history identity"],
    ["a prototype id", { history: [point("2024-01-01", { assets: [{ id: "constructor", family: "crypto", value: 1 }] })] }, "Invalid legacy history identity"],
    ["a value that is not a number", { history: [point("2024-01-01", { totalValue: "1" })] }, "Invalid legacy observation number"],
    ["a null income", { history: [point("2024-01-01", { passiveIncomeAnnualNet: null })] }, "Invalid legacy observation number"],
    ["two values for one day", { history: [point("2024-01-01", { totalValue: 1 }), point("2024-01-01", { totalValue: 2 })] }, "Conflicting duplicate history results"],
    ["loans that are not a list", { personalLoanLiabilities: {} }, "Invalid legacy history array"],
    ["an unknown loan history field", { personalLoanLiabilities: [{ id: "l", history: [{ date: "2024-01-01", paid: 1 }] }] }, "Unknown legacy history field: paid"],
  ])("refuses %s", (_label, document, message) => {
    expect(() => convertLegacyHistory(document)).toThrow(message);
  });

  it("accepts the same value twice for one day", () => {
    const conversion = convertLegacyHistory({ history: [point("2024-01-01", { totalValue: 5 }), point("2024-01-01", { totalValue: 5 })] });
    expect(conversion.files.portfolio.elements.portfolio.results).toEqual({ "2024-01-01": { netValue: 5 } });
  });
});

describe("seedJournalFromDocument", () => {
  it("gives every current entity its properties as initial and keeps results of items no longer present", () => {
    const document = documentWith({
      savingsAccountAssets: [savings("a", 120)],
      history: legacyHistory(point("2024-01-01", { totalValue: 300, assets: [{ id: "a", family: "savings", value: 100 }, { id: "gone", family: "crypto", value: 200 }] })),
    });
    const journal = seedJournalFromDocument(document, convertLegacyHistory(document, "EUR"), on("2025-03-01"));
    expect(journal.files.savingsAccountAssets.elements.a.initial.balance).toBe(120);
    expect(journal.files.portfolio.elements.portfolio.initial).toEqual({ primaryCurrency: "EUR", primaryOwnerId: "p1" });
    expect(journal.files.cryptoAssets.elements.gone.initial).toEqual({});
    // The first daily write marks the vanished item deleted and the journal reads back.
    const recorded = recordJournalSnapshot(document, journal, on("2025-03-01"));
    expect(recorded.files.cryptoAssets.elements.gone.deleted).toBe("2025-03-01");
    expect(parsePropertyJournal(JSON.parse(JSON.stringify(recorded))).files.cryptoAssets.elements.gone.deleted).toBe("2025-03-01");
  });

  it("fails for a legacy point dated after the local date of the moment", () => {
    const document = documentWith({ history: legacyHistory(point("2025-03-02", { totalValue: 1 })) });
    expect(() => seedJournalFromDocument(document, convertLegacyHistory(document, "EUR"), on("2025-03-01"))).toThrow(
      "Historical date is in the future",
    );
  });
});
