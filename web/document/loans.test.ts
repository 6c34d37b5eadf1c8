import { describe, expect, it } from "vitest";
import { todayIsoDate } from "./dates";
import { createPersonalLoan, createRealEstateLoan } from "./factories";
import { addMonthsUtc, evaluatePersonalLoan, evaluateRealEstateLoan, monthsBetween, paymentsPerYear, supportsAutomaticLoanTracking } from "./loans";
import { deepFreeze } from "./testHelpers";
import type { ExchangeRateMap, Loan, ValuationContext } from "./types";

function loan(patch: Partial<Loan>): Loan {
  return deepFreeze({ ...createRealEstateLoan("EUR"), ...patch });
}

function at(date: string, rates: ExchangeRateMap = {}, primaryCurrency = "EUR"): ValuationContext {
  return deepFreeze({ primaryCurrency, exchangeRates: rates, historicalCalculationDate: date });
}

describe("monthsBetween", () => {
  it.each([
    ["2024-01-15", "2024-01-16", 1],
    ["2024-01-15", "2024-02-14", 1],
    ["2024-01-15", "2024-02-15", 2],
    ["2020-01-10", "2025-01-09", 60],
    ["2020-01-10", "2025-01-10", 61],
    ["2024-01-15", "2024-01-15", 0],
    ["2024-03-01", "2024-01-01", 0],
    ["2024-02-30", "2024-05-01", 0],
    ["", "2024-05-01", 0],
    ["2024-1-1", "2024-05-01", 0],
  ])("%s to %s is %d", (start, end, expected) => {
    expect(monthsBetween(start, end)).toBe(expected);
  });
});

describe("addMonthsUtc", () => {
  it.each([
    ["2023-01-31", 1, "2023-03-03"],
    ["2024-01-31", 1, "2024-03-02"],
    ["2020-01-10", 240, "2040-01-10"],
    ["2024-05-15", -5, "2023-12-15"],
    ["2024-02-30", 1, ""],
    ["", 1, ""],
  ])("%s + %d months is %j", (date, months, expected) => {
    expect(addMonthsUtc(date, months)).toBe(expected);
  });
});

describe("tracking support and payment frequencies", () => {
  it.each([
    ["amortizing", "fixed", true],
    ["bullet", "fixed", true],
    ["amortizing", "variable", false],
    ["bridge", "fixed", false],
    ["stepped", "mixed", false],
  ])("%s at a %s rate: %s", (kind, rate, expected) => {
    expect(supportsAutomaticLoanTracking(kind, rate)).toBe(expected);
  });

  it.each([
    ["monthly", 12],
    ["quarterly", 4],
    ["semi_annual", 2],
    ["annual", 1],
  ])("%s gives %d payments a year", (frequency, expected) => {
    expect(paymentsPerYear(frequency)).toBe(expected);
  });
});

describe("annuity engine", () => {
  const mortgage = loan({ initialPrincipal: 100000, annualRate: 3, durationMonths: 240, startDate: "2020-01-10" });

  it("values 100,000 at 3 % over 240 months the day before the monthly date", () => {
    const result = evaluateRealEstateLoan(at("2025-01-09"), mortgage);
    expect(result.paymentAmount).toBeCloseTo(554.5976, 4);
    expect(result.remainingPrincipal).toBeCloseTo(80308.77, 2);
    expect(result.paidInterest).toBeCloseTo(13584.62, 2);
    expect(result.cumulativeInterest).toBe(result.paidInterest);
    expect(result.paidInterest + result.remainingInterest).toBeCloseTo(33103.42, 2);
    expect(result.totalCreditCost).toBeCloseTo(33103.42, 2);
    expect(result.repaidPrincipal).toBeCloseTo(100000 - 80308.77, 2);
    expect(result.estimatedEndDate).toBe("2040-01-10");
    expect(result.valuationDate).toBe("2025-01-09");
  });

  it("counts one more payment on the monthly date", () => {
    const result = evaluateRealEstateLoan(at("2025-01-10"), mortgage);
    expect(result.remainingPrincipal).toBeCloseTo(79954.94, 2);
  });

  it.each([
    ["zero rate after 6 months", { initialPrincipal: 12000, annualRate: 0, durationMonths: 24, startDate: "2024-01-01" }, "2024-06-15", { paymentAmount: 500, remainingPrincipal: 9000, totalCreditCost: 0, remainingInterest: 0 }],
    ["quarterly: 10 periods, 2 elapsed after 7 months", { initialPrincipal: 10000, annualRate: 0, durationMonths: 30, paymentFrequency: "quarterly" as const, startDate: "2024-01-01" }, "2024-07-15", { paymentAmount: 1000, remainingPrincipal: 8000 }],
    ["valued before the start", { initialPrincipal: 5000, annualRate: 4, durationMonths: 12, startDate: "2025-06-01" }, "2025-01-01", { remainingPrincipal: 5000, repaidPrincipal: 0, paidInterest: 0 }],
    ["valued on the start", { initialPrincipal: 5000, annualRate: 4, durationMonths: 12, startDate: "2025-06-01" }, "2025-06-01", { remainingPrincipal: 5000, repaidPrincipal: 0 }],
    ["no start date", { initialPrincipal: 5000, annualRate: 4, durationMonths: 12, startDate: "" }, "2025-06-01", { remainingPrincipal: 5000, estimatedEndDate: "" }],
    ["negative principal", { initialPrincipal: -10, annualRate: 0, durationMonths: 12, startDate: "2024-01-01" }, "2024-06-01", { initialPrincipal: 0, remainingPrincipal: 0, paymentAmount: 0 }],
    ["duration 0 read as one month", { initialPrincipal: 1200, annualRate: 0, durationMonths: 0, startDate: "2024-01-01" }, "2023-06-01", { durationMonths: 1, paymentAmount: 1200 }],
    ["insurance on each payment", { initialPrincipal: 12000, annualRate: 0, durationMonths: 12, insuranceAmount: 10, startDate: "2024-01-01" }, "2024-01-01", { paymentAmount: 1010, totalCreditCost: 120 }],
  ])("%s", (_name, patch, date, expected) => {
    expect(evaluateRealEstateLoan(at(date), loan(patch))).toMatchObject(expected);
  });

  it("caps elapsed months at the duration: nothing remains and all interest is paid", () => {
    const result = evaluateRealEstateLoan(at("2045-01-01"), mortgage);
    expect(result.remainingPrincipal).toBeCloseTo(0, 6);
    expect(result.paidInterest).toBeCloseTo(33103.42, 2);
    expect(result.remainingInterest).toBeCloseTo(0, 6);
  });
});

describe("bullet engine", () => {
  it("charges one period of interest for a one-year loan paid annually", () => {
    const result = evaluateRealEstateLoan(
      at("2024-06-01"),
      loan({ loanKind: "bullet", initialPrincipal: 50000, annualRate: 2, durationMonths: 12, paymentFrequency: "annual", startDate: "2024-01-31", endDate: "" }),
    );
    expect(result).toMatchObject({
      paymentAmount: 1000,
      remainingPrincipal: 50000,
      repaidPrincipal: 0,
      paidInterest: 1000,
      cumulativeInterest: 1000,
      remainingInterest: 0,
      totalCreditCost: 1000,
      estimatedEndDate: "2025-01-31",
      durationMonths: 12,
    });
  });

  it("takes its duration from its two dates and ignores the valuation date", () => {
    const bullet = loan({ loanKind: "bullet", initialPrincipal: 12000, annualRate: 6, durationMonths: 240, startDate: "2024-01-15", endDate: "2026-01-20", insuranceAmount: 5 });
    const early = evaluateRealEstateLoan(at("2024-02-01"), bullet);
    const late = evaluateRealEstateLoan(at("2030-01-01"), bullet);
    expect(early.durationMonths).toBe(25);
    expect(early.estimatedEndDate).toBe("2026-01-20");
    expect(early.paymentAmount).toBeCloseTo(65, 10);
    expect(early.paidInterest).toBeCloseTo(60 * 25, 8);
    expect(early.totalCreditCost).toBeCloseTo(65 * 25, 8);
    expect({ ...late, valuationDate: "", history: [] }).toEqual({ ...early, valuationDate: "", history: [] });
  });

  it("keeps at least one month when the end is not after the start", () => {
    const result = evaluateRealEstateLoan(at("2024-02-01"), loan({ loanKind: "bullet", startDate: "2024-01-15", endDate: "2023-01-15" }));
    expect(result.durationMonths).toBe(1);
  });
});

describe("manual engine and tracking mode", () => {
  it("evaluates a variable-rate loan entered as automatic as manual, at its own valuation date", () => {
    const result = evaluateRealEstateLoan(
      at("2030-01-01"),
      loan({
        rateKind: "variable",
        trackingMode: "automatic",
        initialPrincipal: 200000,
        manualRemainingPrincipal: 150000,
        manualPaymentAmount: 1100,
        manualCurrentRate: 3.7,
        manualExpectedEndDate: "2040-05-01",
        valuationDate: "2025-03-01",
      }),
    );
    expect(result).toMatchObject({
      trackingMode: "manual",
      valuationDate: "2025-03-01",
      paymentAmount: 1100,
      remainingPrincipal: 150000,
      repaidPrincipal: 50000,
      paidInterest: 0,
      remainingInterest: 0,
      cumulativeInterest: 0,
      totalCreditCost: 0,
      estimatedEndDate: "2040-05-01",
      manualCurrentRate: 3.7,
    });
  });

  it("values a manual loan without a valuation date today", () => {
    expect(evaluateRealEstateLoan(at("2030-01-01"), loan({ trackingMode: "manual", valuationDate: "" })).valuationDate).toBe(todayIsoDate());
  });

  it("values an automatic loan today when the context has no date", () => {
    expect(evaluateRealEstateLoan({ primaryCurrency: "EUR", exchangeRates: {} }, loan({ valuationDate: "2001-01-01" })).valuationDate).toBe(todayIsoDate());
  });

  it("evaluates a personal bullet loan as an amortizing one", () => {
    const personal = deepFreeze({ ...createPersonalLoan("EUR"), loanKind: "bullet" as const, initialPrincipal: 12000, annualRate: 0, durationMonths: 12, startDate: "2024-01-01" });
    const result = evaluatePersonalLoan(at("2024-06-30"), personal);
    expect(result).toMatchObject({ family: "personal_loans", loanKind: "amortizing", paymentAmount: 1000, remainingPrincipal: 6000 });
  });

  it("normalises the loan's inputs", () => {
    const result = evaluateRealEstateLoan(at("2024-01-01"), loan({ currency: "eur", annualRate: -2, insuranceAmount: Number.NaN, manualPaymentAmount: -1 }));
    expect(result).toMatchObject({ currency: "EUR", annualRate: 0, insuranceAmount: 0, manualPaymentAmount: 0 });
  });
});

describe("conversion and history", () => {
  const usdLoan = loan({ currency: "USD", initialPrincipal: 1000, annualRate: 0, durationMonths: 10, startDate: "2024-01-01" });

  it("gives 0 in the primary currency without a rate, not-a-number when strict", () => {
    const result = evaluateRealEstateLoan(at("2024-01-01"), usdLoan);
    expect(result.remainingPrincipalInPrimaryCurrency).toBe(0);
    expect(result.history).toEqual([{ date: "2024-01-01", remainingPrincipal: 1000, remainingPrincipalInPrimaryCurrency: 0 }]);
    const strict = evaluateRealEstateLoan({ ...at("2024-01-01"), strictCurrencyConversion: true }, usdLoan);
    expect(strict.remainingPrincipalInPrimaryCurrency).toBeNaN();
  });

  it("converts through the reverse rate", () => {
    const rates = deepFreeze({ EUR_USD: { from: "EUR", to: "USD", rate: 1.25, updatedAt: "" } });
    expect(evaluateRealEstateLoan(at("2024-01-01", rates), usdLoan).remainingPrincipalInPrimaryCurrency).toBeCloseTo(800, 10);
  });

  it("keeps one history point per date, sorted, with amounts rounded to cents", () => {
    const once = evaluateRealEstateLoan(at("2024-03-01"), usdLoan);
    const twice = evaluateRealEstateLoan(at("2024-03-01"), once);
    expect(twice.history).toHaveLength(1);
    const earlier = evaluateRealEstateLoan(at("2024-02-01"), twice);
    expect(earlier.history.map((point) => point.date)).toEqual(["2024-02-01", "2024-03-01"]);
    const odd = evaluateRealEstateLoan(at("2024-01-15"), loan({ initialPrincipal: 1000, annualRate: 0, durationMonths: 3, startDate: "2024-01-01" }));
    expect(odd.remainingPrincipal).toBeCloseTo(666.6667, 4);
    expect(odd.history[0].remainingPrincipal).toBe(666.67);
  });

  it("leaves the input loan untouched", () => {
    const input = loan({ initialPrincipal: 1000, startDate: "2024-01-01" });
    const result = evaluateRealEstateLoan(at("2024-05-01"), input);
    expect(result).not.toBe(input);
    expect(input.history).toEqual([]);
  });
});
