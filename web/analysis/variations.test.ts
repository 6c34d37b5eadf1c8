import { describe, expect, it } from "vitest";
import { evolutionTopFlop, netVoreviVariations, variationRate, variationsForTool, variationToneClass } from "./variations";
import { at, document, historyPoint, savings } from "./testFixtures";

const point = (date: string, totalValue: number, assets: { id: string; value: number }[] = []) =>
  historyPoint(date, { totalValue, assets: assets.map((asset) => ({ ...asset, family: "savings" as const })) });

describe("netVoreviVariations", () => {
  it("builds month-end values, monthly and yearly changes, newest year first", () => {
    const doc = document({
      history: [point("2024-12-31", 1_000), point("2025-01-10", 900), point("2025-01-31", 1_100), point("2025-03-31", 1_210), point("2025-12-31", 1_500)],
    });
    // No asset and no point in 2026: that year has no entry.
    const [y2025, y2024] = netVoreviVariations(doc, at("2026-01-15"));
    expect([y2025?.year, y2024?.year]).toEqual([2025, 2024]);
    const january = y2025?.months[0];
    expect(january).toMatchObject({ month: 0, value: 1_100, referenceValue: 1_000, change: 100, rate: 10, date: "2025-01-31" });
    // February has no point; March compares with February's missing value.
    expect(y2025?.months[1]).toMatchObject({ value: null, change: null, rate: null });
    expect(y2025?.months[2]).toMatchObject({ value: 1_210, referenceValue: null, rate: null });
    expect(y2025).toMatchObject({ value: 1_500, referenceValue: 1_000, change: 500, rate: 50 });
    // December has no November value to compare with: January is the only rise.
    expect(y2025?.strongestMonthlyRise?.month).toBe(0);
    expect(y2025?.strongestMonthlyFall).toBeNull();
    expect(y2025?.months).toHaveLength(12);
  });

  it("has a change but no rate across a sign change or from 0", () => {
    expect(variationRate(-100, 50)).toBeNull();
    expect(variationRate(0, 50)).toBeNull();
    expect(variationRate(-200, -100)).toBe(50);
    expect(variationToneClass(null)).toBe("unavailable");
    expect(variationToneClass(0)).toBe("neutral");
  });

  it("adds today's valuation as the current month's point and uses the first rated month for a first year", () => {
    const doc = document({ savingsAccountAssets: [savings("s", 1_300)], history: [point("2026-01-31", 1_000), point("2026-02-28", 1_100)] });
    const [year] = netVoreviVariations(doc, at("2026-03-10"));
    expect(year?.months[2]).toMatchObject({ value: 1_300, date: "2026-03-10" });
    expect(year?.referenceValue).toBe(1_000);
    expect(year?.change).toBe(300);
  });

  it("answers the tool with the asked years, else the five newest", () => {
    const years = [2026, 2025, 2024, 2023, 2022, 2021].map((year) => ({ year }) as never);
    expect(variationsForTool(years, [2023, "2024"]).map((entry: { year: number }) => entry.year)).toEqual([2023]);
    expect(variationsForTool(years, []).map((entry: { year: number }) => entry.year)).toEqual([2026, 2025, 2024, 2023, 2022]);
  });
});

describe("evolutionTopFlop", () => {
  it("ranks assets by their change since the period start and leaves out those bought later", () => {
    const doc = document({
      savingsAccountAssets: [savings("up", 1_500), savings("down", 700), savings("new", 400)],
      history: [point("2026-01-01", 2_000, [{ id: "up", value: 1_000 }, { id: "down", value: 1_000 }]), point("2026-03-01", 2_500, [{ id: "new", value: 300 }])],
    });
    const labels = { savings: "Savings accounts" };
    const month = evolutionTopFlop(doc, "assets", "1_month", labels, at("2026-03-15"));
    expect(month.top.map((entry) => [entry.id, entry.amount, entry.rate])).toEqual([["up", 500, 50]]);
    expect(month.flop.map((entry) => [entry.id, entry.amount])).toEqual([["down", -300]]);
    const all = evolutionTopFlop(doc, "assets", "all", labels, at("2026-03-15"));
    expect(all.top.map((entry) => entry.id)).toEqual(["up", "new"]);
    expect(evolutionTopFlop(doc, "owner:x", "all", labels, at("2026-03-15"))).toEqual({ top: [], flop: [] });
    expect(evolutionTopFlop(doc, "crypto", "all", labels, at("2026-03-15")).top).toEqual([]);
  });
});
