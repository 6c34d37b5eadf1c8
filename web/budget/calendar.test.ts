import { describe, expect, it } from "vitest";
import {
  addMonthsToMonthKey,
  budgetMonthlyFactor,
  isEntryActiveInMonth,
  monthlyAverageAmount,
  nextLoanPaymentDate,
  nextMonthKey,
  nextResidenceExpenseDate,
  occurrencesInMonth,
  transferOccurrencesInMonth,
} from "./calendar";
import { incomeExpense } from "./testFixtures";

describe("occurrencesInMonth", () => {
  it.each([
    ["weekly from 30 Jan", { frequency: "weekly", nextOccurrence: "2025-01-30" }, "2025-02", ["2025-02-06", "2025-02-13", "2025-02-20", "2025-02-27"]],
    ["biweekly across a year", { frequency: "biweekly", nextOccurrence: "2024-12-20" }, "2025-01", ["2025-01-03", "2025-01-17", "2025-01-31"]],
    ["daily from mid-month", { frequency: "daily", nextOccurrence: "2025-02-26" }, "2025-02", ["2025-02-26", "2025-02-27", "2025-02-28"]],
    ["monthly from the 31st in February", { frequency: "monthly", nextOccurrence: "2024-01-31" }, "2024-02", ["2024-02-29"]],
    ["monthly from the 31st in March", { frequency: "monthly", nextOccurrence: "2024-01-31" }, "2024-03", ["2024-03-31"]],
    ["monthly from the 31st in April", { frequency: "monthly", nextOccurrence: "2024-01-31" }, "2024-04", ["2024-04-30"]],
    ["quarterly in May", { frequency: "quarterly", nextOccurrence: "2025-02-15" }, "2025-05", ["2025-05-15"]],
    ["quarterly in August", { frequency: "quarterly", nextOccurrence: "2025-02-15" }, "2025-08", ["2025-08-15"]],
    ["quarterly in March", { frequency: "quarterly", nextOccurrence: "2025-02-15" }, "2025-03", []],
    ["quarterly in April", { frequency: "quarterly", nextOccurrence: "2025-02-15" }, "2025-04", []],
    ["annual from 29 Feb", { frequency: "annual", nextOccurrence: "2024-02-29" }, "2025-02", ["2025-02-28"]],
    ["annual back on 29 Feb", { frequency: "annual", nextOccurrence: "2024-02-29" }, "2028-02", ["2028-02-29"]],
    ["once in its month", { frequency: "once", nextOccurrence: "2025-03-10" }, "2025-03", ["2025-03-10"]],
    ["once in another month", { frequency: "once", nextOccurrence: "2025-03-10" }, "2025-04", []],
    ["a date that does not exist", { frequency: "monthly", nextOccurrence: "2025-02-30" }, "2025-03", []],
    ["before the first date", { frequency: "monthly", nextOccurrence: "2025-05-01" }, "2025-04", []],
    ["an unknown frequency counts as annual", { frequency: "fortnightly", nextOccurrence: "2024-06-05" }, "2025-06", ["2025-06-05"]],
    ["after the last date", { frequency: "monthly", nextOccurrence: "2025-01-20", lastOccurrence: "2025-03-15" }, "2025-03", []],
    ["with an excluded date", { frequency: "weekly", nextOccurrence: "2025-03-03", excludedOccurrences: ["2025-03-10"] }, "2025-03", ["2025-03-03", "2025-03-17", "2025-03-24", "2025-03-31"]],
    ["a malformed month", { frequency: "monthly", nextOccurrence: "2025-01-01" }, "2025-13", []],
  ])("%s", (_label, schedule, month, expected) => {
    expect(occurrencesInMonth(schedule, month)).toEqual(expected);
  });

  it("jumps straight to far months of a daily schedule", () => {
    expect(occurrencesInMonth({ frequency: "daily", nextOccurrence: "0001-01-01" }, "9999-12")).toHaveLength(31);
  });

  it("defaults a transfer's frequency to monthly", () => {
    expect(transferOccurrencesInMonth({ frequency: "", nextOccurrence: "2025-01-05" }, "2025-03")).toEqual(["2025-03-05"]);
  });
});

describe("isEntryActiveInMonth and monthly averages", () => {
  const monthlyFrom20th = { frequency: "monthly", nextOccurrence: "2025-01-20", lastOccurrence: "2025-03-15" };

  it.each([
    ["a month before the end", monthlyFrom20th, "2025-02", true],
    ["the end month without occurrence", monthlyFrom20th, "2025-03", false],
    ["after the end", monthlyFrom20th, "2025-04", false],
    ["before the first month", monthlyFrom20th, "2024-12", false],
    ["a quarterly month without occurrence", { frequency: "quarterly", nextOccurrence: "2025-02-15" }, "2025-03", true],
    ["a month whose occurrence was deleted", { frequency: "monthly", nextOccurrence: "2025-01-05", excludedOccurrences: ["2025-04-05"] }, "2025-04", true],
    ["once", { frequency: "once", nextOccurrence: "2025-03-10" }, "2025-03", false],
    ["a loan ending before its payment day", { frequency: "monthly", nextOccurrence: "2020-01-10", endDate: "2025-06-05" }, "2025-06", false],
    ["a loan ending after its payment day", { frequency: "monthly", nextOccurrence: "2020-01-10", endDate: "2025-06-15" }, "2025-06", true],
  ])("%s", (_label, schedule, month, expected) => {
    expect(isEntryActiveInMonth(schedule, month)).toBe(expected);
  });

  it.each([
    ["once", 0],
    ["daily", 30.436875],
    ["weekly", 4.348125],
    ["biweekly", 2.1740625],
    ["monthly", 1],
  ])("the %s factor is %s", (frequency, factor) => {
    expect(budgetMonthlyFactor(frequency)).toBeCloseTo(factor, 12);
  });

  it("weighs a quarterly amount a third every month and a once entry never", () => {
    expect(monthlyAverageAmount({ frequency: "quarterly", nextOccurrence: "2025-02-15", amount: 300 }, "2025-03")).toBeCloseTo(100, 10);
    expect(monthlyAverageAmount({ frequency: "once", nextOccurrence: "2025-03-10", amount: 300 }, "2025-03")).toBe(0);
  });
});

describe("month keys", () => {
  it.each([
    ["2025-12", "2026-01"],
    ["2025-01", "2025-02"],
    ["not a month", "not a month"],
  ])("after %s comes %s", (month, next) => {
    expect(nextMonthKey(month)).toBe(next);
  });

  it("adds months across years", () => {
    expect(addMonthsToMonthKey("2025-11", 14)).toBe("2027-01");
    expect(addMonthsToMonthKey("2025-01", -1)).toBe("2024-12");
  });
});

describe("forward scans", () => {
  it("starts an undated quarterly residence line on the fallback date", () => {
    const residence = { incomeExpenses: [incomeExpense({ amount: 120, frequency: "quarterly" })] };
    expect(nextResidenceExpenseDate(residence, "2025-05-10", "2025-05-10")).toBe("2025-05-10");
  });

  it("takes the earliest dated line and ignores lines of 0", () => {
    const residence = {
      incomeExpenses: [
        incomeExpense({ id: "a", amount: 50, frequency: "annual", nextOccurrence: "2024-09-01" }),
        incomeExpense({ id: "b", amount: 30, frequency: "monthly", nextOccurrence: "2025-01-25" }),
        incomeExpense({ id: "c", amount: 0, frequency: "daily", nextOccurrence: "2025-01-01" }),
      ],
    };
    expect(nextResidenceExpenseDate(residence, "2025-05-10", "2025-05-10")).toBe("2025-05-25");
  });

  it("falls back when the residence has no positive line", () => {
    expect(nextResidenceExpenseDate({ incomeExpenses: [] }, "2025-05-10", "2025-05-10")).toBe("2025-05-10");
  });

  it("finds a loan's next payment or answers a dash", () => {
    expect(nextLoanPaymentDate({ frequency: "quarterly", nextOccurrence: "2020-01-15" }, "2025-05-20")).toBe("2025-07-15");
    expect(nextLoanPaymentDate({ frequency: "monthly", nextOccurrence: "2020-01-15", lastOccurrence: "2021-01-15" }, "2025-05-20")).toBe("—");
  });
});
