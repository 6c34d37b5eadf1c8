// Budget benchmark: one month computation and a 120-month balance projection
// over 10 budgets holding 500 entries in all (a mix of free entries of every
// frequency, loan payments, rents of rental properties, residences' charges,
// asset incomes, investments in assets, supports and goals, and transfers
// between the accounts) on the large household document; then the same with
// the entries doubled. Figures are printed as ratios measured in the same run:
// the month against a bare loop converting and summing the same entry
// amounts, and each doubled computation against the single one.

import { convertAmount } from "../../web/document";
import type { Budget, BudgetEntry, BudgetTransfer, InvestmentGoal, SavingsAccountAsset, VoreviDocument } from "../../web/document";
import { computeBudgetMonth, projectAccountBalances } from "../../web/budget";
import { investmentGoal } from "../../web/document/testHelpers";
import { generateHouseholdDocument } from "./generator";

export interface BudgetBenchmarkResult {
  readonly budgets: number;
  readonly entries: number;
  readonly projectionMonths: number;
  readonly baselineMs: number;
  readonly monthMs: number;
  readonly doubledMonthMs: number;
  readonly projectionMs: number;
  readonly doubledProjectionMs: number;
  /** month / convert-and-sum baseline. */
  readonly monthToBaseline: number;
  /** doubled month / month; goal at most 2.3. */
  readonly doubledMonthToSingle: number;
  /** doubled projection / projection; goal at most 2.3. */
  readonly doubledProjectionToSingle: number;
}

const currentMonth = "2025-06";
const targetMonth = "2035-06"; // 120 months ahead
const budgetCount = 10;
const entriesPerBudget = 50;
const frequencies = ["monthly", "weekly", "biweekly", "quarterly", "semiannual", "annual", "daily", "once"] as const;

function pad(value: number): string {
  return String(value).padStart(2, "0");
}

function entryAt(document: VoreviDocument, budgetIndex: number, index: number, copy: number): BudgetEntry {
  const day = 1 + ((index * 7 + budgetIndex) % 28);
  const base: BudgetEntry = {
    id: `entry-${budgetIndex}-${index}-${copy}`,
    kind: "expense",
    name: `Entry ${index}`,
    category: "food",
    frequency: frequencies[index % frequencies.length],
    nextOccurrence: `2024-${pad(1 + (index % 12))}-${pad(day)}`,
    currency: ["EUR", "EUR", "USD", "CHF"][index % 4],
    amount: 10 + ((index * 37) % 400),
    completedOccurrences: index % 6 === 0 ? [`${currentMonth}-${pad(day)}`] : [],
    completedAssetExpenseOccurrences: [],
    excludedOccurrences: index % 9 === 0 ? [`2025-09-${pad(day)}`] : [],
    excludedAssetExpenseOccurrences: [],
    completedOccurrenceAmounts: {},
    occurrenceAmounts: {},
    allowMonthlyInvestmentOverride: false,
  };
  switch (index % 10) {
    case 0:
      return { ...base, kind: "income", category: "salary", frequency: "monthly", amount: 2500 };
    case 1: {
      const loan = document.realEstateLoanLiabilities[(budgetIndex * 5 + index) % document.realEstateLoanLiabilities.length];
      return { ...base, category: "housing", liabilityId: loan.id, liabilityFamily: "real_estate_loans" };
    }
    case 2: {
      const rental = document.realEstateAssets.filter((asset) => asset.category === "rental");
      return { ...base, kind: "income", category: "passive_income", assetId: rental[index % rental.length].id, assetFamily: "real_estate" };
    }
    case 3: {
      const residences = document.realEstateAssets.filter((asset) => asset.category === "primary_residence" || asset.category === "secondary_residence");
      return { ...base, category: "housing", frequency: "monthly", amount: 0, assetId: residences[index % residences.length].id, assetFamily: "real_estate" };
    }
    case 4:
      return { ...base, kind: "income", category: "passive_income", assetId: document.securitiesAssets[index].id, assetFamily: "securities" };
    case 5:
      return { ...base, category: "investment", investmentAssetId: document.cryptoAssets[index].id, investmentAssetFamily: "crypto" };
    case 6:
      return { ...base, category: "investment", investmentSupportId: document.supports[index].id };
    case 7:
      return {
        ...base,
        category: "investment",
        frequency: "monthly",
        investmentGoalId: `goal-${index % 3}`,
        allowMonthlyInvestmentOverride: true,
        occurrenceAmounts: { [`2025-08-${pad(day)}`]: 50 },
      };
    default:
      return base;
  }
}

function transferInto(index: number, sources: readonly SavingsAccountAsset[]): BudgetTransfer[] {
  if (index === 0) return [];
  const mode = (["fixed", "full_balance", "guarantee_minimum"] as const)[index % 3];
  return [
    {
      id: `transfer-${index}`,
      sourceAccountId: sources[index - 1].id,
      mode,
      amount: mode === "fixed" ? 150 : 0,
      frequency: "monthly",
      nextOccurrence: "2024-01-28",
      completedOccurrences: [],
      excludedOccurrences: [],
      completedOccurrenceAmounts: {},
    },
  ];
}

/** The household document with 10 budgeted current accounts and `copies` x 500 entries. */
export function budgetBenchmarkDocument(copies: number): VoreviDocument {
  const household = generateHouseholdDocument({ scale: 1 });
  const accounts = household.savingsAccountAssets.slice(0, budgetCount).map((account, index) => ({
    ...account,
    accountType: index % 2 === 0 ? ("current_account" as const) : ("joint_account" as const),
    currency: index % 5 === 4 ? "CHF" : "EUR",
    balance: 2000 + index * 500,
  }));
  const goals: InvestmentGoal[] = Array.from({ length: 3 }, (_, index) =>
    investmentGoal(`goal-${index}`, {
      name: `Goal ${index}`,
      family: "securities",
      targetValue: 100000,
      targetCurrency: index === 2 ? "USD" : "EUR",
      plannedMonthlyInvestment: 200 + index * 100,
    }),
  );
  const base = { ...household, savingsAccountAssets: [...accounts, ...household.savingsAccountAssets.slice(budgetCount)], investmentGoals: goals };
  const budgets: Budget[] = accounts.map((account, budgetIndex) => ({
    id: `budget-${budgetIndex}`,
    accountId: account.id,
    minimumBalance: 500,
    entries: Array.from({ length: entriesPerBudget * copies }, (_, position) =>
      entryAt(base, budgetIndex, position % entriesPerBudget, Math.floor(position / entriesPerBudget)),
    ),
    incomingTransfers: transferInto(budgetIndex, accounts),
  }));
  return { ...base, budgets };
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timeOnce(run: () => unknown, repeat: number): number {
  const start = performance.now();
  for (let index = 0; index < repeat; index += 1) run();
  return (performance.now() - start) / repeat;
}

/** Median time of one call, over `rounds` rounds of `repeat` calls each. */
function measure(run: () => unknown, rounds: number, repeat: number): number {
  for (let index = 0; index < repeat * 2; index += 1) run(); // warm-up
  const times: number[] = [];
  for (let round = 0; round < rounds; round += 1) times.push(timeOnce(run, repeat));
  return median(times);
}

/**
 * Median times of two computations measured in alternating rounds, so that
 * the garbage collector's and the machine's drift weigh on both alike.
 */
function measurePair(first: () => unknown, second: () => unknown, rounds: number, repeat: number): [number, number] {
  for (let index = 0; index < repeat; index += 1) {
    first();
    second();
  }
  const a: number[] = [];
  const b: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    a.push(timeOnce(first, repeat));
    b.push(timeOnce(second, repeat));
  }
  return [median(a), median(b)];
}

let sink = 0;

function baselineLoop(document: VoreviDocument): () => number {
  const amounts = document.budgets.flatMap((budget) => budget.entries.map((entry) => ({ amount: entry.amount, currency: entry.currency })));
  return () => {
    let total = 0;
    for (const { amount, currency } of amounts) {
      const conversion = convertAmount(amount, currency, document.primaryCurrency, document.exchangeRates);
      if (conversion.status === "available") total += conversion.value;
    }
    sink += total;
    return total;
  };
}

// Every call gets a fresh document object: the budget caches its work per
// document, and a changed document is always a new object.
const month = (document: VoreviDocument) => () => {
  const result = computeBudgetMonth({ ...document }, currentMonth);
  sink += result.global.month.balance;
  return result;
};

const projection = (document: VoreviDocument) => () => {
  const result = projectAccountBalances({ ...document }, targetMonth, currentMonth);
  sink += result.size;
  return result;
};

export function runBudgetBenchmark(rounds = 11, repeat = 1): BudgetBenchmarkResult {
  const single = budgetBenchmarkDocument(1);
  const doubled = budgetBenchmarkDocument(2);
  const baselineMs = measure(baselineLoop(single), rounds, repeat * 100);
  const [monthMs, doubledMonthMs] = measurePair(month(single), month(doubled), rounds * 2, repeat * 10);
  const [projectionMs, doubledProjectionMs] = measurePair(projection(single), projection(doubled), rounds, repeat);
  return {
    budgets: single.budgets.length,
    entries: single.budgets.reduce((sum, budget) => sum + budget.entries.length, 0),
    projectionMonths: 120,
    baselineMs,
    monthMs,
    doubledMonthMs,
    projectionMs,
    doubledProjectionMs,
    monthToBaseline: monthMs / baselineMs,
    doubledMonthToSingle: doubledMonthMs / monthMs,
    doubledProjectionToSingle: doubledProjectionMs / projectionMs,
  };
}

export function formatBudgetBenchmark(result: BudgetBenchmarkResult): string {
  const ratio = (value: number) => value.toFixed(2);
  return [
    `budget of ${result.budgets} accounts with ${result.entries} entries`,
    `  month / convert-and-sum baseline:            ${ratio(result.monthToBaseline)}x`,
    `  month, entries doubled / single:             ${ratio(result.doubledMonthToSingle)}x (goal <= 2.3x)`,
    `  ${result.projectionMonths}-month projection, doubled / single:   ${ratio(result.doubledProjectionToSingle)}x (goal <= 2.3x)`,
    `  (absolute, this machine: baseline ${result.baselineMs.toFixed(3)} ms, month ${result.monthMs.toFixed(3)} ms, doubled ${result.doubledMonthMs.toFixed(3)} ms, projection ${result.projectionMs.toFixed(1)} ms, doubled ${result.doubledProjectionMs.toFixed(1)} ms${sink === 0 ? "" : ""})`,
  ].join("\n");
}
