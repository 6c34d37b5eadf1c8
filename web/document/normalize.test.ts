import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createOwner, createPersonalLoan, createRealEstateLoan, createSavingsAccountAsset, createSupport, createVoreviDocument } from "./factories";
import { recordDocumentInJournal } from "./journalDocument";
import { normalizeVoreviDocument, normalizeVoreviDocumentInSteps, unnamedOwnerName } from "./normalize";
import { deepFreeze, jsonCopy } from "./testHelpers";
import type { VoreviDocument } from "./types";

function stored(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  return { ...jsonCopy(createVoreviDocument("en")), primaryCurrency: "EUR", ...overrides };
}

function normalized(value: Record<string, unknown>): VoreviDocument {
  return normalizeVoreviDocument(deepFreeze(value));
}

function errorOf(run: () => unknown): string {
  try {
    run();
  } catch (error) {
    return error instanceof Error ? error.message : String(error);
  }
  return "no error";
}

describe("normalizeVoreviDocument: refusals", () => {
  it.each([null, [], "document", 3])("refuses %j as not a document", (value) => {
    expect(errorOf(() => normalizeVoreviDocument(value))).toBe("Invalid wealth document");
  });

  it("refuses a document without a real-estate list even when every other collection is present", () => {
    const value = stored();
    delete value.realEstateAssets;
    expect(errorOf(() => normalizeVoreviDocument(value))).toBe("Invalid Nestkeep file");
  });

  it("gives an empty list for a missing collection other than real estate", () => {
    const value = stored();
    delete value.scpiAssets;
    expect(normalized(value).scpiAssets).toEqual([]);
  });

  it.each([
    ["realEstateAssets", { purchaseDate: "2025-02-30" }],
    ["savingsAccountAssets", { openingDate: "15/01/2025" }],
    ["depositaries", { relationshipStartDate: 20250101 }],
    ["personalLoanLiabilities", { subscriptionDate: "2025-13-01" }],
  ])("refuses an invalid business date in %s", (collection, record) => {
    expect(errorOf(() => normalizeVoreviDocument(stored({ [collection]: [record] })))).toBe("Invalid business date");
  });

  it.each(["realEstateAssets", "owners", "supports", "budgets"])("refuses a null element in %s", (collection) => {
    expect(errorOf(() => normalizeVoreviDocument(stored({ [collection]: [null] })))).toMatch(/^Invalid wealth document: empty entry/);
  });

  it("drops null goals, schedules and ownership shares", () => {
    const document = normalized(
      stored({
        investmentGoals: [null, { name: "Kept" }],
        updateSchedules: [null],
        supports: [{ id: "s1", ownerships: [null, { ownerId: "o1", percentage: 100 }] }],
      }),
    );
    expect(document.investmentGoals.map((goal) => goal.name)).toEqual(["Kept"]);
    expect(document.updateSchedules).toEqual([]);
    expect(document.supports[0].ownerships).toEqual([{ ownerId: "o1", percentage: 100 }]);
  });

  it("refuses an invalid stored journal with the journal's own error", () => {
    expect(errorOf(() => normalizeVoreviDocument(stored({ propertyJournal: { files: {}, extra: 1 } })))).toBe("Unknown journal field");
  });
});

describe("normalizeVoreviDocument: migrations", () => {
  it("reads institutions and accounts of a version 7 document as depositaries and supports", () => {
    const value = stored({
      version: 7,
      financialInstitutions: [{ id: "d1", name: "Bank" }],
      investmentAccounts: [{ id: "s1", institutionId: "d1", nature: "safe" }],
      savingsAccountAssets: [{ id: "a1", accountId: "s1", balance: 10 }],
    });
    delete value.depositaries;
    delete value.supports;
    const document = normalized(value);
    expect(document.depositaries.map((d) => d.id)).toEqual(["d1"]);
    expect(document.supports[0]).toMatchObject({ id: "s1", depositaryId: "d1", nature: "physical_custody" });
    expect(document.supports[0]).not.toHaveProperty("institutionId");
    expect(document.savingsAccountAssets[0]).toMatchObject({ supportId: "s1" });
    expect(document.savingsAccountAssets[0]).not.toHaveProperty("accountId");
    expect(document).not.toHaveProperty("financialInstitutions");
  });

  it("reads only depositaries when both lists are present", () => {
    const document = normalized(stored({ depositaries: [{ id: "new" }], financialInstitutions: [{ id: "old" }] }));
    expect(document.depositaries.map((d) => d.id)).toEqual(["new"]);
  });

  it("maps the brokerage nature to uncategorized", () => {
    expect(normalized(stored({ supports: [{ id: "s1", nature: "brokerage" }] })).supports[0].nature).toBe("uncategorized");
  });

  it("gives a document without owners one unnamed owner who becomes the primary owner", () => {
    const document = normalized(stored({ owners: [], primaryOwnerId: "gone" }));
    expect(document.owners).toHaveLength(1);
    expect(document.owners[0].name).toBe(unnamedOwnerName);
    expect(document.primaryOwnerId).toBe(document.owners[0].id);
  });

  it("drops an unlisted top-level field and the historical calculation date", () => {
    const document = normalized(stored({ somethingElse: 1, historicalCalculationDate: "2024-01-01" }));
    expect(document).not.toHaveProperty("somethingElse");
    expect(document).not.toHaveProperty("historicalCalculationDate");
  });

  it("moves legacy schedule preferences onto the support, the active schedule winning", () => {
    const target = { kind: "support", id: "s1" };
    const schedule = (id: string, status: string, information: string) => ({
      id,
      target,
      targetName: "",
      anchorDate: "2025-01-01",
      nextOccurrence: "2025-01-01",
      frequency: "monthly",
      method: "local_ai",
      status,
      lastConfirmedAt: null,
      methodPreferences: { local_ai: { additionalInformation: information } },
    });
    const document = normalized(
      stored({ supports: [{ id: "s1", name: "Broker" }], updateSchedules: [schedule("stopped", "stopped", "A"), schedule("active", "active", "B")] }),
    );
    expect(document.supports[0].updatePreferences).toEqual({ local_ai: { additionalInformation: "B" } });
    expect(document.updateSchedules).toHaveLength(1);
    expect(document.updateSchedules[0].id).toBe("active");
    expect(document.updateSchedules[0]).not.toHaveProperty("methodPreferences");
  });

  it("turns an automatically tracked variable-rate real-estate loan into a manual one", () => {
    const loan = { ...jsonCopy(createRealEstateLoan("EUR")), rateKind: "variable", trackingMode: "automatic" };
    expect(normalized(stored({ realEstateLoanLiabilities: [loan] })).realEstateLoanLiabilities[0].trackingMode).toBe("manual");
  });
});

describe("normalizeVoreviDocument: every normalised document stays savable", () => {
  it("drops record fields the journal does not know and the document can be recorded", () => {
    const document = normalized(
      stored({
        owners: [{ ...jsonCopy(createOwner("Ann")), favouriteColour: "blue" }],
        savingsAccountAssets: [{ ...jsonCopy(createSavingsAccountAsset()), id: "a1", legacyFlag: true, imageDataUrl: "" }],
        realEstateLoanLiabilities: [{ ...jsonCopy(createRealEstateLoan("EUR")), trancheCount: 2 }],
      }),
    );
    expect(document.owners[0]).not.toHaveProperty("favouriteColour");
    expect(document.savingsAccountAssets[0]).not.toHaveProperty("legacyFlag");
    expect(document.savingsAccountAssets[0]).not.toHaveProperty("imageDataUrl");
    expect(document.realEstateLoanLiabilities[0]).not.toHaveProperty("trancheCount");
    expect(() => recordDocumentInJournal(document)).not.toThrow();
  });

  const at = (rate: number, updatedAt?: string) => ({ from: "EUR", to: "USD", rate, ...(updatedAt === undefined ? {} : { updatedAt }) });
  it.each<[string, Record<string, unknown>, string[], number]>([
    [
      "keys that differ in case: the newer record wins and moves under the pair's own key",
      { eur_usd: { ...at(1.5, "2025-01-01T00:00:00.000Z"), from: "eur", to: "usd" }, EUR_USD: at(1.1, "2024-01-01T00:00:00.000Z"), GBP_EUR: { from: "GBP", to: "EUR", rate: 1.2 } },
      ["EUR_USD", "GBP_EUR"],
      1.5,
    ],
    [
      "unrelated keys: the newer record wins, wherever it stands",
      { "EUR/USD": at(1.3, "2025-03-02T10:00:00.000Z"), legacy: at(1.2, "2025-03-01T10:00:00.000Z"), EUR_USD: at(1.1, "2024-12-31T10:00:00.000Z") },
      ["EUR_USD"],
      1.3,
    ],
    [
      "the same moment written with another offset: the one under the pair's own key",
      { EUR_USD: at(1.1, "2025-03-01T10:00:00.000Z"), other: at(1.4, "2025-03-01T11:00:00.000+01:00") },
      ["EUR_USD"],
      1.1,
    ],
    [
      "the same moment and neither under the pair's own key: the later in stored order",
      { first: at(1.1, "2025-03-01T10:00:00.000Z"), second: at(1.4, "2025-03-01T10:00:00.000Z") },
      ["EUR_USD"],
      1.4,
    ],
    [
      "a time stamp that is no date loses to a dated one",
      { EUR_USD: at(1.1, "yesterday"), other: at(1.4, "2020-01-01T00:00:00.000Z") },
      ["EUR_USD"],
      1.4,
    ],
    [
      "the pair's own key held by another pair: the winner keeps its key",
      { EUR_USD: { from: "GBP", to: "USD", rate: 1.27 }, a: at(1.1, "2025-01-01T00:00:00.000Z"), b: at(1.2, "2025-02-01T00:00:00.000Z") },
      ["EUR_USD", "b"],
      1.2,
    ],
  ])("merges two records of one pair under different keys: %s", (_name, rates, keys, kept) => {
    const document = normalized(stored({ exchangeRates: rates }));
    expect(Object.keys(document.exchangeRates)).toEqual(keys);
    const survivor = Object.values(document.exchangeRates).find((rate) => rate.from === "EUR" && rate.to === "USD");
    expect(survivor?.rate).toBe(kept);
    expect(Object.values(document.exchangeRates).filter((rate) => rate.from === "EUR" && rate.to === "USD")).toHaveLength(1);
    const journal = recordDocumentInJournal(document).propertyJournal;
    expect(journal?.files.exchangeRates.elements["EUR/USD"].initial).toEqual({ rate: kept });
  });

  it("keeps a rate key of its own that has no case twin as stored, and never lets __proto__ reach a prototype", () => {
    const rates = JSON.parse('{"__proto__": {"from": "CHF", "to": "EUR", "rate": 1.04}, "Usd_Eur": {"from": "USD", "to": "EUR", "rate": 0.9}}');
    const document = normalized(stored({ exchangeRates: rates }));
    expect(Object.keys(document.exchangeRates)).toEqual(["__proto__", "Usd_Eur"]);
    expect(Object.getPrototypeOf(document.exchangeRates)).toBe(null);
  });
});

describe("normalizeVoreviDocument: purity and idempotence", () => {
  function richDocument(): Record<string, unknown> {
    const support = { ...jsonCopy(createSupport("EUR")), id: "s1", name: "Bank" };
    return stored({
      version: 9,
      owners: [{ ...jsonCopy(createOwner("Ann")), id: "o1" }],
      supports: [support],
      savingsAccountAssets: [{ ...jsonCopy(createSavingsAccountAsset()), id: "a1", supportId: "s1", currency: "", balance: 120 }],
      preciousMetalAssets: [{ id: "m1", support: "coin", purchasePrice: 300, quantity: 3 }],
      personalLoanLiabilities: [{ ...jsonCopy(createPersonalLoan("EUR")), initialPrincipal: 5000, startDate: "2024-01-10" }],
      exchangeRates: { EUR_USD: { from: "EUR", to: "USD", rate: 1.1 } },
      budgets: [{ accountId: "a1", entries: [{ name: "Rent", kind: "expense", amount: 10 }], incomingTransfers: [] }],
      investmentGoals: [{ name: "House", type: "value", expectedAnnualReturnPercent: 3 }],
      history: [{ date: "2024-01-05", assets: [{ id: "a1", family: "savings", value: 100 }], liabilities: [] }],
    });
  }

  it("never changes its input", () => {
    const value = richDocument();
    const before = JSON.stringify(value);
    normalized(value);
    expect(JSON.stringify(value)).toBe(before);
  });

  it("gives an equal document when normalising the result again, with and without a journal", () => {
    const once = normalized(richDocument());
    expect(normalizeVoreviDocument(once)).toEqual(once);
    const journalled = recordDocumentInJournal(once);
    const reread = normalizeVoreviDocument(journalled);
    expect(normalizeVoreviDocument(reread)).toEqual(reread);
    expect(reread.history).toEqual(journalled.history);
  });

  it("migrates the metal purchase price of documents before version 10 once", () => {
    const once = normalized(richDocument());
    expect(once.preciousMetalAssets[0]).toMatchObject({ format: "coin", purchasePricePerUnit: 100 });
    expect(normalizeVoreviDocument(jsonCopy(once)).preciousMetalAssets[0].purchasePricePerUnit).toBe(100);
  });

  it("rebuilds the history from a stored journal and validates it", () => {
    const journalled = recordDocumentInJournal(normalized(richDocument()));
    const fromFile = jsonCopy({ ...journalled, history: [] });
    const document = normalizeVoreviDocument(fromFile);
    expect(document.history.length).toBeGreaterThan(0);
    expect(Object.isFrozen(document.propertyJournal)).toBe(true);
  });

  it("uses the given reference-country rule", () => {
    const rule = (value: unknown) => (value === "pl" || value === "PL" ? "US" : String(value).toUpperCase());
    expect(normalizeVoreviDocument(stored({ voreviAnalysisCountryCode: "pl" }), { referenceCountry: rule }).voreviAnalysisCountryCode).toBe("US");
    expect(normalizeVoreviDocument(stored({ voreviAnalysisCountryCode: "fr" })).voreviAnalysisCountryCode).toBe("FR");
  });
});

describe("normalizeVoreviDocumentInSteps", () => {
  // Records without time stamps get the time of the normalisation: the clock stands still here.
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-03-04T10:00:00Z"));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const withSecurities = (securitiesAssets: unknown) =>
    stored({
      securitiesAssets,
      owners: [{ ...jsonCopy(createOwner("Ann")), id: "o1" }],
      savingsAccountAssets: [{ ...jsonCopy(createSavingsAccountAsset()), id: "a1" }],
    });

  async function steppedOutcome(value: unknown): Promise<{ outcome: string; pauses: number }> {
    let pauses = 0;
    try {
      const document = await normalizeVoreviDocumentInSteps(value, {}, () => {
        pauses += 1;
      });
      return { outcome: JSON.stringify(document), pauses };
    } catch (error) {
      return { outcome: `error: ${error instanceof Error ? error.message : String(error)}`, pauses };
    }
  }

  it.each([
    ["a document with records in several collections", withSecurities([{ id: "x1", name: "Fund", quantity: 2, unitPrice: 10 }])],
    ["null records in two collections (the first in order refuses it)", { ...withSecurities([null]), otherAssets: [null] }],
    ["a document without a real-estate list", { ...stored(), realEstateAssets: undefined }],
    ["a value that is not a document", [1, 2]],
  ])("gives what the normalisation in one go gives, or fails the same way: %s", async (_name, value) => {
    const frozen = deepFreeze(value);
    const whole = (() => {
      try {
        return JSON.stringify(normalizeVoreviDocument(frozen));
      } catch (error) {
        return `error: ${error instanceof Error ? error.message : String(error)}`;
      }
    })();
    expect((await steppedOutcome(frozen)).outcome).toBe(whole);
  });

  it("pauses between its steps, once per collection at least", async () => {
    const { outcome, pauses } = await steppedOutcome(deepFreeze(withSecurities([])));
    expect(outcome.startsWith("error")).toBe(false);
    expect(pauses).toBeGreaterThanOrEqual(10);
  });
});
