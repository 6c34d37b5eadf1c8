// An applied import is one change of the open document: the journal records
// it once, and one Undo brings back the portfolio as it was before.
import { describe, expect, it } from "vitest";
import { applyImportReview } from "../imports/applyReview";
import { buildImportReview } from "../imports/review";
import { detection, extraction, portfolio, property, supportSchedule } from "../imports/testFixtures";
import { sameDocumentContent } from "./snapshot";
import { openClean, testClock, testStore } from "./testSupport";

describe("applying a reviewed import in the workspace", () => {
  it("changes only the accepted items in one undoable step, recorded once, and one Undo reverts all of it", () => {
    const clock = testClock("2026-03-15");
    const store = testStore(clock);
    openClean(store, portfolio());
    const before = store.latestDocument();
    const historyBefore = before.history.length;

    const etf = detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties: [property("quantity", 12), property("currentValue", 1200, "EUR")] });
    const fresh = detection({ name: "Brand New Fund", observedIdentity: { symbol: "ABC" }, properties: [property("quantity", 1), property("purchasePrice", 10, "EUR"), property("currentValue", 11, "EUR")] });
    const cash = detection({ name: "Broker cash", family: "savings", properties: [property("balance", 50)] });
    const review = buildImportReview(before, supportSchedule, extraction([etf, fresh, cash]));
    // The user leaves the cash line out.
    const accepted = { ...review, items: review.items.map((item) => (item.key === "detection-2" ? { ...item, apply: false } : item)) };

    store.updateDocument((latest) => {
      const result = applyImportReview(latest, supportSchedule, accepted, { now: clock.now.toISOString() });
      return result.ok ? result.document : latest;
    });
    const after = store.latestDocument();
    // The statement lists the whole support: the fund is updated, the new one created, the one it no longer lists removed.
    expect(after.securitiesAssets.map((asset) => asset.name)).toEqual([before.securitiesAssets[0]!.name, "Brand New Fund"]);
    expect(after.securitiesAssets[0]).toMatchObject({ quantity: 12, currentValue: 1200 });
    expect(after.savingsAccountAssets).toEqual(before.savingsAccountAssets);
    expect(store.getView()).toMatchObject({ undoDepth: 1, isDirty: true });
    // One day of journal for the whole import.
    expect(after.history.length - historyBefore).toBeLessThanOrEqual(1);
    expect(after.history.filter((point) => point.date === "2026-03-15")).toHaveLength(1);

    store.undo();
    expect(store.getView().undoDepth).toBe(0);
    expect(sameDocumentContent(store.latestDocument(), before)).toBe(true);
  });
});
