import { describe, expect, it } from "vitest";
import { createRealEstateLoan } from "../document/factories";
import { ratesFrom } from "../document/testHelpers";
import type { Budget } from "../document/types";
import { applyImportReview, importItemIssues, newPositionFor, removePortfolioItem } from "./applyReview";
import { buildImportReview, type ImportItem, type ImportReview, reinterpretImportItem, replaceImportItem, setImportItemValue } from "./review";
import { detection, extraction, portfolio, property, supportSchedule } from "./testFixtures";

const now = "2026-03-15T10:00:00.000Z";
const etfLine = detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties: [property("quantity", 12), property("currentValue", 1200, "EUR")] });
const usLine = detection({ name: "American Tech Leaders", properties: [property("quantity", 2)] });
const cashLine = detection({ name: "Broker cash", family: "savings", properties: [property("balance", 50)] });

function withItem(review: ImportReview, key: string, change: (item: ImportItem) => ImportItem): ImportReview {
  return { ...review, items: review.items.map((item) => (item.key === key ? change(item) : item)) };
}

describe("applyImportReview", () => {
  it("writes only the accepted items, stamps them and keeps the rest untouched", () => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction([etfLine, usLine, cashLine]));
    const result = applyImportReview(document, supportSchedule, review, { now });
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    const [etf, us] = result.document.securitiesAssets;
    expect(etf).toMatchObject({ quantity: 12, currentValue: 1200, updatedAt: now });
    expect(us).toBe(document.securitiesAssets[1]);
    expect(result.document.savingsAccountAssets[0]).toBe(document.savingsAccountAssets[0]);
  });

  it("returns the very same document when nothing is selected", () => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction([usLine, cashLine]));
    const unselected = { ...review, items: review.items.map((item) => ({ ...item, apply: false })) };
    expect(applyImportReview(document, supportSchedule, unselected, { now })).toEqual({ ok: true, document });
  });

  it.each([
    ["a changed rate", (document: ReturnType<typeof portfolio>) => ({ document: { ...document, exchangeRates: ratesFrom({ EUR_USD: 1.2 }) }, schedule: supportSchedule })],
    ["an edited position", (document: ReturnType<typeof portfolio>) => ({ document: { ...document, securitiesAssets: [{ ...document.securitiesAssets[0], quantity: 99 }, document.securitiesAssets[1]] }, schedule: supportSchedule })],
    ["a stopped schedule", (document: ReturnType<typeof portfolio>) => ({ document, schedule: { ...supportSchedule, status: "stopped" as const, nextOccurrence: null } })],
    ["another method", (document: ReturnType<typeof portfolio>) => ({ document, schedule: { ...supportSchedule, method: "manual" as const } })],
    ["changed preferences", (document: ReturnType<typeof portfolio>) => ({ document: { ...document, supports: [{ ...document.supports[0], updatePreferences: { local_ai: { additionalInformation: "x" } } }] }, schedule: supportSchedule })],
  ])("refuses a stale review after %s", (_name, change) => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction([etfLine]));
    const later = change(document);
    expect(applyImportReview(later.document, later.schedule, review, { now })).toEqual({ ok: false, reason: "stale" });
  });

  it("creates new positions with normalised identities", () => {
    const document = portfolio();
    const newSecurity = detection({ name: "Brand New Fund", observedIdentity: { symbol: " abc " }, properties: [property("quantity", 1), property("purchasePrice", 10, "EUR"), property("currentValue", 11, "EUR")] });
    const newCrypto = detection({ name: "Bitcoin", family: "crypto", observedIdentity: { code: "BTC" }, properties: [property("quantity", 0.5), property("purchasePrice", 100, "EUR"), property("currentValue", 120, "EUR")] });
    const review = buildImportReview(document, supportSchedule, extraction([etfLine, usLine, cashLine, newSecurity, newCrypto]));
    expect(review.items.filter((item) => item.interpretation === "new").map((item) => item.key)).toEqual(["detection-3", "detection-4"]);
    const result = applyImportReview(document, supportSchedule, review, { now });
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.document.securitiesAssets[2]).toMatchObject({ name: "Brand New Fund", symbol: "ABC", supportId: "s1", currency: "EUR", quantity: 1, currentValue: 11 });
    expect(result.document.cryptoAssets[0]).toMatchObject({ name: "Bitcoin", code: "btc", quantity: 0.5 });
  });

  it("refuses deleting a savings account a budget uses, changing nothing", () => {
    const budget = { id: "b1", accountId: "cash", minimumBalance: 0, entries: [], incomingTransfers: [] } as unknown as Budget;
    const document = portfolio({ budgets: [budget] });
    const review = buildImportReview(document, supportSchedule, extraction([etfLine, usLine]));
    expect(review.items.find((item) => item.key === "missing-asset:savings:cash")?.apply).toBe(true);
    expect(applyImportReview(document, supportSchedule, review, { now })).toEqual({ ok: false, reason: "dependency", key: "missing-asset:savings:cash" });
  });

  it("refuses an existing item whose currency differs from its position", () => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction([etfLine, usLine, cashLine]));
    const changed = withItem(review, "detection-0", (item) => ({ ...item, currency: "USD" }));
    expect(applyImportReview(document, supportSchedule, changed, { now })).toMatchObject({ ok: false, reason: "invalid", key: "detection-0" });
  });

  it("deletes an undetected position and detaches it from loans", () => {
    const loan = { ...createRealEstateLoan("EUR"), id: "loan", supportId: "other", associatedAssets: [{ family: "securities" as const, id: "us" }] };
    const document = portfolio({ personalLoanLiabilities: [loan] });
    const review = buildImportReview(document, supportSchedule, extraction([etfLine, cashLine]));
    const result = applyImportReview(document, supportSchedule, review, { now });
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.document.securitiesAssets.map((asset) => asset.id)).toEqual(["etf"]);
    expect(result.document.personalLoanLiabilities[0].associatedAssets).toEqual([]);
  });

  it("remembers a match the user chose", () => {
    const document = portfolio();
    const mystery = detection({ name: "ATL INC", family: "unknown", kind: "unknown", properties: [property("quantity", 3)] });
    let review = buildImportReview(document, supportSchedule, extraction([etfLine, mystery, cashLine]));
    const chosen = reinterpretImportItem(document, supportSchedule, review.items[1], "existing", "asset:securities:us");
    review = replaceImportItem(review, { ...chosen!, apply: true });
    const result = applyImportReview(document, supportSchedule, review, { now });
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.document.securitiesAssets[1].quantity).toBe(3);
    expect(result.document.supports[0].updatePreferences?.local_ai?.matchingRules).toEqual([
      { sourceName: "ATL INC", sourceFamily: "unknown", sourceKind: "unknown", sourceIdentity: {}, targetReference: "asset:securities:us" },
    ]);
  });

  it("refuses a converted value whose rate changed since the review", () => {
    const document = portfolio({ exchangeRates: ratesFrom({ EUR_USD: 1.25 }) });
    const usd = detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties: [property("currentValue", 1250, "USD")] });
    const review = buildImportReview(document, supportSchedule, extraction([usd, usLine, cashLine]));
    const moved = { ...document, exchangeRates: ratesFrom({ EUR_USD: 1.3 }) };
    expect(applyImportReview(moved, supportSchedule, review, { now })).toEqual({ ok: false, reason: "stale" });
  });
});

describe("importItemIssues", () => {
  const base = buildImportReview(portfolio(), supportSchedule, extraction([detection({ name: "New Thing", observedIdentity: { symbol: "NT" }, properties: [property("quantity", 1)] })])).items[0];

  it("lists missing figures of a new position and bad identities", () => {
    expect(importItemIssues(base)).toEqual([
      { field: "purchasePrice", reason: "missing" },
      { field: "currentValue", reason: "missing" },
    ]);
    expect(importItemIssues({ ...base, identity: { symbol: "a b" }, currency: "eur", name: " " })).toEqual([
      { field: "name", reason: "missing" },
      { field: "currency", reason: "invalidCurrency" },
      { field: "identity", reason: "invalidCode" },
      { field: "purchasePrice", reason: "missing" },
      { field: "currentValue", reason: "missing" },
    ]);
    expect(importItemIssues({ ...base, apply: false })).toEqual([]);
  });

  it("reports a typed amount in another currency and a bad number", () => {
    const edited = setImportItemValue(setImportItemValue(base, "purchasePrice", "-1"), "currentValue", "5");
    const foreign = { ...edited, monetaryValues: { ...edited.monetaryValues, currentValue: { ...edited.monetaryValues.currentValue, sourceCurrency: "USD" } } };
    expect(importItemIssues(foreign)).toEqual([
      { field: "purchasePrice", reason: "invalidNumber" },
      { field: "currentValue", reason: "currencyConversion" },
    ]);
  });
});

describe("positions", () => {
  it("creates imported loans tracked by hand", () => {
    expect(newPositionFor("real_estate_loans", "EUR", "s1")).toMatchObject({ trackingMode: "manual", currency: "EUR", supportId: "s1" });
  });
  it("refuses to remove an unknown position", () => {
    expect(removePortfolioItem(portfolio(), "securities", "nope")).toBeNull();
  });
});
