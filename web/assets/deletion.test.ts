import { describe, expect, it } from "vitest";
import { createDepositary, createPersonalLoan, createRealEstateAsset, createRealEstateLoan, createSecuritiesAsset, createSupport } from "../document/factories";
import { journalResultsAt } from "../document/journalElements";
import { documentWith, on, savings } from "../document/journalFixtures";
import { recordJournalSnapshot } from "../document/journalRecording";
import { deepFreeze } from "../document/journalValues";
import type { Budget, BudgetTransfer, InvestmentGoal, PropertyJournal, VoreviDocument } from "../document/types";
import { countItemsOnSupports, deleteMessageKey, removeContainers, removePortfolioItem } from "./deletion";

function recordDays(days: [string, VoreviDocument][]): VoreviDocument {
  let journal: PropertyJournal | undefined;
  for (const [date, document] of days) journal = recordJournalSnapshot(document, journal, on(date));
  return deepFreeze({ ...days[days.length - 1][1], propertyJournal: journal });
}

const portfolioResults = (document: VoreviDocument, date: string) => journalResultsAt(document.propertyJournal!.files.portfolio.elements.portfolio, date);

function transfer(id: string, sourceAccountId: string): BudgetTransfer {
  return {
    id,
    sourceAccountId,
    mode: "fixed",
    amount: 100,
    frequency: "monthly",
    nextOccurrence: "2026-01-01",
    completedOccurrences: [],
    excludedOccurrences: [],
    completedOccurrenceAmounts: {},
  } as BudgetTransfer;
}

function budget(id: string, accountId: string, incomingTransfers: BudgetTransfer[] = []): Budget {
  return { id, accountId, minimumBalance: 0, entries: [], incomingTransfers };
}

function goal(id: string, scopeType: string, supportIds: string[]): InvestmentGoal {
  return { id, scopeType, supportIds } as unknown as InvestmentGoal;
}

describe("removePortfolioItem", () => {
  const flat = { ...createRealEstateAsset(), id: "flat" };
  const shares = { ...createSecuritiesAsset(), id: "shares" };
  const mortgage = { ...createRealEstateLoan("EUR"), id: "m", associatedAssets: [{ family: "real_estate" as const, id: "flat" }] };
  const personal = {
    ...createPersonalLoan("EUR"),
    id: "p",
    associatedAssets: [
      { family: "real_estate" as const, id: "flat" },
      { family: "securities" as const, id: "shares" },
    ],
  };
  const document = documentWith({ realEstateAssets: [flat], securitiesAssets: [shares], realEstateLoanLiabilities: [mortgage], personalLoanLiabilities: [personal] });

  it("removes a real-estate asset and its associations with loans of both families", () => {
    const next = removePortfolioItem(document, "real_estate", "flat")!;
    expect(next.realEstateAssets).toEqual([]);
    expect(next.realEstateLoanLiabilities[0].associatedAssets).toEqual([]);
    expect(next.personalLoanLiabilities[0].associatedAssets).toEqual([{ family: "securities", id: "shares" }]);
  });

  it("refuses an unknown item and a savings account that carries a budget", () => {
    expect(removePortfolioItem(document, "real_estate", "nope")).toBeNull();
    const withBudget = documentWith({ savingsAccountAssets: [savings("a", 10)], budgets: [budget("b1", "a")] });
    expect(removePortfolioItem(withBudget, "savings", "a")).toBeNull();
  });

  it("with history: the day's recorded net value loses the asset's value", () => {
    const a = savings("a", 50_000, { interestRate: 2 });
    const b = savings("b", 100_000, { interestRate: 1 });
    const recorded = recordDays([["2025-03-01", documentWith({ savingsAccountAssets: [a, b] })]]);
    expect(portfolioResults(recorded, "2025-03-01")).toEqual({ netValue: 150_000, annualNetPassiveIncome: 2000 });
    const next = removePortfolioItem(recorded, "savings", "a", true)!;
    expect(portfolioResults(next, "2025-03-01")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    expect(next.propertyJournal?.files.savingsAccountAssets.elements).not.toHaveProperty("a");
  });

  it.each([
    ["real_estate", "flat", "realEstateLoans.confirmDeleteAssociatedAsset"],
    ["securities", "shares", "common.confirmDelete"],
    ["savings", "x", "savings.confirmDelete"],
    ["cash_investments", "x", "cashInvestments.confirmDelete"],
    ["real_estate_loans", "m", "realEstateLoans.confirmDelete"],
    ["personal_loans", "p", "personalLoans.confirmDelete"],
  ] as const)("asks about %s %s with %s", (family, id, key) => {
    expect(deleteMessageKey(document, family, id)).toBe(key);
  });
});

describe("removeContainers", () => {
  const bank = { ...createDepositary(), id: "bank" };
  const s1 = { ...createSupport("EUR"), id: "s1", depositaryId: "bank" };
  const s2 = { ...createSupport("EUR"), id: "s2", depositaryId: "bank" };
  const s3 = { ...createSupport("EUR"), id: "s3" };
  const a = savings("a", 50_000, { supportId: "s1", interestRate: 2 });
  const c = savings("c", 10_000, { supportId: "s2" });
  const b = savings("b", 100_000, { supportId: "s3", interestRate: 1 });
  const flat = { ...createRealEstateAsset(), id: "flat", supportId: "s1" };
  const loan = { ...createPersonalLoan("EUR"), id: "l", supportId: "s3", associatedAssets: [{ family: "savings" as const, id: "a" }, { family: "savings" as const, id: "b" }] };
  const base = () =>
    documentWith({
      depositaries: [bank],
      supports: [s1, s2, s3],
      savingsAccountAssets: [a, c, b],
      realEstateAssets: [flat],
      personalLoanLiabilities: [loan],
      budgets: [budget("ba", "a"), budget("bb", "b", [transfer("from-a", "a"), transfer("from-c", "c"), transfer("from-x", "x")])],
      investmentGoals: [goal("only-bank", "supports", ["s1", "s2"]), goal("mixed", "supports", ["s1", "s3"]), goal("whole", "portfolio", [])],
    });

  it("counts the items on supports", () => {
    expect(countItemsOnSupports(base(), ["s1", "s2"])).toBe(3);
    expect(countItemsOnSupports(base(), ["s9"])).toBe(0);
  });

  it("removes a depositary with its supports and items; goals, budgets, transfers and associations follow, nothing else", () => {
    const next = removeContainers(base(), { supportIds: ["s1", "s2"], removeSupports: true, removeAssetsAndLiabilities: true, removeFromHistory: false, depositaryId: "bank" });
    expect(next.depositaries).toEqual([]);
    expect(next.supports.map((support) => support.id)).toEqual(["s3"]);
    expect(next.savingsAccountAssets.map((asset) => asset.id)).toEqual(["b"]);
    expect(next.realEstateAssets).toEqual([]);
    expect(next.investmentGoals.map((entry) => [entry.id, entry.supportIds])).toEqual([
      ["mixed", ["s3"]],
      ["whole", []],
    ]);
    expect(next.budgets.map((entry) => entry.id)).toEqual(["bb"]);
    expect(next.budgets[0].incomingTransfers.map((entry) => entry.id)).toEqual(["from-x"]);
    expect(next.personalLoanLiabilities[0].associatedAssets).toEqual([{ family: "savings", id: "b" }]);
  });

  it("keeps the items when only the supports go", () => {
    const next = removeContainers(base(), { supportIds: ["s1"], removeSupports: true, removeAssetsAndLiabilities: false, removeFromHistory: false });
    expect(next.savingsAccountAssets).toHaveLength(3);
    expect(next.budgets).toEqual(base().budgets);
  });

  it("with history: the recorded totals lose the removed items, the rest stays", () => {
    const recorded = recordDays([["2025-03-01", base()]]);
    const before = portfolioResults(recorded, "2025-03-01");
    expect(before?.netValue).toBe(160_000);
    const next = removeContainers(recorded, { supportIds: ["s1"], removeSupports: true, removeAssetsAndLiabilities: true, removeFromHistory: true });
    expect(portfolioResults(next, "2025-03-01")?.netValue).toBe(110_000);
    expect(next.propertyJournal?.files.supports.elements).not.toHaveProperty("s1");
    expect(next.propertyJournal?.files.supports.elements).toHaveProperty("s2");
  });
});
