import { describe, expect, it } from "vitest";
import { evaluateRealEstateLoan } from "../document";
import type { Loan, VoreviDocument } from "../document";
import { computeDebtAnalysis, debtMetricScore } from "./debt";
import { at, budget, budgetEntry, document, manualLoan, realEstate, savings } from "./testFixtures";

const now = at("2025-06-15");

function withIncome(monthly: number, overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  return document({
    savingsAccountAssets: [savings("acc", 0, { accountType: "current_account" })],
    budgets: [budget("acc", [budgetEntry({ amount: monthly })])],
    ...overrides,
  });
}

function fixedLoan(id: string, remaining: number, payment: number, overrides: Partial<Loan> = {}): Loan {
  return manualLoan(id, remaining, { rateKind: "fixed", manualPaymentAmount: payment, ...overrides });
}

describe("computeDebtAnalysis", () => {
  it("is debt free without a loan", () => {
    const analysis = computeDebtAnalysis(document({ savingsAccountAssets: [savings("a", 1000)] }), now);
    expect(analysis).toMatchObject({
      score: 100,
      level: "excellent",
      conclusion: "debt_free",
      loanCount: 0,
      totalDebt: 0,
      remainingInterest: 0,
      averageRemainingMonths: null,
      dataGaps: [],
      isDebtFree: true,
    });
    expect(analysis.metrics.ltv).toEqual({ value: null, score: null, radarValue: 0, risk: null });
    expect(analysis.metrics.debtRatio).toMatchObject({ value: 0, score: 100, risk: "low" });
  });

  it("scores the worked example: one fixed loan of 100,000 against 400,000 of financed assets", () => {
    const doc = withIncome(5000, {
      realEstateAssets: [realEstate("r", 400_000)],
      realEstateLoanLiabilities: [fixedLoan("l", 100_000, 500, { associatedAssets: [{ family: "real_estate", id: "r" }] })],
    });
    const analysis = computeDebtAnalysis(doc, now);
    expect(analysis.metrics).toEqual({
      debtRatio: { value: 25, score: 80, radarValue: 25, risk: "low" },
      ltv: { value: 25, score: 90, radarValue: 25, risk: "low" },
      incomeBurden: { value: 10, score: 90, radarValue: 10, risk: "low" },
      variableRate: { value: 0, score: 100, radarValue: 0, risk: "low" },
      concentration: { value: 100, score: 0, radarValue: 100, risk: "critical" },
    });
    expect(analysis).toMatchObject({ score: 80, level: "controlled", conclusion: "concentrated", monthlyPayments: 500, monthlyBudgetIncome: 5000, loanCount: 1 });
  });

  it("reports missing income data whatever the other metrics when there is no budget income", () => {
    const doc = document({ realEstateAssets: [realEstate("r", 400_000)], realEstateLoanLiabilities: [fixedLoan("l", 100_000, 500)] });
    const analysis = computeDebtAnalysis(doc, now);
    expect(analysis.metrics.incomeBurden).toEqual({ value: null, score: null, radarValue: 0, risk: null });
    expect(analysis.monthlyBudgetIncome).toBeNull();
    expect(analysis.conclusion).toBe("missing_income_data");
    expect(analysis.metrics.ltv.value).toBeNull(); // the loan finances no asset
  });

  it("makes the income burden infinite and critical when the budget income is 0", () => {
    const analysis = computeDebtAnalysis(withIncome(0, { realEstateLoanLiabilities: [fixedLoan("l", 10_000, 100)] }), now);
    expect(analysis.metrics.incomeBurden).toEqual({ value: Number.POSITIVE_INFINITY, score: 0, radarValue: 100, risk: "critical" });
    expect(analysis.metrics.debtRatio).toMatchObject({ value: 100, score: 0, risk: "critical" }); // debt without gross assets
  });

  it("counts half of a mixed-rate loan as variable", () => {
    const doc = withIncome(100_000, {
      realEstateAssets: [realEstate("r", 1_000_000)],
      realEstateLoanLiabilities: [fixedLoan("a", 100_000, 100, { rateKind: "mixed" }), fixedLoan("b", 100_000, 100, { rateKind: "variable" }), fixedLoan("c", 200_000, 100)],
    });
    const analysis = computeDebtAnalysis(doc, now);
    expect(analysis.metrics.variableRate.value).toBe(37.5);
    expect(analysis.metrics.variableRate.risk).toBe("high");
    expect(analysis.conclusion).toBe("variable_exposure");
  });

  it("lists both data gaps of a manual loan without an expected end, and has no remaining interest", () => {
    const analysis = computeDebtAnalysis(document({ realEstateLoanLiabilities: [fixedLoan("l", 1000, 10, { name: "" })] }), now);
    expect(analysis.dataGaps).toEqual([{ loanName: "l", missingFields: ["estimatedEndDate", "automaticRepaymentHistory"] }]);
    expect(analysis.remainingInterest).toBeNull();
    expect(analysis.averageRemainingMonths).toBeNull();
  });

  it("sums the remaining interest of automatic fixed loans and weights the remaining months by principal", () => {
    const automatic = (id: string, principal: number, months: number): Loan =>
      manualLoan(id, 0, { trackingMode: "automatic", initialPrincipal: principal, annualRate: 3, durationMonths: months, startDate: "2020-01-10" });
    const loans = [automatic("a", 100_000, 120), automatic("b", 50_000, 240)];
    const analysis = computeDebtAnalysis(document({ realEstateLoanLiabilities: loans }), now);
    const evaluated = loans.map((loan) => evaluateRealEstateLoan({ ...document(), historicalCalculationDate: "2025-06-15" }, loan));
    const expectedInterest = evaluated.reduce((sum, loan) => sum + loan.remainingInterest, 0);
    const months = (end: string) => (Date.parse(`${end}T00:00:00Z`) - Date.parse("2025-06-15T00:00:00Z")) / 86_400_000 / (365.25 / 12);
    const principals = evaluated.map((loan) => loan.remainingPrincipal);
    const expectedMonths = (months("2030-01-10") * principals[0] + months("2040-01-10") * principals[1]) / (principals[0] + principals[1]);
    expect(analysis.remainingInterest).toBeCloseTo(expectedInterest, 6);
    expect(analysis.averageRemainingMonths).toBeCloseTo(expectedMonths, 9);
    expect(analysis.dataGaps).toEqual([]);
    expect(analysis.conclusion).toBe("missing_income_data");
  });
});

describe("debtMetricScore", () => {
  it.each([
    [0, 100],
    [25, 80],
    [32.5, 70],
    [40, 60],
    [60, 30],
    [80, 15],
    [100, 0],
    [250, 0],
    [-5, 100],
  ])("scores a debt ratio of %d with %d", (value, score) => {
    expect(debtMetricScore(value, [25, 40, 60])).toBeCloseTo(score, 10);
  });
});
