// The review of answers the import contract produces: a held position the
// model tied to an unmatched line, and a new security known by its ticker.
import { describe, expect, it } from "vitest";
import { importItemIssues } from "./applyReview";
import { buildImportReview } from "./review";
import { detection, extraction, portfolio, property, supportSchedule } from "./testFixtures";

describe("the review of an import answer", () => {
  it("leaves the deletion of a held fund unselected when the model tied its line to it", () => {
    // The statement names the fund differently; the model still suggests it.
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([
        detection({ name: "GLB EQ IDX ACC (part C)", suggestedReference: "asset:securities:etf", properties: [property("quantity", 10)] }),
        detection({ name: "American Tech Leaders", observedIdentity: { symbol: "ATL" }, properties: [property("quantity", 2)] }),
        detection({ name: "Broker cash", family: "savings", properties: [property("balance", 50, "EUR")] }),
      ]),
    );
    const deletion = review.items.find((item) => item.key === "missing-asset:securities:etf");
    expect(deletion).toMatchObject({ interpretation: "deletion", apply: false, warnings: ["uncertain-absence"] });
    expect(review.items[0].interpretation).toBe("unidentified");
  });

  it.each([
    [{ ticker: "AAPL" }, "AAPL"],
    [{ isin: "US0378331005" }, "US0378331005"],
  ])("creates a new security with %j as its symbol", (observedIdentity, symbol) => {
    const review = buildImportReview(
      portfolio(),
      supportSchedule,
      extraction([
        detection({
          name: "Apple Inc.",
          observedIdentity,
          properties: [property("quantity", 8), property("purchasePrice", 151.2, "USD"), property("currentValue", 212.4, "USD")],
        }),
      ]),
    );
    const item = review.items[0];
    expect(item.interpretation).toBe("new");
    expect(item.identity.symbol).toBe(symbol);
    expect(importItemIssues(item).filter((issue) => issue.field === "identity")).toEqual([]);
  });
});
