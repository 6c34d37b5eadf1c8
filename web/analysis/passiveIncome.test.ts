import { describe, expect, it } from "vitest";
import type { HistoryPoint, Loan } from "../document";
import {
  estimatePassiveIncomeGoal,
  hasRecentIncomeHistory,
  loanEndIncomeSteps,
  ownerIncomeValues,
  passiveIncomeAnalysis,
  passiveIncomeByOwner,
  passiveIncomeGoalExplanation,
  passiveIncomePeriodStats,
  type LoanEndIncomeStep,
  type PassiveIncomeGoalEstimate,
} from "./passiveIncome";
import { averageMonthDays } from "./trend";
import { at, deepFreeze, depositary, document, historyPoint, manualLoan, metal, owner, realEstate, savings, support } from "./testFixtures";

const now = at("2025-06-15");

function rental(id: string, overrides = {}) {
  return realEstate(id, 200_000, { rentalIncome: 1000, incomeFrequency: "monthly", ...overrides });
}

function loanOn(id: string, assets: { family: "real_estate"; id: string }[], payment: number, end: string, overrides: Partial<Loan> = {}): Loan {
  return manualLoan(id, 120_000, { associatedAssets: assets, manualPaymentAmount: payment, manualExpectedEndDate: end, ...overrides });
}

/** Monthly history of recorded income (annual amounts) on the 15th of the months before June 2025, on a line of `slope` a month ending at `current`. */
function incomeHistory(months: number, current: number, slope: number): HistoryPoint[] {
  const end = Date.parse("2025-06-15T00:00:00Z");
  return Array.from({ length: months }, (_, index) => {
    const date = new Date(Date.UTC(2025, 5 - months + index, 15)).toISOString().slice(0, 10);
    const monthsBack = (end - Date.parse(`${date}T00:00:00Z`)) / 86_400_000 / averageMonthDays;
    return historyPoint(date, { passiveIncomeAnnualNet: 12 * (current - slope * monthsBack) });
  });
}

describe("passiveIncomeAnalysis", () => {
  it("has no rows, zero totals and empty breakdowns for a residence and gold", () => {
    const analysis = passiveIncomeAnalysis(document({ realEstateAssets: [rental("home", { category: "primary_residence" })], preciousMetalAssets: [metal("g")] }));
    expect(analysis).toMatchObject({
      totalAnnualIncome: 0,
      totalGrossValue: 0,
      grossGlobalYield: 0,
      globalNetYield: 0,
      generatingAssetsYield: 0,
      incomeGeneratingAssetCount: 0,
      bestContributor: null,
      familyBreakdown: [],
      yieldBreakdown: [],
      assetContributions: [],
      supportContributions: [],
    });
  });

  it("computes the rental example: income after and before the loan, net value and yields", () => {
    const doc = document({
      realEstateAssets: [rental("flat")],
      realEstateLoanLiabilities: [loanOn("l", [{ family: "real_estate", id: "flat" }], 600, "2040-01-01")],
    });
    const analysis = passiveIncomeAnalysis(doc);
    expect(analysis.assetContributions).toHaveLength(1);
    expect(analysis.assetContributions[0]).toMatchObject({ annualIncome: 4800, annualIncomeBeforeLoans: 12_000, grossValue: 200_000, netValue: 80_000, monthlyIncome: 400 });
    expect(analysis.grossGlobalYield).toBeCloseTo(0.06, 12);
    expect(analysis.globalNetYield).toBeCloseTo(0.06, 12);
    expect(analysis).toMatchObject({ totalAnnualIncome: 4800, totalMonthlyIncome: 400, totalNetValue: 80_000, incomeGeneratingAssetCount: 1 });
  });

  it("leaves a family with negative income out of the income breakdown but keeps it among the yields", () => {
    const doc = document({
      realEstateAssets: [rental("flat", { rentalIncome: 100 })],
      realEstateLoanLiabilities: [loanOn("l", [{ family: "real_estate", id: "flat" }], 500, "2040-01-01")],
      savingsAccountAssets: [savings("a", 10_000, { interestRate: 3 })],
    });
    const analysis = passiveIncomeAnalysis(doc);
    expect(analysis.familyBreakdown).toEqual([{ family: "savings", annualIncome: 300, monthlyIncome: 25, percent: 100 }]);
    expect(analysis.yieldBreakdown.map((entry) => entry.family)).toEqual(["real_estate", "savings"]);
    expect(analysis.yieldBreakdown[0]).toMatchObject({ annualIncome: -4800, annualIncomeBeforeLoans: 1200, grossYield: 0.006 });
    expect(analysis.bestContributor?.id).toBe("a");
  });

  it("groups income by depositary and support, largest first", () => {
    const doc = document({
      depositaries: [depositary("d1", { name: "Alpha" }), depositary("d2", { name: "Beta" })],
      supports: [support("s1", { depositaryId: "d1", name: "One" }), support("s2", { depositaryId: "d2", name: "Two" })],
      savingsAccountAssets: [
        savings("a", 1000, { interestRate: 10, supportId: "s1" }),
        savings("b", 1000, { interestRate: 10, supportId: "s2" }),
        savings("c", 1000, { interestRate: 10, supportId: "s2" }),
        savings("z", 1000, { interestRate: 0, supportId: "s1" }),
      ],
    });
    expect(passiveIncomeAnalysis(doc).supportContributions.map((entry) => [entry.depositaryName, entry.supportName, entry.annualIncome])).toEqual([
      ["Beta", "Two", 200],
      ["Alpha", "One", 100],
    ]);
  });
});

describe("owner breakdowns", () => {
  const doc = deepFreeze(
    document({
      owners: [owner("p", "Pat"), owner("q", "Quinn")],
      primaryOwnerId: "p",
      supports: [support("s", { ownerships: [{ ownerId: "q", percentage: 40 }, { ownerId: "gone", percentage: 60 }] })],
      savingsAccountAssets: [savings("a", 10_000, { interestRate: 12, supportId: "s" }), savings("b", 1_000, { interestRate: 12 }), savings("zero", 5_000)],
    }),
  );

  it("splits income by the support's shares, a deleted owner's share and unshared assets going to the primary owner", () => {
    expect(passiveIncomeByOwner(doc)).toEqual([
      { id: "p", name: "Pat", annualIncome: 720 + 120, monthlyIncome: 70 },
      { id: "q", name: "Quinn", annualIncome: 480, monthlyIncome: 40 },
    ]);
  });

  it("splits values and income before loans over the same rows and shares", () => {
    const values = ownerIncomeValues(doc);
    expect(values.get("p")).toEqual({ netValue: 7_000, grossValue: 7_000, annualIncomeBeforeLoans: 840 });
    expect(values.get("q")).toEqual({ netValue: 4_000, grossValue: 4_000, annualIncomeBeforeLoans: 480 });
    expect(values.has("gone")).toBe(false);
  });
});

describe("loanEndIncomeSteps", () => {
  it("merges loans ending on the same date and frees income only for assets with an income row", () => {
    const doc = document({
      realEstateAssets: [rental("a"), rental("b"), rental("home", { category: "primary_residence" })],
      realEstateLoanLiabilities: [
        loanOn("la", [{ family: "real_estate", id: "a" }], 600, "2027-03-01"),
        loanOn("lb", [{ family: "real_estate", id: "b" }, { family: "real_estate", id: "home" }], 1200, "2027-03-01"),
        loanOn("lh", [{ family: "real_estate", id: "home" }], 900, "2026-01-01"),
        loanOn("past", [{ family: "real_estate", id: "a" }], 900, "2025-06-15"),
        loanOn("none", [], 900, "2030-01-01"),
      ],
    });
    expect(loanEndIncomeSteps(doc, now)).toEqual([{ date: "2027-03-01", monthlyIncrease: 600 + 600, assetNames: ["Property a", "Property b"] }]);
  });
});

describe("estimatePassiveIncomeGoal", () => {
  const step = (date: string, monthlyIncrease: number, names = ["Flat"]): LoanEndIncomeStep => ({ date, monthlyIncrease, assetNames: names });

  it("is reached when the goal is below the current income, and unavailable without a goal", () => {
    expect(estimatePassiveIncomeGoal([], 1000, 900, [], now)).toEqual({ status: "reached" });
    expect(estimatePassiveIncomeGoal([], 1000, 0, [], now)).toEqual({ status: "unavailable" });
  });

  it("combines the trend and a loan ending in month 10", () => {
    const history = incomeHistory(8, 1000, 20);
    const estimate = estimatePassiveIncomeGoal(history, 1000, 1500, [step("2026-04-01", 400)], now);
    expect(estimate).toMatchObject({ status: "estimated", monthsRemaining: 10, targetDate: "2026-04-01", cause: "combined" });
    if (estimate.status !== "estimated") return;
    expect(estimate.monthlyTrend).toBeCloseTo(20, 8);
    expect(estimate.projectedMonthlyIncome).toBeCloseTo(1600, 6);
    expect(estimate.decisiveMilestone).toMatchObject({ date: "2026-04-01", assetNames: ["Flat"] });
    expect(estimate.decisiveMilestone?.projectedMonthlyIncome).toBeCloseTo(1600, 6);
    expect(estimate.previousMilestone).toBeUndefined();
  });

  it("reaches a goal by the trend alone, or by loans alone without a trend", () => {
    const byTrend = estimatePassiveIncomeGoal(incomeHistory(8, 1000, 20), 1000, 1090, [], now);
    expect(byTrend).toMatchObject({ status: "estimated", monthsRemaining: 5, cause: "trend" });
    const steps = [step("2025-09-20", 100, ["A"]), step("2026-01-05", 500, ["B"])];
    const byLoans = estimatePassiveIncomeGoal(incomeHistory(8, 1000, 0), 1000, 1550, steps, now);
    expect(byLoans).toMatchObject({
      status: "estimated",
      monthsRemaining: 7,
      cause: "loan",
      targetDate: "2026-01-01",
      decisiveMilestone: { date: "2026-01-05", assetNames: ["B"], projectedMonthlyIncome: 1600 },
      previousMilestone: { date: "2025-09-20", assetNames: ["A"], projectedMonthlyIncome: 1100 },
    });
  });

  it.each<[string, HistoryPoint[], LoanEndIncomeStep[], PassiveIncomeGoalEstimate]>([
    ["sufficient history, no trend, no step", incomeHistory(8, 1000, 0), [], { status: "unavailable" }],
    [
      "sufficient history, no trend, steps that fall short",
      incomeHistory(8, 1000, 0),
      [step("2026-01-01", 100)],
      { status: "unavailable", reason: "non_positive_trend_known_steps", loanContext: { hasKnownLoans: true, hasIncomeLinkedLoans: true }, maximumKnownMonthlyIncome: 1100 },
    ],
    [
      "less than three months of recorded income",
      incomeHistory(1, 1000, 0),
      [],
      { status: "unavailable", reason: "insufficient_history", loanContext: { hasKnownLoans: false, hasIncomeLinkedLoans: false }, maximumKnownMonthlyIncome: 1000 },
    ],
  ])("is unavailable with %s", (_, history, steps, expected) => {
    expect(estimatePassiveIncomeGoal(history, 1000, 5000, steps, now)).toEqual(expected);
  });

  it("takes a flat income for no trend: known loan endings decide alone", () => {
    const flat = incomeHistory(11, 1000, 0);
    const steps = [step("2026-03-10", 400, ["Flat"])];
    expect(estimatePassiveIncomeGoal(flat, 1000, 1500, steps, now)).toEqual({
      status: "unavailable",
      reason: "non_positive_trend_known_steps",
      loanContext: { hasKnownLoans: true, hasIncomeLinkedLoans: true },
      maximumKnownMonthlyIncome: 1400,
    });
    const byLoan = estimatePassiveIncomeGoal(flat, 1000, 1300, steps, now);
    expect(byLoan).toEqual({
      status: "estimated",
      monthsRemaining: 9,
      targetDate: "2026-03-01",
      monthlyTrend: 0,
      projectedMonthlyIncome: 1400,
      cause: "loan",
      decisiveMilestone: { date: "2026-03-10", assetNames: ["Flat"], projectedMonthlyIncome: 1400 },
    });
    const text = passiveIncomeGoalExplanation(byLoan, 1000, 1300, (amount) => `€${amount}`, "en-US", (key) => key + " {assets} {current} {projected}");
    expect(text).toBe("passiveIncome.goalExplanationLoan Flat €1000 €1400");
  });

  it("gives up beyond 1,200 months", () => {
    expect(estimatePassiveIncomeGoal(incomeHistory(8, 1000, 1), 1000, 1_000_000, [], now).status).toBe("unavailable");
  });

  it("needs three months of recorded non-zero income, the current month included", () => {
    expect(hasRecentIncomeHistory(incomeHistory(2, 1000, 0), now)).toBe(true);
    expect(hasRecentIncomeHistory(incomeHistory(1, 1000, 0), now)).toBe(false);
    expect(hasRecentIncomeHistory([historyPoint("2024-05-01", { passiveIncomeAnnualNet: 5 }), historyPoint("2025-05-01", { passiveIncomeAnnualNet: 5 })], now)).toBe(false);
  });
});

describe("passiveIncomeGoalExplanation", () => {
  const texts: Record<string, string> = {
    "passiveIncome.goalUnavailableNonPositiveTrendKnownSteps": "NP {projected} < {goal}",
    "passiveIncome.goalUnavailableInsufficientNoLoans": "NO LOANS {goal}",
    "passiveIncome.goalUnavailableInsufficientUnlinkedLoans": "UNLINKED",
    "passiveIncome.goalUnavailableInsufficientKnownSteps": "STEPS {projected} {goal} {projected}",
    "passiveIncome.goalEstimateHelp": "HELP",
    "passiveIncome.goalExplanationTrend": "TREND {date}",
    "passiveIncome.goalExplanationAfterMilestone": "AFTER {previousAssets} {previousProjected} {date}",
    "passiveIncome.goalExplanationCombined": "COMBINED {assets} {date} {projected}",
    "passiveIncome.goalExplanationLoan": "LOAN {assets} {date} {current} {projected}",
  };
  const explain = (estimate: PassiveIncomeGoalEstimate) =>
    passiveIncomeGoalExplanation(estimate, 1000, 1500, (amount) => `€${amount}`, "en-US", (key) => texts[key]);
  const milestone = (date: string, names: string[], projected: number) => ({ date, assetNames: names, projectedMonthlyIncome: projected });
  const estimated = { status: "estimated" as const, monthsRemaining: 3, targetDate: "2025-09-01", monthlyTrend: 0, projectedMonthlyIncome: 1600 };

  it.each<[PassiveIncomeGoalEstimate, string]>([
    [{ status: "unavailable", reason: "non_positive_trend_known_steps", maximumKnownMonthlyIncome: 1200 }, "NP €1200 < €1500"],
    [{ status: "unavailable", reason: "insufficient_history", loanContext: { hasKnownLoans: false, hasIncomeLinkedLoans: false } }, "NO LOANS €1500"],
    [{ status: "unavailable", reason: "insufficient_history", loanContext: { hasKnownLoans: true, hasIncomeLinkedLoans: false } }, "UNLINKED"],
    [{ status: "unavailable", reason: "insufficient_history", loanContext: { hasKnownLoans: true, hasIncomeLinkedLoans: true }, maximumKnownMonthlyIncome: 1300 }, "STEPS €1300 €1500 €1300"],
    [{ status: "unavailable" }, "HELP"],
    [{ status: "reached" }, "HELP"],
    [{ ...estimated, cause: "trend" }, "TREND September 2025"],
    [{ ...estimated, cause: "loan" }, "HELP"],
    [{ ...estimated, cause: "loan", decisiveMilestone: milestone("2025-09-10", ["A", "B"], 1600) }, "LOAN A, B September 2025 €1000 €1600"],
    [{ ...estimated, cause: "combined", decisiveMilestone: milestone("2025-09-10", ["A"], 1600) }, "COMBINED A September 2025 €1600"],
    [
      { ...estimated, cause: "combined", decisiveMilestone: milestone("2025-09-10", ["A"], 1600), previousMilestone: milestone("2025-07-02", ["C", "D"], 1200) },
      "AFTER C, D €1200 July 2025",
    ],
  ])("explains %j", (estimate, expected) => {
    expect(explain(estimate)).toBe(expected);
  });
});

describe("passiveIncomePeriodStats", () => {
  it("measures against yesterday, the end of last month and the first non-zero income of the year", () => {
    const history = [
      historyPoint("2025-01-01", { passiveIncomeAnnualNet: 0 }),
      historyPoint("2025-01-03", { passiveIncomeAnnualNet: 600 }),
      historyPoint("2025-05-31", { passiveIncomeAnnualNet: 1200 }),
      historyPoint("2025-06-13", { passiveIncomeAnnualNet: 2400 }),
      historyPoint("2025-06-14", { passiveIncomeAnnualNet: Number.NaN }),
    ];
    expect(passiveIncomePeriodStats(history, 300, now)).toEqual({
      today: { referenceDate: "2025-06-13", referenceValue: 200, amount: 100, rate: 50 },
      month: { referenceDate: "2025-05-31", referenceValue: 100, amount: 200, rate: 200 },
      year: { referenceDate: "2025-01-03", referenceValue: 50, amount: 250, rate: 500 },
    });
  });

  it("has no reference without history, and no rate against a reference of 0", () => {
    const stats = passiveIncomePeriodStats([historyPoint("2025-06-14", { passiveIncomeAnnualNet: 0 })], 10, now);
    expect(stats.today).toEqual({ referenceDate: "2025-06-14", referenceValue: 0, amount: 10, rate: null });
    expect(stats.month).toEqual({ referenceDate: null, referenceValue: null, amount: null, rate: null });
    expect(stats.year.referenceDate).toBeNull();
  });
});
