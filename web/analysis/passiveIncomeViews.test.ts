import { describe, expect, it } from "vitest";
import type { AssetFamily } from "../document";
import { assetIncomeRows, type AssetIncomeRow } from "./passiveIncome";
import {
  distributionZones,
  incomeDistributionItems,
  initialDetailsSort,
  initialGoalAmount,
  nextDetailsSort,
  passiveIncomeDetailRows,
  passiveIncomeGoalStep,
  resolveDistributionView,
  sortDetailRows,
  stepGoalAmount,
  type DistributionItem,
} from "./passiveIncomeViews";
import { depositary, document, manualLoan, owner, realEstate, savings, scpi, support } from "./testFixtures";

const family = Object.fromEntries(
  ["real_estate", "scpi", "securities", "crypto", "savings", "cash_investments", "other_assets", "precious_metals"].map((code) => [code, `F:${code}`]),
) as Record<AssetFamily, string>;
const labels = { family, noDepositary: "No holding structure", noSupport: "No support", unassigned: "Unassigned" };

function row(id: string, monthly: number, overrides: Partial<AssetIncomeRow> = {}): AssetIncomeRow {
  return {
    id,
    family: "savings",
    name: id,
    depositaryId: "",
    depositaryName: "",
    depositaryImageDataUrl: "",
    supportId: "",
    supportName: "",
    annualIncome: monthly * 12,
    annualIncomeBeforeLoans: monthly * 12,
    grossValue: 1000,
    netValue: 1000,
    monthlyIncome: monthly,
    ...overrides,
  };
}

describe("the income distribution", () => {
  it("splits +800 and -200 a month into two zones with weighted columns and narrow-screen heights", () => {
    const items: DistributionItem[] = [
      { key: "a", label: "a", detail: "", value: 800, color: "" },
      { key: "b", label: "b", detail: "", value: -200, color: "" },
    ];
    const zones = distributionZones(items);
    expect(zones.positiveTotal).toBe(800);
    expect(zones.negativeTotal).toBe(-200);
    expect(zones.style).toEqual({
      "--distribution-zone-columns": "800fr 200fr",
      "--distribution-positive-mobile-height": "clamp(448px, 51.2vw, 672px)",
      "--distribution-negative-mobile-height": "clamp(112px, 12.8vw, 168px)",
    });
    expect(distributionZones(items.slice(0, 1)).style).toBeUndefined();
  });

  it("falls back to all assets for a family view whose family has no income", () => {
    const rows = [row("a", 10)];
    expect(resolveDistributionView("family:crypto", rows)).toBe("assets");
    expect(resolveDistributionView("family:savings", rows)).toBe("family:savings");
    expect(resolveDistributionView("owners", rows)).toBe("owners");
    expect(resolveDistributionView("family:__proto__", rows)).toBe("assets");
  });

  it("gives a deleted owner's share to the primary owner and shares without any owner to Unassigned", () => {
    const doc = document({
      owners: [owner("p", "Pat"), owner("q", "Quinn")],
      primaryOwnerId: "p",
      supports: [support("s", { ownerships: [{ ownerId: "gone", percentage: 60 }, { ownerId: "q", percentage: 40 }] })],
    });
    const items = incomeDistributionItems(doc, [row("a", 100, { supportId: "s" }), row("b", 50)], "owners", labels);
    expect(items.map((item) => [item.label, item.value])).toEqual([
      ["Pat", 110],
      ["Quinn", 40],
    ]);
    const orphan = document({ owners: [], primaryOwnerId: "", supports: [] });
    expect(incomeDistributionItems(orphan, [row("b", 50)], "owners", labels).map((item) => [item.label, item.value])).toEqual([["Unassigned", 50]]);
  });

  it("groups SCPI rows by code, holding structures with their pictures, and drops groups summing to 0", () => {
    const doc = document({ scpiAssets: [scpi("x", 1, 1, { code: " ABC " }), scpi("y", 1, 1, { code: "abc" }), scpi("z", 1, 1, { code: "" })] });
    const scpiRows = [row("x", 10, { family: "scpi", name: "First" }), row("y", 5, { family: "scpi" }), row("z", 2, { family: "scpi", name: "Alone" })];
    expect(incomeDistributionItems(doc, scpiRows, "family:scpi", labels).map((item) => [item.label, item.value])).toEqual([
      ["First", 15],
      ["Alone", 2],
    ]);
    const located = [
      row("a", 10, { depositaryId: "d", depositaryName: "Bank", depositaryImageDataUrl: "data:image/png;base64,AA==" }),
      row("b", -10, { depositaryId: "e", depositaryName: "Other" }),
      row("c", 10, { depositaryId: "e", depositaryName: "Other" }),
      row("n", 3),
    ];
    expect(incomeDistributionItems(doc, located, "depositaries", labels)).toEqual([
      { key: "depositary:d", label: "Bank", detail: "", value: 10, color: "#2f6f4e", imageDataUrl: "data:image/png;base64,AA==" },
      { key: "depositary:none", label: "No holding structure", detail: "", value: 3, color: "#8b4f58" },
    ]);
    expect(incomeDistributionItems(doc, located, "asset_types", labels)).toEqual([{ key: "savings", label: "F:savings", detail: "", value: 13, color: "#a27f28" }]);
  });
});

describe("the monthly goal field", () => {
  it.each([
    [0, 1],
    [-5, 1],
    [0.4, 1],
    [9, 1],
    [99, 1],
    [100, 10],
    [1300, 100],
    [1_000_000, 100_000],
  ])("steps %d by %d", (value, step) => {
    expect(passiveIncomeGoalStep(value)).toBe(step);
  });

  it("starts at 1,300 for an income of 1,234.5 without a goal, and plus gives 1,400", () => {
    const start = initialGoalAmount(0, 1234.5);
    expect(start).toBe(1300);
    expect(stepGoalAmount(start, 1)).toBe(1400);
    expect(initialGoalAmount(0, -50)).toBe(100);
    expect(initialGoalAmount(250, 1234.5)).toBe(250);
    expect(stepGoalAmount(0, -1)).toBe(0);
    expect(stepGoalAmount(Number.MAX_SAFE_INTEGER, 1)).toBe(Number.MAX_SAFE_INTEGER);
  });
});

describe("the details table", () => {
  const doc = document({
    depositaries: [depositary("d")],
    supports: [support("s", { depositaryId: "d", name: "Account" })],
    realEstateAssets: [realEstate("flat", 200_000, { name: "Flat", rentalIncome: 1000, incomeFrequency: "monthly" })],
    realEstateLoanLiabilities: [manualLoan("l", 120_000, { associatedAssets: [{ family: "real_estate", id: "flat" }], manualPaymentAmount: 600, manualExpectedEndDate: "2040-01-01" })],
    savingsAccountAssets: [savings("a", 10_000, { name: "Livret", interestRate: 3, supportId: "s" }), savings("z", 5000, { name: "Idle", interestRate: 0 })],
  });
  const rows = assetIncomeRows(doc);

  it("shows each asset's incomes and yields, or its income before loans when liabilities are excluded", () => {
    const net = passiveIncomeDetailRows(doc, rows, "asset", false, labels);
    expect(net.map((entry) => entry.label)).toEqual(["Flat", "Livret"]);
    expect(net[0]).toMatchObject({ annualIncome: 4800, monthlyIncome: 400, netValue: 80_000, grossValue: 200_000, netYield: 6, grossYield: 6 });
    const gross = passiveIncomeDetailRows(doc, rows, "asset", true, labels);
    expect(gross[0]).toMatchObject({ annualIncome: 12_000, monthlyIncome: 1000, netYield: 6 });
    expect(passiveIncomeDetailRows(doc, rows, "support", false, labels).map((entry) => [entry.label, entry.annualIncome])).toEqual([
      ["No support", 4800],
      ["Account", 300],
    ]);
    expect(passiveIncomeDetailRows(doc, rows, "depositary", false, labels).map((entry) => entry.label)).toEqual(["No holding structure", "Bank d"]);
  });

  it("sorts ascending then descending, with equal values ordered by name", () => {
    const equal = [
      { ...passiveIncomeDetailRows(doc, rows, "asset", false, labels)[1], label: "b", netYield: 3 },
      { ...passiveIncomeDetailRows(doc, rows, "asset", false, labels)[1], label: "A", netYield: 3 },
      { ...passiveIncomeDetailRows(doc, rows, "asset", false, labels)[0], label: "c", netYield: 6 },
    ];
    const first = nextDetailsSort(initialDetailsSort, "netYield");
    expect(first).toEqual({ key: "netYield", direction: "ascending" });
    expect(sortDetailRows(equal, first, "en").map((entry) => entry.label)).toEqual(["A", "b", "c"]);
    const second = nextDetailsSort(first, "netYield");
    expect(sortDetailRows(equal, second, "en").map((entry) => entry.label)).toEqual(["c", "A", "b"]);
    expect(sortDetailRows(equal, { key: "label", direction: "ascending" }, "en").map((entry) => entry.label)).toEqual(["A", "b", "c"]);
  });
});
