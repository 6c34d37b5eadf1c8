import { describe, expect, it } from "vitest";
import type { InvestmentGoal, VoreviDocument } from "../document";
import {
  assumptionSignature,
  paginateProjectionItems,
  portfolioProjectionForTool,
  projectPortfolio,
  type PortfolioProjectionOptions,
} from "./portfolioProjection";
import { at, deepFreeze, document, goal, manualLoan, realEstate, savings, security } from "./testFixtures";

const now = at("2025-06-15");

function run(doc: VoreviDocument, options: Partial<PortfolioProjectionOptions> = {}) {
  return projectPortfolio(deepFreeze(doc), options, now);
}

const base = (goals: InvestmentGoal[], extra: Partial<VoreviDocument> = {}) =>
  document({ savingsAccountAssets: [savings("a", 1_000, { interestRate: 12 })], investmentGoals: goals, ...extra });

describe("projectPortfolio", () => {
  it("runs 60 months on the fallback horizon without an active goal, flat without the options", () => {
    const projection = run(base([goal("g", { state: "paused", family: "savings", targetValue: 5_000 })]));
    expect(projection).toMatchObject({ horizonMonths: 60, usesFallbackHorizon: true, projectedGoalCount: 0, excludedGoalCount: 1 });
    expect(projection.points).toHaveLength(61);
    expect(projection.points[0]).toMatchObject({ date: "2025-06-15", netVorevi: 1_000, allocations: { savings: 100 } });
    expect(projection.points[1].date).toBe("2025-07-01");
    expect(projection.points.every((point) => point.netVorevi === 1_000 && point.referenceNetVorevi === 1_000)).toBe(true);
    expect(projection.goalDetails).toEqual([{ id: "g", name: "Goal g", type: "value", status: "excluded", reason: "paused", issues: [] }]);
    expect(projection.excludedAssetCount).toBe(1); // the savings account yields outside every projected scope
  });

  it("adds contributions until the goal is reached, the reference run staying without them", () => {
    const projection = run(base([goal("g", { family: "savings", targetValue: 1_500, plannedMonthlyInvestment: 100 })]), { includeGoalReturns: false });
    expect(projection.horizonMonths).toBe(5);
    expect(projection.points.map((point) => point.netVorevi)).toEqual([1_000, 1_100, 1_200, 1_300, 1_400, 1_500]);
    expect(projection.points.map((point) => point.referenceNetVorevi)).toEqual([1_000, 1_000, 1_000, 1_000, 1_000, 1_000]);
    expect(projection.milestones).toEqual([{ goalId: "g", goalName: "Goal g", goalType: "value", date: "2025-11-01", netVorevi: 1_500, cumulativeContributions: 500 }]);
    expect(projection.assetDetails).toEqual([{ id: "a", name: "Savings a", family: "savings", status: "projected", reason: "goal", currentValue: 1_000, finalValue: 1_500 }]);
    const withoutContributions = run(base([goal("g", { family: "savings", targetValue: 1_500, plannedMonthlyInvestment: 100 })]), { includeContributions: false });
    expect(withoutContributions.points.every((point) => point.referenceNetVorevi === point.netVorevi)).toBe(true);
  });

  it("applies the goal's yield to its scope and reinvests it when the goal says so", () => {
    const projection = run(base([goal("g", { family: "savings", targetValue: 10_000, reinvestIncome: true })]), { horizon: "5_years" });
    expect(projection.points[1].netVorevi).toBeCloseTo(1_010, 9);
    expect(projection.points[2].netVorevi).toBeCloseTo(1_020.1, 9);
  });

  it("projects a family goal without assets on a virtual family that is not an asset detail", () => {
    const projection = run(base([goal("g", { family: "crypto", targetValue: 300, plannedMonthlyInvestment: 100 })]));
    expect(projection.horizonMonths).toBe(3);
    expect(projection.points[3].allocations).toEqual({ savings: (1_000 / 1_300) * 100, crypto: (300 / 1_300) * 100 });
    expect(projection.assetDetails.map((detail) => detail.id)).toEqual(["a"]);
    expect(projection.milestones.map((milestone) => milestone.date)).toEqual(["2025-09-01"]);
  });

  it("excludes a country goal whose country holds no asset, although its projection has no issue", () => {
    const projection = run(base([goal("g", { scopeType: "country", countryCode: "JP", targetValue: 300, plannedMonthlyInvestment: 100 })]));
    expect(projection).toMatchObject({ projectedGoalCount: 0, excludedGoalCount: 1, excludedGoals: [{ id: "g", name: "Goal g", issues: [] }] });
    expect(projection.goalDetails[0]).toMatchObject({ status: "excluded", reason: "unavailable", issues: [] });
  });

  it("lists a reached goal as excluded for that reason and counts it nowhere", () => {
    const projection = run(base([goal("g", { family: "savings", targetValue: 500 }), goal("t", { type: "allocation", family: "savings", targetAllocationPercent: 10 })], {}), { includedGoalTypes: ["value"] });
    expect(projection.goalDetails.map((detail) => [detail.id, detail.reason])).toEqual([
      ["g", "reached"],
      ["t", "type"],
    ]);
    expect(projection).toMatchObject({ projectedGoalCount: 0, excludedGoalCount: 1, usesFallbackHorizon: true });
  });

  it("shares an asset between goals with the same assumption and marks a conflict otherwise", () => {
    const same = [
      goal("g1", { family: "savings", targetValue: 100_000, plannedMonthlyInvestment: 10, includeAnnualValuation: true, annualValuationPercent: 2 }),
      goal("g2", { scopeType: "assets", assetRefs: [{ family: "savings", id: "a" }], targetValue: 100_000, plannedMonthlyInvestment: 10, includeAnnualValuation: true, annualValuationPercent: 2 }),
    ];
    expect(run(base(same), { horizon: "5_years" }).conflicts).toEqual([]);
    const different = [same[0], { ...same[1], annualValuationPercent: 3 }];
    const projection = run(base(different), { horizon: "5_years" });
    expect(projection.conflicts).toEqual([{ assetKey: "savings:a", assetName: "Savings a", goals: [{ id: "g1", name: "Goal g1" }, { id: "g2", name: "Goal g2" }] }]);
    expect(projection.conflictingAssetCount).toBe(1);
    expect(projection.points[60].netVorevi).toBeCloseTo(1_000 + 60 * 20, 9); // contributions only
  });

  it("stops a goal's contributions after its deadline month, and gives none for a deadline this month", () => {
    const later = run(base([goal("g", { family: "savings", targetValue: 100_000, plannedMonthlyInvestment: 100, targetDate: "2025-08-20" })]), { includeGoalReturns: false, horizon: "5_years" });
    expect(later.points.slice(0, 5).map((point) => point.cumulativeContributions)).toEqual([0, 100, 200, 300, 300]);
    const thisMonth = run(base([goal("g", { family: "savings", targetValue: 100_000, plannedMonthlyInvestment: 100, targetDate: "2025-06-10" })]), { includeGoalReturns: false, horizon: "5_years" });
    expect(thisMonth.points[60].cumulativeContributions).toBe(0);
  });

  it("reaches an allocation goal at month 0 within 0.05 points of its target", () => {
    const doc = document({
      savingsAccountAssets: [savings("a", 1_996), savings("b", 8_004, { accountType: "term_account" })],
      investmentGoals: [goal("g", { type: "allocation", scopeType: "assets", assetRefs: [{ family: "savings", id: "a" }], targetAllocationPercent: 20, plannedMonthlyInvestment: 1 })],
    });
    const projection = run(doc);
    expect(projection.milestones[0]).toMatchObject({ goalId: "g", date: "2025-06-15", cumulativeContributions: 0 });
    expect(projection.allocationGoals).toEqual([
      { goalId: "g", goalName: "Goal g", currentPercent: 19.96, targetPercent: 20, gapPercent: 20 - 19.96, estimatedDate: "2025-06-15", status: "reached" },
    ]);
  });

  it("repays projectable loans and keeps the others at today's value", () => {
    const doc = document({
      savingsAccountAssets: [savings("a", 100_000)],
      realEstateLoanLiabilities: [
        manualLoan("straight", 12_000, { manualExpectedEndDate: "2025-12-15" }),
        manualLoan("passed", 5_000, { manualExpectedEndDate: "2025-01-01" }),
      ],
    });
    const repaid = run(doc, { includeLiabilityRepayments: true, horizon: "5_years" });
    expect(repaid.points[0].netVorevi).toBe(100_000 - 17_000);
    // a straight line from 15 June to 15 December (183 days); 1 July is day 16
    expect(repaid.points[1].netVorevi).toBeCloseTo(100_000 - 5_000 - (12_000 * (183 - 16)) / 183, 6);
    expect(repaid.points[7].netVorevi).toBe(95_000);
    expect(repaid).toMatchObject({ projectedLiabilityCount: 1, excludedLiabilityCount: 1 });
    expect(repaid.liabilityDetails.map((detail) => [detail.id, detail.status, detail.reason, detail.finalValue])).toEqual([
      ["straight", "projected", "repayment", 0],
      ["passed", "stable", "not_projectable", 5_000],
    ]);
    const kept = run(doc, { horizon: "5_years" });
    expect(kept).toMatchObject({ projectedLiabilityCount: 0, excludedLiabilityCount: 2 });
    expect(kept.liabilityDetails.map((detail) => detail.reason)).toEqual(["stable", "stable"]);
    expect(kept.points[60].netVorevi).toBe(83_000);
  });

  it("adds the income of other assets to the available income when asked", () => {
    const doc = document({ securitiesAssets: [security("s", 10, 120, { yieldRate: 10 })] }); // 120 a year
    const projection = run(doc, { includeOtherYieldingAssets: true, horizon: "5_years" });
    expect(projection.points[12].netVorevi).toBeCloseTo(1_320, 9);
    expect(projection.points[12].allocations.available_income).toBeCloseTo((120 / 1_320) * 100, 9);
    expect(projection).toMatchObject({ projectedAssetCount: 1, excludedAssetCount: 0 });
    expect(projection.assetDetails[0]).toMatchObject({ status: "projected", reason: "income", finalValue: 1_200 });
  });

  it("never changes its input", () => {
    const doc = deepFreeze(base([goal("g", { family: "savings", targetValue: 2_000, plannedMonthlyInvestment: 100 })], { realEstateAssets: [realEstate("r", 10)] }));
    expect(() => projectPortfolio(doc, { includeLiabilityRepayments: true, includeNonReinvestedIncome: true }, now)).not.toThrow();
  });
});

describe("assumptionSignature", () => {
  it("writes 12 significant digits and marks values that are not finite", () => {
    expect(assumptionSignature({ valuationPercent: 2, yieldPercent: 1 / 3, reinvest: true })).toBe("2.00000000000|0.333333333333|1");
    expect(assumptionSignature({ valuationPercent: 0, yieldPercent: null, reinvest: false })).toBe("0.00000000000|invalid|0");
  });
});

describe("portfolioProjectionForTool", () => {
  const doc = deepFreeze(
    base([
      goal("g2", { family: "savings", targetValue: 100_000, plannedMonthlyInvestment: 10, annualValuationPercent: 1, includeAnnualValuation: true }),
      goal("g1", { family: "savings", targetValue: 100_000, plannedMonthlyInvestment: 10 }),
    ]),
  );

  it("answers the effective options, the horizon, the counters and the final wealth", () => {
    const answer = portfolioProjectionForTool(doc, { includedGoalTypes: ["value"], includeContributions: "yes", horizon: "10_years" }, now);
    expect(answer.effectiveOptions).toEqual({
      includedGoalTypes: ["value"],
      includeContributions: true,
      includeGoalReturns: true,
      includeLiabilityRepayments: false,
      includeOtherYieldingAssets: false,
      includeNonReinvestedIncome: false,
      horizon: "10_years",
    });
    expect(answer.resolvedHorizon).toEqual({ months: 120, endDate: "2035-06-01", usesFallback: false });
    expect(answer.counters).toEqual({ projectedGoals: 2, excludedGoals: 0, projectedAssets: 0, excludedAssets: 0, projectedLiabilities: 0, excludedLiabilities: 0, conflictingAssets: 1 });
    expect(answer.finalVorevi.withPlannedContributions).toBe(1_000 + 120 * 20);
    expect(answer.finalVorevi.withoutPlannedContributions).toBe(1_000);
    expect(answer.finalVorevi.difference).toBe(2_400);
    expect(answer.collection).toBeNull();
    expect(portfolioProjectionForTool(doc, { includedGoalTypes: [] }, now).counters.excludedGoals).toBe(2);
  });

  it("pages the named collection", () => {
    const conflicts = portfolioProjectionForTool(doc, { collection: "conflicts" }, now).collection;
    expect(conflicts).toEqual({
      name: "conflicts",
      page: {
        items: [{ assetId: "a", assetName: "Savings a", assetFamily: "savings", goals: [{ id: "g1", name: "Goal g1" }, { id: "g2", name: "Goal g2" }] }],
        total: 1,
        hasMore: false,
        nextCursor: null,
        limit: 10,
      },
    });
    const goals = portfolioProjectionForTool(doc, { collection: "goals", limit: 1, cursor: "1" }, now).collection;
    expect(goals?.page).toMatchObject({ total: 2, hasMore: false, nextCursor: null, limit: 1 });
    expect((goals?.page.items[0] as { id: string }).id).toBe("g2");
    const points = portfolioProjectionForTool(doc, { collection: "points", limit: 2, horizon: "5_years" }, now).collection;
    expect(points?.page).toMatchObject({ total: 61, hasMore: true, nextCursor: "2" });
    const assets = portfolioProjectionForTool(doc, { collection: "assets" }, now).collection?.page.items[0] as { difference: number; finalValue: number; currentValue: number };
    expect(assets.difference).toBe(assets.finalValue - assets.currentValue);
  });

  it.each([
    [{ limit: 0 }, "limit must be an integer between 1 and 100."],
    [{ limit: 2.5 }, "limit must be an integer between 1 and 100."],
    [{ cursor: "-1" }, "cursor must be a non-negative integer cursor."],
    [{ cursor: 3 }, "cursor must be a non-negative integer cursor."],
    [{ cursor: "99999999999999999999" }, "cursor must be a safe non-negative integer cursor."],
  ])("refuses the paging arguments %j", (args, message) => {
    expect(() => paginateProjectionItems([1, 2, 3], args)).toThrow(message);
    try {
      paginateProjectionItems([1, 2, 3], args);
    } catch (error) {
      expect((error as { code: string }).code).toBe("INVALID_ARGUMENT");
    }
  });
});
