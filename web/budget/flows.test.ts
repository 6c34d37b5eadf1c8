import { describe, expect, it } from "vitest";
import type { BudgetEntry, VoreviDocument } from "../document";
import {
  breakdownDonutFill,
  budgetCreditBreakdown,
  budgetDebitBreakdown,
  buildBudgetFlowGraph,
  plannedExpensesByCategory,
  projectBudgetFlowView,
  budgetFlowDiagramHeight,
  budgetFlowLinkColor,
  budgetFlowNodeColor,
  type BudgetFlowLink,
  type BudgetFlowNode,
} from "./flows";
import type { BudgetGoalPlanner } from "./goals";
import { computeBudgetMonth } from "./month";
import { budget, document, entry, goal, incomeExpense, rates, realEstate, savingsAccount, transfer } from "./testFixtures";

const month = "2025-03";
const salary = (amount: number, overrides: Partial<BudgetEntry> = {}) =>
  entry({ id: "salary", kind: "income", category: "salary", amount, ...overrides });
const spend = (id: string, category: BudgetEntry["category"], amount: number, overrides: Partial<BudgetEntry> = {}) =>
  entry({ id, kind: "expense", category, amount, ...overrides });
const planner: BudgetGoalPlanner = (_document, item) => ({ reached: false, monthlyContribution: 100, currency: item.targetCurrency });

function graphOf(doc: VoreviDocument) {
  return buildBudgetFlowGraph(doc, month, computeBudgetMonth(doc, month, { goalPlanner: planner }), undefined, { goalPlanner: planner });
}

function oneAccount(entries: BudgetEntry[], extra: Partial<VoreviDocument> = {}): VoreviDocument {
  return document({ savingsAccountAssets: [savingsAccount("A")], budgets: [budget("A", { entries })], ...extra });
}

describe("flow graph", () => {
  it("shows a surplus of 2,000 as the global view's sink", () => {
    const graph = graphOf(oneAccount([salary(3000), spend("rent", "housing", 1000)]));
    expect(graph.links.map((link) => [link.id, link.value])).toEqual([
      ["income:salary:A", 3000],
      ["expense:housing:A", 1000],
      ["balance-sink:A", 2000],
    ]);
    const global = projectBudgetFlowView(graph, "global");
    expect(global.nodes.map((node) => node.id)).toEqual(["income:salary", "global-budget", "expense:housing", "global-balance-sink"]);
    expect(global.links.map((link) => [link.id, link.source, link.target, link.value])).toEqual([
      ["global-income:income:salary", "income:salary", "global-budget", 3000],
      ["global-use:expense:housing", "global-budget", "expense:housing", 1000],
      ["global-balance-sink-link", "global-budget", "global-balance-sink", 2000],
    ]);
  });

  it("starts the global view with the existing balance used when expenses exceed income", () => {
    const global = projectBudgetFlowView(graphOf(oneAccount([salary(1000), spend("rent", "housing", 1250)])), "global");
    expect(global.nodes[0]).toEqual({ id: "global-balance-source", kind: "balance_source" });
    expect(global.links[0]).toMatchObject({ id: "global-balance-source-link", value: 250, kind: "balance" });
  });

  it("adds no balance for a difference of 0.004", () => {
    const graph = graphOf(oneAccount([salary(100.004), spend("rent", "housing", 100)]));
    expect(graph.nodes.some((node) => node.kind === "balance_sink")).toBe(false);
    expect(projectBudgetFlowView(graph, "global").nodes.some((node) => node.kind === "balance_sink")).toBe(false);
    expect(projectBudgetFlowView(graph, "summary").nodes.some((node) => node.kind === "balance_sink")).toBe(false);
  });

  it("keeps one food link per account by account, and merges them with both currencies globally", () => {
    const doc = document({
      exchangeRates: rates({ CHF_EUR: 1.05 }),
      savingsAccountAssets: [savingsAccount("A"), savingsAccount("B", { currency: "CHF" })],
      budgets: [
        budget("A", { entries: [salary(500), spend("food-a", "food", 300)] }),
        budget("B", { entries: [salary(500, { currency: "CHF" }), spend("food-b", "food", 200, { currency: "CHF" })] }),
      ],
    });
    const graph = graphOf(doc);
    const summary = projectBudgetFlowView(graph, "summary");
    expect(summary.links.filter((link) => link.target === "expense:food").map((link) => link.id)).toEqual(["expense:food:A", "expense:food:B"]);
    expect(summary.nodes.slice(-1)).toEqual([{ id: "summary-balance-sink", kind: "balance_sink" }]);
    expect(summary.links.filter((link) => link.kind === "balance").map((link) => [link.id, link.value])).toEqual([
      ["summary-balance-sink:A", 200],
      ["summary-balance-sink:B", 315],
    ]);
    const food = projectBudgetFlowView(graph, "global").links.find((link) => link.id === "global-use:expense:food");
    expect(food?.value).toBe(510);
    expect(food?.originalAmounts).toEqual([
      { currency: "EUR", amount: 300 },
      { currency: "CHF", amount: 200 },
    ]);
  });

  it("sends goal investments and other investments to distinct nodes", () => {
    const doc = oneAccount([spend("goal", "investment", 0, { investmentGoalId: "g1" }), spend("etf", "investment", 50)], {
      investmentGoals: [goal("g1")],
    });
    const targets = graphOf(doc).links.filter((link) => link.kind === "investment").map((link) => link.target);
    expect(targets).toEqual(["investment-goal", "investment"]);
  });

  it("drops an income without a rate and marks the graph partial", () => {
    const graph = graphOf(oneAccount([salary(1000, { currency: "USD" }), spend("rent", "housing", 100)]));
    expect(graph.links.some((link) => link.kind === "income")).toBe(false);
    expect(graph).toMatchObject({ partial: true, missingCurrencies: ["USD"] });
  });

  it("draws transfers between accounts, and none at all with a cycle", () => {
    const accounts = [savingsAccount("A", { balance: 0 }), savingsAccount("B")];
    const straight = document({
      savingsAccountAssets: accounts,
      budgets: [budget("A", { entries: [salary(1000)] }), budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", amount: 400 })] })],
    });
    const transfers = projectBudgetFlowView(graphOf(straight), "transfers");
    expect(transfers.links.map((link) => [link.id, link.source, link.target, link.value])).toEqual([["transfer:b-B:t", "account:A", "account:B", 400]]);
    expect(transfers.nodes.map((node) => node.id)).toEqual(["account:A", "account:B"]);

    const cyclic = document({
      savingsAccountAssets: accounts,
      budgets: [
        budget("A", { entries: [salary(1000)], incomingTransfers: [transfer({ id: "ba", sourceAccountId: "B", amount: 10 })] }),
        budget("B", { incomingTransfers: [transfer({ id: "ab", sourceAccountId: "A", amount: 10 })] }),
      ],
    });
    const graph = graphOf(cyclic);
    expect(graph.links.some((link) => link.kind === "transfer")).toBe(false);
    expect(graph).toMatchObject({ partial: true, missingCurrencies: [], hasTransferCycle: true });
  });

  it("routes a rental's rent and charges through the account", () => {
    const doc = oneAccount([entry({ id: "flat", kind: "income", category: "passive_income", assetId: "R", assetFamily: "real_estate", nextOccurrence: "2025-01-01" })], {
      realEstateAssets: [
        realEstate("R", {
          category: "rental",
          rentalIncome: 900,
          incomeExpenses: [incomeExpense({ id: "tax", category: "taxes", amount: 120, frequency: "quarterly", nextOccurrence: "2025-03-10" })],
        }),
      ],
    });
    expect(graphOf(doc).links.map((link) => [link.id, link.value])).toEqual([
      ["income:passive_income:A", 900],
      ["expense:taxes:A", 120],
      ["balance-sink:A", 780],
    ]);
  });
});

describe("expenses by category and breakdowns", () => {
  const doc = document({
    realEstateAssets: [realEstate("H", { category: "primary_residence", incomeExpenses: [incomeExpense({ id: "c", category: "housing", amount: 80, nextOccurrence: "2025-03-02" })] })],
    investmentGoals: [goal("g1")],
    savingsAccountAssets: [savingsAccount("A")],
    budgets: [
      budget("A", {
        entries: [
          salary(2000),
          spend("food", "food", 300, { frequency: "quarterly", nextOccurrence: "2025-01-10" }),
          spend("fun", "leisure", 100),
          spend("home", "housing", 0, { assetId: "H", assetFamily: "real_estate" }),
          spend("goal", "investment", 0, { investmentGoalId: "g1" }),
          spend("etf", "investment", 100),
          spend("usd", "fees", 10, { currency: "USD" }),
        ],
      }),
    ],
  });

  it("sums the monthly averages per category, largest first, listing unconvertible currencies", () => {
    const planned = plannedExpensesByCategory(doc, month, { goalPlanner: planner });
    expect(planned.items).toEqual([
      { category: "investment", plannedMonthlyExpenses: 200 },
      { category: "food", plannedMonthlyExpenses: 100 },
      { category: "leisure", plannedMonthlyExpenses: 100 },
      { category: "housing", plannedMonthlyExpenses: 0 },
    ]);
    expect(planned).toMatchObject({ currency: "EUR", partial: true, missingCurrencies: ["USD"] });
  });

  it("breaks the month's credits and debits down by category, goals apart", () => {
    expect(budgetCreditBreakdown(doc, "2025-04", undefined, { goalPlanner: planner })).toEqual([{ category: "salary", value: 2000, color: "#2f9e72" }]);
    const debits = budgetDebitBreakdown(doc, "2025-04", undefined, { goalPlanner: planner });
    expect(debits.map((row) => [row.key, row.value])).toEqual([
      ["food", 300],
      ["leisure", 100],
      ["investment_goal", 100],
      ["investment", 100],
      ["housing", 80],
    ]);
    expect(debits.find((row) => row.key === "investment_goal")).toMatchObject({ category: "investment", color: "#087b49" });
  });

  it("fills a donut with consecutive segments, and not at all without a total", () => {
    expect(breakdownDonutFill([{ value: 300, color: "#111" }, { value: 100, color: "#222" }])).toBe("conic-gradient(#111 0% 75%, #222 75% 100%)");
    expect(breakdownDonutFill([])).toBeUndefined();
  });
});

describe("flow diagram colours and size", () => {
  it.each([
    [10, 480],
    [5, 420],
    [20, 820],
  ])("%i nodes give a height of %i", (count, height) => {
    expect(budgetFlowDiagramHeight(count)).toBe(height);
  });

  it("colours links by the income source, the use target, the goals node, else the kind", () => {
    const nodes = new Map<string, BudgetFlowNode>([
      ["income:salary", { id: "income:salary", kind: "income", category: "salary" }],
      ["global-budget", { id: "global-budget", kind: "budget" }],
      ["expense:food", { id: "expense:food", kind: "expense", category: "food" }],
      ["investment-goal", { id: "investment-goal", kind: "investment_goal" }],
      ["global-balance-sink", { id: "global-balance-sink", kind: "balance_sink" }],
    ]);
    const link = (source: string, target: string, kind: BudgetFlowLink["kind"]): BudgetFlowLink => ({ id: `${source}>${target}`, source, target, kind, value: 1, originalAmounts: [] });
    expect(budgetFlowLinkColor(link("income:salary", "global-budget", "income"), nodes)).toBe("#2f9e72");
    expect(budgetFlowLinkColor(link("global-budget", "expense:food", "expense"), nodes)).toBe("#d79a2b");
    expect(budgetFlowLinkColor(link("global-budget", "investment-goal", "investment"), nodes)).toBe("#087b49");
    expect(budgetFlowLinkColor(link("global-budget", "global-balance-sink", "balance"), nodes)).toBe("#82949e");
    expect(budgetFlowNodeColor(nodes.get("global-budget")!)).toBe("#246b72");
    expect(budgetFlowNodeColor(nodes.get("expense:food")!)).toBe("#d79a2b");
  });
});
