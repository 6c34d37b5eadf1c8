import { describe, expect, it } from "vitest";
import { createDepositary, createOwner, createSavingsAccountAsset, createSupport } from "../document";
import { eurDocument } from "../document/testHelpers";
import { computeAllocation } from "./allocation";
import { McpToolError } from "./toolError";

// Owners A and B share support S1 (60/40); S2 has no owners and no depositary;
// one asset has no support at all.
function fixture() {
  const a = { ...createOwner("Anna"), id: "owner-a" };
  const b = { ...createOwner("Ben"), id: "owner-b" };
  const bank = { ...createDepositary(), id: "bank", name: "Bank", countryCode: "DE" };
  const s1 = { ...createSupport("EUR"), id: "s1", name: "Joint", depositaryId: bank.id, ownerships: [{ ownerId: a.id, percentage: 60 }, { ownerId: b.id, percentage: 40 }] };
  const s2 = { ...createSupport("EUR"), id: "s2", name: "Loose", depositaryId: "", ownerships: [] };
  const asset = (id: string, supportId: string, balance: number, currency = "EUR") => ({
    ...createSavingsAccountAsset(),
    id,
    name: id,
    supportId,
    balance,
    currency,
  });
  return eurDocument({
    owners: [a, b],
    depositaries: [bank],
    supports: [s1, s2],
    savingsAccountAssets: [asset("x1", "s1", 1000), asset("x2", "s2", 500), asset("x3", "", 250)],
  });
}

describe("get_portfolio_allocation", () => {
  it("weights an owner's view by the support share and leaves other supports out", () => {
    const result = computeAllocation(fixture(), { groupBy: "asset", ownerId: "owner-b", includeGlobalComparison: true });
    expect(result.items).toEqual([{ id: "x1", label: "x1", value: 400, percentage: 100, missingCurrencies: [], family: "savings" }]);
    expect(result.total).toBe(400);
    expect(result.globalComparison?.total).toBe(1750);
  });

  it("splits shared supports between owners and sends unowned holdings to unassigned", () => {
    const result = computeAllocation(fixture(), { groupBy: "owner", limit: 100 });
    expect(result.items.map((item) => [item.id, item.value])).toEqual([
      ["owner-a", 600],
      ["unassigned", 750],
      ["owner-b", 400],
    ].sort((x, y) => (y[1] as number) - (x[1] as number)));
  });

  it("has the synthetic unassigned depositary and pages with offset and limit", () => {
    const result = computeAllocation(fixture(), { groupBy: "depositary", limit: 1 });
    expect(result.items.map((item) => item.id)).toEqual(["bank"]);
    expect(result).toMatchObject({ totalItemCount: 2, hasMore: true, offset: 0, limit: 1 });
    const next = computeAllocation(fixture(), { groupBy: "depositary", offset: 1 });
    expect(next.items[0]).toMatchObject({ id: "unassigned", label: "Unassigned", value: 750 });
  });

  it("marks a family partial with its missing currency instead of failing", () => {
    const document = { ...fixture(), savingsAccountAssets: [{ ...fixture().savingsAccountAssets[0], currency: "USD" }] };
    const result = computeAllocation(document, { groupBy: "family" });
    expect(result).toMatchObject({ partial: true, total: 0 });
    expect(result.items[0]).toMatchObject({ id: "savings", value: 0, percentage: 0, missingCurrencies: ["USD"] });
  });

  it("an empty portfolio has total 0 and no items", () => {
    expect(computeAllocation(eurDocument(), { groupBy: "country" })).toMatchObject({ total: 0, items: [], hasMore: false, partial: false });
  });

  it.each([
    [{ groupBy: "family", includeGlobalComparison: true }, "A global comparison requires one discovered owner scope."],
    [{ groupBy: "family", ownerId: "ghost" }, "The referenced discovery filter does not exist in the current document."],
  ])("refuses %j", (args, message) => {
    expect(() => computeAllocation(fixture(), args)).toThrow(McpToolError);
    expect(() => computeAllocation(fixture(), args)).toThrow(message);
  });
});
