// The budget benchmark's document: 10 current and joint accounts of 50
// entries each (incomes and expenses of every frequency, some in another
// currency) and a chain of surplus transfers from each account to the next.

import { createSavingsAccountAsset, createVoreviDocument } from "../../web/document/factories";
import type { Budget, BudgetEntry, BudgetFrequency, VoreviDocument } from "../../web/document/types";

const incomeCategories = ["salary", "pension", "benefit", "other_income"] as const;
const expenseCategories = ["housing", "subscriptions", "food", "transport", "health", "leisure", "taxes", "insurance", "fees", "other_expense"] as const;
const frequencies: readonly BudgetFrequency[] = ["monthly", "weekly", "quarterly", "monthly", "biweekly", "annual", "monthly", "semiannual"];

export function budgetBenchDocument(): VoreviDocument {
  const accounts = Array.from({ length: 10 }, (_, index) => ({
    ...createSavingsAccountAsset(),
    id: `acc-${index}`,
    name: `Account ${index + 1}`,
    currency: index % 4 === 3 ? "CHF" : "EUR",
    balance: 1000 + index * 250,
    accountType: index % 2 === 0 ? ("current_account" as const) : ("joint_account" as const),
  }));
  const budgets: Budget[] = accounts.map((account, index) => {
    const entries: BudgetEntry[] = Array.from({ length: 50 }, (_, number): BudgetEntry => {
      const income = number % 6 === 0;
      return {
        id: `e-${index}-${number}`,
        kind: income ? "income" : "expense",
        name: `${income ? "Income" : "Expense"} ${index}-${number}`,
        category: income ? incomeCategories[number % incomeCategories.length] : expenseCategories[number % expenseCategories.length],
        frequency: frequencies[number % frequencies.length],
        nextOccurrence: `2025-0${1 + (number % 9)}-${String(1 + (number % 28)).padStart(2, "0")}`,
        currency: number % 11 === 0 ? "USD" : account.currency,
        amount: income ? 900 + number * 10 : 10 + number * 3,
        completedOccurrences: [],
        completedAssetExpenseOccurrences: [],
        excludedOccurrences: [],
        excludedAssetExpenseOccurrences: [],
        completedOccurrenceAmounts: {},
        occurrenceAmounts: {},
        allowMonthlyInvestmentOverride: false,
      };
    });
    return {
      id: `b-${index}`,
      accountId: account.id,
      minimumBalance: 200,
      entries,
      incomingTransfers:
        index === 0
          ? []
          : [
              {
                id: `t-${index}`,
                sourceAccountId: accounts[index - 1].id,
                mode: index % 3 === 0 ? "full_balance" : index % 3 === 1 ? "fixed" : "guarantee_minimum",
                amount: 150,
                frequency: "monthly",
                nextOccurrence: "2025-01-15",
                completedOccurrences: [],
                excludedOccurrences: [],
                completedOccurrenceAmounts: {},
              },
            ],
    };
  });
  return {
    ...createVoreviDocument("en"),
    name: "Budget benchmark",
    primaryCurrency: "EUR",
    savingsAccountAssets: accounts,
    budgets,
    exchangeRates: {
      CHF_EUR: { from: "CHF", to: "EUR", rate: 1.05, updatedAt: "2026-01-01T00:00:00Z" },
      USD_EUR: { from: "USD", to: "EUR", rate: 0.92, updatedAt: "2026-01-01T00:00:00Z" },
    },
  };
}
