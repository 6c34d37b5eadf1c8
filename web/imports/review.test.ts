import { describe, expect, it } from "vitest";
import { ratesFrom } from "../document/testHelpers";
import {
  buildImportReview,
  candidatePositions,
  changedImportFields,
  importReviewSnapshot,
  isMoneyValueConsistent,
  nameSimilarity,
  reinterpretImportItem,
  replaceImportItem,
  setImportItemValue,
  switchImportItemFamily,
} from "./review";
import { listUpdateItems } from "../document";
import { detection, extraction, portfolio, property, supportSchedule } from "./testFixtures";

const etfRef = "asset:securities:etf";
const usRef = "asset:securities:us";
const cashRef = "asset:savings:cash";

describe("nameSimilarity", () => {
  it.each([
    ["Global Equity Index Fund Acc", "Global Equity Index Fund Dist", 0],
    ["World 2030", "World 2040", 0],
    ["Same words here", "here words Same", 1],
    ["Alpha Beta Gamm", "Alpha Beta Gamma", 1 - 1 / 16],
    ["Alpha Betaa", "Alpha Betab", 0],
  ])("%s ~ %s", (a, b, score) => {
    expect(nameSimilarity(a, b)).toBeCloseTo(score, 10);
  });

  it("scores one letter apart in 13 characters at least 0.92, and in 12 characters below it", () => {
    expect(nameSimilarity("Sunrise Holdi", "Sunrise Holdo")).toBeGreaterThanOrEqual(0.92);
    expect(nameSimilarity("Sunrise Hold", "Sunrise Holx")).toBeCloseTo(0.917, 3);
  });
});

describe("candidatePositions", () => {
  const rows = listUpdateItems(portfolio(), supportSchedule.target);
  it("matches an ISIN held under another key", () => {
    const found = candidatePositions(detection({ name: "Something else", observedIdentity: { isin: "fr0000000001" } }), rows);
    expect(found.map((row) => row.reference)).toEqual([etfRef]);
  });
  it("never matches a different ISIN by identifier", () => {
    const found = candidatePositions(detection({ name: "Other", observedIdentity: { isin: "FR0000000002" } }), rows);
    expect(found).toEqual([]);
  });
});

describe("buildImportReview", () => {
  it("matches, converts and selects a changed position", () => {
    const document = portfolio({ exchangeRates: ratesFrom({ EUR_USD: 1.25 }) });
    const review = buildImportReview(
      document,
      supportSchedule,
      extraction([
        detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties: [property("quantity", 12), property("currentValue", 1250, "USD")] }),
      ]),
    );
    const item = review.items[0];
    expect(item).toMatchObject({ interpretation: "existing", reference: etfRef, apply: true, currency: "EUR", values: { quantity: "12", currentValue: "1000" } });
    expect(item.monetaryValues.currentValue).toMatchObject({ status: "converted", rate: 0.8, sourceCurrency: "USD", targetCurrency: "EUR" });
    expect(item.monetaryValues.currentValue.reference).toEqual(document.exchangeRates.EUR_USD);
    expect(isMoneyValueConsistent(item, "currentValue", document)).toBe(true);
    expect(review.scheduleId).toBe("sch");
    expect(review.partial).toBe(false);
  });

  it("blocks an amount without a rate and assumes a figure without a unit", () => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([detection({ name: "American Tech Leaders", properties: [property("currentValue", 600, "EUR"), property("purchasePrice", 400)] })]),
    );
    const item = review.items[0];
    expect(item.reference).toBe(usRef);
    expect(item.values.currentValue).toBeUndefined();
    expect(item.monetaryValues.currentValue.status).toBe("blocked");
    expect(item.monetaryValues.purchasePrice).toMatchObject({ status: "assumed", rate: 1, targetCurrency: "USD" });
    expect(item.values.purchasePrice).toBe("400");
  });

  it("gives a position singled out twice to the first detection only", () => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([
        detection({ name: "A", observedIdentity: { isin: "FR0000000001" }, properties: [property("quantity", 1)] }),
        detection({ name: "B", observedIdentity: { isin: "FR0000000001" }, properties: [property("quantity", 2)] }),
      ]),
    );
    expect(review.items.slice(0, 2).map((item) => [item.interpretation, item.warnings])).toEqual([
      ["existing", []],
      ["unidentified", ["match-ambiguous"]],
    ]);
  });

  it("keeps a tentative reference when the model's suggestion disagrees", () => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([detection({ name: "American Tech Leaders", suggestedReference: etfRef, properties: [property("quantity", 3)] })]),
    );
    expect(review.items[0]).toMatchObject({ interpretation: "unidentified", reference: usRef, warnings: ["match-ambiguous"] });
  });

  it("does not make an unsuggested line without a match ambiguous", () => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([detection({ name: "Brand New Fund", observedIdentity: { symbol: "BNF" }, properties: [property("quantity", 5)] })]),
    );
    expect(review.items[0]).toMatchObject({ interpretation: "new", apply: true, warnings: [], currency: "EUR", identity: { symbol: "BNF" } });
  });

  it("reports different ISINs with alike names as ambiguous", () => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000009" }, properties: [property("quantity", 5)] })]),
    );
    expect(review.items[0]).toMatchObject({ interpretation: "unidentified", warnings: ["match-ambiguous"] });
  });

  it("proposes deleting undetected positions, unselected for a partial source", () => {
    const lines = [detection({ name: "Global Equity Index Fund Acc", properties: [property("quantity", 10)] })];
    const full = buildImportReview(portfolio(), supportSchedule, extraction(lines));
    expect(full.items.filter((item) => item.interpretation === "deletion").map((item) => [item.key, item.apply, item.warnings])).toEqual([
      [`missing-${usRef}`, true, ["not-detected"]],
      [`missing-${cashRef}`, true, ["not-detected"]],
    ]);
    const partial = buildImportReview(portfolio(), supportSchedule, extraction(lines, { warnings: [{ scope: "source", message: "page 2 unreadable" }] }));
    expect(partial.partial).toBe(true);
    expect(partial.items.filter((item) => item.interpretation === "deletion").every((item) => !item.apply && item.warnings[0] === "partial-source")).toBe(true);
  });

  it("never proposes creations or deletions for a single position", () => {
    const scope = { target: { kind: "asset" as const, family: "securities" as const, id: "etf" } };
    const review = buildImportReview(portfolio(), scope, extraction([detection({ name: "Unknown thing", properties: [property("quantity", 1)] })]));
    expect(review.items.map((item) => item.interpretation)).toEqual(["unidentified"]);
    expect(review.scheduleId).toBeUndefined();
  });

  it("applies a remembered match before any other matching", () => {
    const document = portfolio({
      supports: [
        {
          ...portfolio().supports[0],
          updatePreferences: {
            local_ai: {
              additionalInformation: "",
              matchingRules: [{ sourceName: "ATL CLASS A", sourceFamily: "securities", sourceKind: "asset", sourceIdentity: {}, targetReference: usRef }],
            },
          },
        },
      ],
    });
    const review = buildImportReview(document, supportSchedule, extraction([detection({ name: "atl  class a", properties: [property("quantity", 4)] })]));
    expect(review.items[0]).toMatchObject({ interpretation: "existing", reference: usRef });
  });
});

describe("user edits", () => {
  const document = portfolio();
  const review = buildImportReview(document, supportSchedule, extraction([detection({ name: "Mystery Line", family: "unknown", kind: "unknown", properties: [property("quantity", 7)] })]));
  const unidentified = review.items[0];

  it("records a confirmed choice as a rule to remember and unselects that position's deletion", () => {
    const chosen = reinterpretImportItem(document, supportSchedule, unidentified, "existing", usRef);
    expect(chosen).toMatchObject({ interpretation: "existing", reference: usRef, family: "securities", currency: "USD", confirmedMatchingRule: { sourceName: "Mystery Line", targetReference: usRef } });
    const replaced = replaceImportItem(review, chosen!);
    expect(replaced.items.find((item) => item.key === `missing-${usRef}`)?.apply).toBe(false);
    expect(changedImportFields(chosen!)).toEqual(["quantity"]);
  });

  it("refuses a position that is not an eligible row, and anything but existing for a single position", () => {
    expect(reinterpretImportItem(document, supportSchedule, unidentified, "existing", "asset:securities:nope")).toBeNull();
    expect(reinterpretImportItem(document, { target: { kind: "asset", family: "securities", id: "us" } }, unidentified, "new", null)).toBeNull();
  });

  it("marks a typed amount as manual in the item's currency", () => {
    const edited = setImportItemValue({ ...unidentified, currency: "EUR" }, "currentValue", "99");
    expect(edited.monetaryValues.currentValue).toEqual({ sourceValue: "99", sourceCurrency: "EUR", targetCurrency: "EUR", status: "manual", rate: 1, reference: null });
  });

  it("keeps each family's draft when switching back and forth", () => {
    const asSecurity = switchImportItemFamily({ ...unidentified, family: "securities", values: { quantity: "7", currentValue: "5" } }, "savings");
    expect(asSecurity).toMatchObject({ family: "savings", kind: "asset", values: {} });
    const back = switchImportItemFamily(asSecurity, "securities");
    expect(back.values).toEqual({ quantity: "7", currentValue: "5" });
  });
});

describe("importReviewSnapshot", () => {
  it("changes with a rate, a position or the schedule", () => {
    const document = portfolio();
    const base = importReviewSnapshot(document, supportSchedule);
    expect(importReviewSnapshot({ ...document }, supportSchedule)).toBe(base);
    expect(importReviewSnapshot({ ...document, exchangeRates: ratesFrom({ EUR_USD: 1.1 }) }, supportSchedule)).not.toBe(base);
    expect(importReviewSnapshot(document, { ...supportSchedule, method: "manual" })).not.toBe(base);
    const edited = { ...document, securitiesAssets: [{ ...document.securitiesAssets[0], quantity: 11 }, document.securitiesAssets[1]] };
    expect(importReviewSnapshot(edited, supportSchedule)).not.toBe(base);
  });
});
