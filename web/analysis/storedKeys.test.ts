// Keys that come from the stored document (ids, codes, view names) must never
// reach an object prototype, whatever their text.
import { describe, expect, it } from "vitest";
import { computeConcentrationAnalysis } from "./concentration";
import { voreviEvolutionSeries } from "./evolution";
import { projectInvestmentGoal } from "./goals";
import { ownerIncomeValues, passiveIncomeAnalysis, passiveIncomeByOwner } from "./passiveIncome";
import { projectPortfolio } from "./portfolioProjection";
import { rankingUsdRate } from "./ranking";
import { at, depositary, document, goal, historyPoint, owner, rates, savings, support } from "./testFixtures";

describe("stored keys", () => {
  it("keeps ids such as __proto__ and constructor as plain keys", () => {
    const doc = document({
      exchangeRates: rates({ __proto___EUR: 2 }),
      owners: [owner("__proto__", "Proto"), owner("constructor", "Ctor")],
      primaryOwnerId: "__proto__",
      depositaries: [depositary("__proto__", { countryCode: "__proto__" })],
      supports: [support("constructor", { depositaryId: "__proto__", ownerships: [{ ownerId: "constructor", percentage: 50 }, { ownerId: "__proto__", percentage: 50 }] })],
      savingsAccountAssets: [savings("__proto__", 1000, { supportId: "constructor", interestRate: 12 }), savings("toString", 500, { currency: "__proto__" })],
      investmentGoals: [goal("__proto__", { family: "savings", targetValue: 10_000, plannedMonthlyInvestment: 100 })],
    });
    const concentration = computeConcentrationAnalysis(doc);
    expect(concentration.concentrations.asset.key).toBe("__proto__");
    expect(concentration.concentrations.support).toMatchObject({ key: "constructor", value: 1000 });
    expect(concentration.concentrations.country.key).toBe("__proto__");
    expect(passiveIncomeAnalysis(doc).supportContributions[0]).toMatchObject({ supportId: "constructor", depositaryId: "__proto__", annualIncome: 120 });
    expect(passiveIncomeByOwner(doc).map((entry) => [entry.id, entry.annualIncome])).toEqual([
      ["__proto__", 60],
      ["constructor", 60],
    ]);
    expect(ownerIncomeValues(doc).get("constructor")).toEqual({ netValue: 500, grossValue: 500, annualIncomeBeforeLoans: 60 });
    expect(projectInvestmentGoal(doc, doc.investmentGoals[0], at("2025-06-15")).currentValue).toBe(1000);
    const projection = projectPortfolio(doc, { horizon: "5_years" }, at("2025-06-15"));
    expect(Object.keys(projection.points[0].allocations)).toEqual(["savings"]);
    expect(rankingUsdRate("constructor", doc.exchangeRates, true)).toBeUndefined();
    const series = voreviEvolutionSeries("__proto__", [historyPoint("2025-01-01", { assets: [{ id: "a", family: "savings", value: 1 }] })], { toString: "x" });
    expect(series[0].label).toBe("__proto__");
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.getPrototypeOf({})).toBe(Object.prototype);
  });
});
