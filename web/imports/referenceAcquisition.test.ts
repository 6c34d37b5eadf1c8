import { describe, expect, it, vi } from "vitest";
import { ratesFrom } from "../document/testHelpers";
import { acquireReviewRates, type AcquiredReference, applyAcquiredReference, missingReviewRates, referenceRequestKey, type ReferenceRequest } from "./referenceAcquisition";
import { buildImportReview } from "./review";
import { detection, extraction, portfolio, property, supportSchedule } from "./testFixtures";

const usdLines = [
  detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties: [property("currentValue", 1250, "USD"), property("purchasePrice", 1000, "USD")] }),
  detection({ name: "Broker cash", family: "savings", properties: [property("balance", 60, "USD")] }),
  detection({ name: "American Tech Leaders", properties: [property("currentValue", 700, "GBP")] }),
];

describe("reference requests", () => {
  it("keys requests", () => {
    expect(referenceRequestKey({ kind: "exchangeRate", from: "USD", to: "EUR" })).toBe("fx:USD/EUR");
    expect(referenceRequestKey({ kind: "metalPrice", metal: "gold", currency: "EUR" })).toBe("metal:gold/EUR");
  });

  it("asks each missing rate once", () => {
    const review = buildImportReview(portfolio(), supportSchedule, extraction(usdLines));
    expect(missingReviewRates(review)).toEqual([
      { kind: "exchangeRate", from: "USD", to: "EUR" },
      { kind: "exchangeRate", from: "GBP", to: "USD" },
    ]);
  });
});

describe("acquireReviewRates", () => {
  it("acquires once per key and converts after a rebuild", async () => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction(usdLines));
    const acquire = vi.fn(async (request: ReferenceRequest): Promise<AcquiredReference | null> => {
      if (request.kind !== "exchangeRate" || request.from !== "USD") return null;
      return {
        request,
        value: 0.8,
        source: "manual",
        retrievedAt: "2026-03-15T10:00:00.000Z",
        exchangeRate: { from: "USD", to: "EUR", rate: 0.8, updatedAt: "2026-03-15T10:00:00.000Z" },
      };
    });
    const { document: working, acquired } = await acquireReviewRates(document, review, { acquire });
    expect(acquire).toHaveBeenCalledTimes(2);
    expect(acquired).toHaveLength(1);
    const rebuilt = buildImportReview(working, supportSchedule, extraction(usdLines));
    expect(rebuilt.items[0].values).toMatchObject({ currentValue: "1000", purchasePrice: "800" });
    expect(rebuilt.items[1].values.balance).toBe("48");
  });

  it("ignores an answer for another request", async () => {
    const document = portfolio();
    const review = buildImportReview(document, supportSchedule, extraction(usdLines.slice(0, 1)));
    const stray: AcquiredReference = {
      request: { kind: "exchangeRate", from: "CHF", to: "EUR" },
      value: 1.05,
      source: "ostrel",
      retrievedAt: "2026-03-15T10:00:00.000Z",
      exchangeRate: { from: "CHF", to: "EUR", rate: 1.05, updatedAt: "2026-03-15T10:00:00.000Z" },
    };
    const { document: working } = await acquireReviewRates(document, review, { acquire: async () => stray });
    expect(working).toBe(document);
  });

  it("stores a reverse record under its own pair", () => {
    const document = portfolio({ exchangeRates: ratesFrom({ EUR_USD: 1.25 }) });
    const fromPortfolio: AcquiredReference = {
      request: { kind: "exchangeRate", from: "USD", to: "EUR" },
      value: 0.8,
      source: "portfolio",
      retrievedAt: null,
      exchangeRate: document.exchangeRates.EUR_USD,
    };
    const next = applyAcquiredReference(document, fromPortfolio);
    expect(Object.keys(next.exchangeRates)).toEqual(["EUR_USD"]);
  });
});
