// A household budget for the budget-page checks, built with the real
// factories and normaliser in the page: a current account with a salary,
// rent, weekly groceries and a goal investment, and a joint account that the
// current account tops up with its remaining balance and whose insurance on
// the 5th comes before its pension on the 20th. With `bills`, the current
// account also pays that many monthly bills ("Bill 0000" on the 1st to the
// last one, alone on the 28th), a ledger longer than a screen.
import { createInvestmentGoal } from "../../../web/analysis/goals";
import { createDepositary, createSavingsAccountAsset, createSupport, createVoreviDocument } from "../../../web/document/factories";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { BudgetEntry, VoreviDocument } from "../../../web/document/types";

function entry(fields: Partial<BudgetEntry> & Pick<BudgetEntry, "id" | "kind" | "name" | "category" | "amount">): BudgetEntry {
  return {
    frequency: "monthly",
    nextOccurrence: "2025-01-05",
    currency: "EUR",
    completedOccurrences: [],
    completedAssetExpenseOccurrences: [],
    excludedOccurrences: [],
    excludedAssetExpenseOccurrences: [],
    completedOccurrenceAmounts: {},
    occurrenceAmounts: {},
    allowMonthlyInvestmentOverride: false,
    ...fields,
  };
}

function bills(count: number): BudgetEntry[] {
  return Array.from({ length: count }, (_, index) => {
    const day = count === 1 ? 1 : 1 + Math.floor((index * 27) / (count - 1));
    const name = `Bill ${String(index).padStart(4, "0")}`;
    return entry({ id: `bill-${index}`, kind: "expense", name, category: "other_expense", amount: 5, nextOccurrence: `2025-01-${String(day).padStart(2, "0")}` });
  });
}

export function budgetFixture(options: { readonly obfuscate?: boolean; readonly bills?: number } = {}): VoreviDocument {
  const bank = { ...createDepositary(), id: "d1", name: "Banque Alpine" };
  const support = { ...createSupport("EUR"), id: "s1", name: "Everyday banking", depositaryId: "d1" };
  const base = { ...createVoreviDocument("en"), primaryCurrency: "EUR" };
  const goal = { ...createInvestmentGoal(base), id: "g1", name: "House deposit", targetCurrency: "EUR", targetValue: 50000, contributionMode: "fixed" as const, plannedMonthlyInvestment: 250, targetDate: "" };
  return normalizeVoreviDocument({
    ...createVoreviDocument("en"),
    name: "Household",
    primaryCurrency: "EUR",
    obfuscateValues: options.obfuscate === true,
    depositaries: [bank],
    supports: [support],
    investmentGoals: [goal],
    savingsAccountAssets: [
      { ...createSavingsAccountAsset(), id: "a1", name: "Daily account", supportId: "s1", currency: "EUR", balance: 2000, accountType: "current_account" },
      { ...createSavingsAccountAsset(), id: "a2", name: "Joint account", supportId: "s1", currency: "EUR", balance: 400, accountType: "joint_account" },
    ],
    budgets: [
      {
        id: "b1",
        accountId: "a1",
        minimumBalance: 500,
        entries: [
          entry({ id: "salary", kind: "income", name: "Salary", category: "salary", amount: 3000, nextOccurrence: "2025-01-25" }),
          entry({ id: "rent", kind: "expense", name: "Rent", category: "housing", amount: 1200 }),
          entry({ id: "food", kind: "expense", name: "Groceries", category: "food", amount: 100, frequency: "weekly", nextOccurrence: "2025-01-06" }),
          entry({ id: "goal", kind: "expense", name: "House deposit", category: "investment", amount: 0, investmentGoalId: "g1", nextOccurrence: "2025-01-10" }),
          ...bills(options.bills ?? 0),
        ],
        incomingTransfers: [],
      },
      {
        id: "b2",
        accountId: "a2",
        minimumBalance: 0,
        entries: [
          entry({ id: "insurance", kind: "expense", name: "Home insurance", category: "insurance", amount: 1000 }),
          entry({ id: "pension", kind: "income", name: "Pension", category: "pension", amount: 1500, nextOccurrence: "2025-01-20" }),
        ],
        incomingTransfers: [
          {
            id: "t1",
            sourceAccountId: "a1",
            mode: "full_balance",
            amount: 0,
            frequency: "monthly",
            nextOccurrence: "2025-01-28",
            completedOccurrences: [],
            excludedOccurrences: [],
            completedOccurrenceAmounts: {},
          },
        ],
      },
    ],
  } as VoreviDocument);
}
