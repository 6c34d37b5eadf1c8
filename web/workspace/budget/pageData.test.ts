import { describe, expect, it } from "vitest";
import { currentInvestmentCapacity } from "../../budget/projection";
import { budget, document, entry, rates, savingsAccount, transfer } from "../../budget/testFixtures";
import { computeBudgetPageData } from "./pageData";

// Two current accounts (one in CHF) with a completed salary, a monthly surplus transfer and a savings book
// that is no part of the capacity: the page's capacity reuses the month it has computed.
const doc = document({
  savingsAccountAssets: [
    savingsAccount("A", { accountType: "current_account", balance: 1000 }),
    savingsAccount("B", { accountType: "joint_account", balance: 300, currency: "CHF" }),
    savingsAccount("S", { accountType: "savings_book", balance: 5000 }),
  ],
  budgets: [
    budget("A", {
      minimumBalance: 200,
      entries: [
        entry({ id: "salary", kind: "income", category: "salary", amount: 2500, nextOccurrence: "2025-01-01", completedOccurrences: ["2025-03-01"] }),
        entry({ id: "rent", kind: "expense", category: "housing", amount: 900, nextOccurrence: "2025-01-05" }),
      ],
    }),
    budget("B", {
      minimumBalance: 100,
      entries: [entry({ id: "food", kind: "expense", category: "food", amount: 350, currency: "CHF", nextOccurrence: "2025-01-10" })],
      incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "fixed", amount: 400, nextOccurrence: "2025-01-15" })],
    }),
  ],
  exchangeRates: rates({ CHF_EUR: 1.05 }),
});

describe("the budget page's investment capacity", () => {
  it.each([["2025-03"], ["2025-04"], ["2025-09"], ["9999-01"]])("is the capacity of %s computed on its own", (month) => {
    const own = currentInvestmentCapacity(doc, month, "2025-03");
    expect(own.beyondHorizon === true || own.total > 0).toBe(true);
    expect(computeBudgetPageData(doc, month, "2025-03").capacity).toEqual(own);
  });
});
