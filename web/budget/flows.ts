// Where the money comes from and where it goes: planned expenses by
// category, the credit and debit breakdowns of a month, and the data of the
// flow diagram (income categories -> accounts -> expense categories,
// investments and the month's surplus or the balance used).

import { convertAmount, currentMonthKey, toPrimaryCurrency } from "../document";
import type { BudgetEntry, VoreviDocument } from "../document";
import { monthlyAverageAmount } from "./calendar";
import { realEstateEntryOccurrences, resolvedEntryOf } from "./links";
import type { ResolvedBudgetEntries } from "./links";
import { budgetCategoryColor, isLinkSet, roundBudgetCents } from "./model";
import { budgetAccountMonthOf, budgetsWithAccounts, resolvedEntryDates } from "./month";
import type { BudgetMonth } from "./month";
import type { BudgetGoalPlanner } from "./goals";
import { compareText, sortedTexts } from "./textMap";

export interface BudgetFlowOptions {
  readonly goalPlanner?: BudgetGoalPlanner;
}

// ---------------------------------------------------------------------------
// Planned expenses by category

export interface PlannedExpenseCategory {
  readonly category: string;
  readonly plannedMonthlyExpenses: number;
}

export interface PlannedExpensesByCategory {
  readonly currency: string;
  readonly partial: boolean;
  readonly missingCurrencies: readonly string[];
  readonly items: readonly PlannedExpenseCategory[];
}

/**
 * The monthly-average expenses of every budget by category, in the primary
 * currency, largest first. An entry linked to a residence counts its own
 * stored amount here, not the residence's charges.
 */
export function plannedExpensesByCategory(
  document: VoreviDocument,
  month: string = currentMonthKey(),
  options: BudgetFlowOptions = {},
): PlannedExpensesByCategory {
  const primary = document.primaryCurrency;
  const missing = new Set<string>();
  const sums = new Map<string, number>();
  for (const { budget } of budgetsWithAccounts(document)) {
    for (const entry of budget.entries) {
      if (entry.kind === "income") continue;
      const resolved = resolvedEntryOf(document, budget, entry, undefined, options);
      if (resolved.currencyConversionMissing !== undefined) {
        missing.add(resolved.currencyConversionMissing.toUpperCase());
        continue;
      }
      const amount = monthlyAverageAmount(resolved, month);
      const converted = convertAmount(amount, resolved.currency, primary, document.exchangeRates);
      if (converted.status === "unavailable") {
        if (amount !== 0) missing.add(converted.pair.from);
        continue;
      }
      sums.set(resolved.category, (sums.get(resolved.category) ?? 0) + converted.value);
    }
  }
  const items = [...sums]
    .map(([category, value]) => ({ category, plannedMonthlyExpenses: roundBudgetCents(value) }))
    .sort((a, b) => b.plannedMonthlyExpenses - a.plannedMonthlyExpenses || compareText(a.category, b.category));
  const missingCurrencies = sortedTexts(missing);
  return { currency: primary, partial: missingCurrencies.length > 0, missingCurrencies, items };
}

// ---------------------------------------------------------------------------
// Credit and debit breakdowns of a month (the page's donuts)

export interface BudgetBreakdownRow {
  readonly category: string;
  /** Primary currency. */
  readonly value: number;
  readonly color: string;
  /** Debit rows: the category, or `investment_goal` for the goals' share of investments. */
  readonly key?: string;
}

export const investmentGoalBreakdownKey = "investment_goal";
export const investmentGoalColor = "#087b49";

function fundsGoal(entry: BudgetEntry): boolean {
  return isLinkSet(entry.investmentGoalId);
}

function sortedRows(sums: Map<string, { readonly category: string; value: number; readonly color: string; readonly key?: string }>): BudgetBreakdownRow[] {
  return [...sums.values()]
    .filter((row) => row.value > 0)
    .map((row) => ({ ...row, value: roundBudgetCents(row.value) }))
    .sort((a, b) => b.value - a.value);
}

/**
 * The month's planned credits by category (completion ignored), in the
 * primary currency (an amount without a rate counts as 0), largest first.
 */
export function budgetCreditBreakdown(
  document: VoreviDocument,
  month: string,
  resolvedEntries?: ResolvedBudgetEntries,
  options: BudgetFlowOptions = {},
): BudgetBreakdownRow[] {
  const sums = new Map<string, { category: string; value: number; color: string }>();
  const add = (category: string, value: number): void => {
    const row = sums.get(category);
    if (row === undefined) sums.set(category, { category, value, color: budgetCategoryColor(category) ?? budgetFlowNodeColors.income });
    else row.value += value;
  };
  for (const { budget } of budgetsWithAccounts(document)) {
    for (const entry of budget.entries) {
      if (entry.kind !== "income") continue;
      const realEstate = realEstateEntryOccurrences(document, entry, month);
      if (realEstate !== undefined) {
        const { asset } = realEstate;
        add(entry.category, toPrimaryCurrency(document, asset.rentalIncome * realEstate.incomeOccurrences.length, asset.currency));
        continue;
      }
      const resolved = resolvedEntryOf(document, budget, entry, resolvedEntries, options);
      const count = resolvedEntryDates(resolved, month).length;
      add(resolved.category, toPrimaryCurrency(document, resolved.amount * count, resolved.currency));
    }
  }
  return sortedRows(sums);
}

/**
 * The month's planned debits by category (completion ignored), in the
 * primary currency, largest first; investments that fund a goal are their
 * own row (`investment_goal`).
 */
export function budgetDebitBreakdown(
  document: VoreviDocument,
  month: string,
  resolvedEntries?: ResolvedBudgetEntries,
  options: BudgetFlowOptions = {},
): BudgetBreakdownRow[] {
  const sums = new Map<string, { category: string; value: number; color: string; key: string }>();
  const add = (key: string, category: string, color: string, value: number): void => {
    const row = sums.get(key);
    if (row === undefined) sums.set(key, { category, value, color, key });
    else row.value += value;
  };
  for (const { budget } of budgetsWithAccounts(document)) {
    for (const entry of budget.entries) {
      const realEstate = realEstateEntryOccurrences(document, entry, month);
      if (realEstate !== undefined) {
        for (const { expense, occurrences } of realEstate.expenses) {
          add(
            expense.category,
            expense.category,
            budgetCategoryColor(expense.category) ?? budgetFlowNodeColors.expense,
            toPrimaryCurrency(document, expense.amount * occurrences.length, expense.currency),
          );
        }
        continue;
      }
      if (entry.kind !== "expense") continue;
      const resolved = resolvedEntryOf(document, budget, entry, resolvedEntries, options);
      const value = toPrimaryCurrency(document, resolved.amount * resolvedEntryDates(resolved, month).length, resolved.currency);
      if (resolved.category === "investment" && fundsGoal(entry)) add(investmentGoalBreakdownKey, "investment", investmentGoalColor, value);
      else add(resolved.category, resolved.category, budgetCategoryColor(resolved.category) ?? budgetFlowNodeColors.expense, value);
    }
  }
  return sortedRows(sums);
}

/**
 * The CSS fill of a breakdown donut: a conic gradient whose segments follow
 * the rows in order, each spanning its share of the total; undefined when the
 * total is 0 or less.
 */
export function breakdownDonutFill(rows: readonly Pick<BudgetBreakdownRow, "value" | "color">[]): string | undefined {
  const total = rows.reduce((sum, row) => sum + row.value, 0);
  if (!(total > 0)) return undefined;
  let running = 0;
  const segments = rows.map((row) => {
    const start = (running / total) * 100;
    running += row.value;
    const end = (running / total) * 100;
    return `${row.color} ${start}% ${end}%`;
  });
  return `conic-gradient(${segments.join(", ")})`;
}

// ---------------------------------------------------------------------------
// Flow graph

export type BudgetFlowNodeKind =
  | "account"
  | "income"
  | "expense"
  | "investment"
  | "investment_goal"
  | "balance_source"
  | "balance_sink"
  | "budget";

export interface BudgetFlowNode {
  readonly id: string;
  readonly kind: BudgetFlowNodeKind;
  readonly accountId?: string;
  readonly category?: string;
}

export type BudgetFlowLinkKind = "income" | "expense" | "investment" | "transfer" | "balance";

export interface BudgetFlowAmount {
  readonly currency: string;
  readonly amount: number;
}

export interface BudgetFlowLink {
  readonly id: string;
  readonly source: string;
  readonly target: string;
  /** Above 0, primary currency. */
  readonly value: number;
  readonly kind: BudgetFlowLinkKind;
  /** The amounts summed into the link, per currency before conversion. */
  readonly originalAmounts: readonly BudgetFlowAmount[];
}

export interface BudgetFlowGraph {
  readonly currency: string;
  readonly nodes: readonly BudgetFlowNode[];
  readonly links: readonly BudgetFlowLink[];
  readonly partial: boolean;
  readonly missingCurrencies: readonly string[];
  readonly hasTransferCycle: boolean;
}

export type BudgetFlowView = "global" | "summary" | "transfers";

/** Colours of nodes without a category, by kind. */
export const budgetFlowNodeColors: Readonly<Record<BudgetFlowNodeKind, string>> = Object.freeze({
  income: "#287a57",
  budget: "#246b72",
  account: "#3f7f88",
  expense: "#b85852",
  investment: "#4f7184",
  investment_goal: "#087b49",
  balance_source: "#617784",
  balance_sink: "#71958a",
});

/** Colours of links without a category, by kind. */
export const budgetFlowLinkColors: Readonly<Record<BudgetFlowLinkKind, string>> = Object.freeze({
  income: "#287a57",
  expense: "#b85852",
  investment: "#4f7184",
  transfer: "#617784",
  balance: "#82949e",
});

/** The horizontal gradient of passive income (offset in percent, colour). */
export const passiveIncomeGradientStops: readonly (readonly [number, string])[] = Object.freeze([
  [0, "#a66f16"],
  [55, "#d6a52b"],
  [100, "#f1d47a"],
] as const);

const balanceThreshold = 0.005;

interface LinkAccumulator {
  readonly id: string;
  readonly source: string;
  readonly target: string;
  readonly kind: BudgetFlowLinkKind;
  value: number;
  readonly amounts: Map<string, number>;
}

function finishLink(link: LinkAccumulator): BudgetFlowLink {
  return {
    id: link.id,
    source: link.source,
    target: link.target,
    value: roundBudgetCents(link.value),
    kind: link.kind,
    originalAmounts: [...link.amounts].map(([currency, amount]) => ({ currency, amount: roundBudgetCents(amount) })),
  };
}

function mergeInto(links: Map<string, LinkAccumulator>, id: string, source: string, target: string, kind: BudgetFlowLinkKind, value: number, amounts: readonly BudgetFlowAmount[]): void {
  let link = links.get(id);
  if (link === undefined) {
    link = { id, source, target, kind, value: 0, amounts: new Map() };
    links.set(id, link);
  }
  link.value += value;
  for (const { currency, amount } of amounts) link.amounts.set(currency, (link.amounts.get(currency) ?? 0) + amount);
}

function nodeFor(id: string): BudgetFlowNode {
  if (id.startsWith("account:")) return { id, kind: "account", accountId: id.slice("account:".length) };
  if (id.startsWith("income:")) return { id, kind: "income", category: id.slice("income:".length) };
  if (id.startsWith("expense:")) return { id, kind: "expense", category: id.slice("expense:".length) };
  if (id === "investment") return { id, kind: "investment", category: "investment" };
  if (id === "investment-goal") return { id, kind: "investment_goal" };
  if (id.endsWith("balance-source")) return { id, kind: "balance_source" };
  if (id.endsWith("balance-sink")) return { id, kind: "balance_sink" };
  return { id, kind: "budget" };
}

/**
 * The flow graph of the planned month: each entry's occurrences as links
 * between its category node and its account, transfers between accounts (not
 * with a transfer cycle), and for each account the surplus into
 * "balance-sink" or the balance used from "balance-source". Amounts without a
 * rate are dropped and their currencies listed.
 */
export function buildBudgetFlowGraph(
  document: VoreviDocument,
  month: string,
  budgetMonth: BudgetMonth,
  resolvedEntries?: ResolvedBudgetEntries,
  options: BudgetFlowOptions = {},
): BudgetFlowGraph {
  const primary = document.primaryCurrency.toUpperCase();
  const missing = new Set<string>();
  const nodes = new Map<string, BudgetFlowNode>();
  const links = new Map<string, LinkAccumulator>();
  const accounts = budgetsWithAccounts(document);
  const accountNodes = new Map<string, string>();
  for (const { budget } of accounts) {
    const id = `account:${budget.accountId}`;
    accountNodes.set(budget.accountId, id);
    if (!nodes.has(id)) nodes.set(id, nodeFor(id));
  }
  const touched = new Set<string>();

  const addFlow = (id: string, source: string, target: string, amount: number, currency: string, kind: BudgetFlowLinkKind): void => {
    if (!Number.isFinite(amount) || amount <= 0) return;
    const converted = convertAmount(amount, currency, primary, document.exchangeRates);
    if (converted.status === "unavailable") {
      missing.add(converted.pair.from);
      return;
    }
    for (const node of [source, target]) {
      if (!nodes.has(node)) nodes.set(node, nodeFor(node));
      touched.add(node);
    }
    mergeInto(links, id, source, target, kind, converted.value, [{ currency: converted.pair.from, amount }]);
  };

  for (const { budget } of accounts) {
    const accountNode = accountNodes.get(budget.accountId) as string;
    for (const entry of budget.entries) {
      const realEstate = realEstateEntryOccurrences(document, entry, month);
      if (realEstate !== undefined) {
        const { asset } = realEstate;
        if (realEstate.incomeOccurrences.length > 0) {
          const incomeNode = `income:${entry.category}`;
          addFlow(`${incomeNode}:${budget.accountId}`, incomeNode, accountNode, asset.rentalIncome * realEstate.incomeOccurrences.length, asset.currency, "income");
        }
        for (const { expense, occurrences } of realEstate.expenses) {
          const investment = entry.category === "investment";
          const targetNode = investment ? "investment" : `expense:${expense.category}`;
          addFlow(`${targetNode}:${budget.accountId}`, accountNode, targetNode, expense.amount * occurrences.length, expense.currency, investment ? "investment" : "expense");
        }
        continue;
      }
      const resolved = resolvedEntryOf(document, budget, entry, resolvedEntries, options);
      const count = resolvedEntryDates(resolved, month).length;
      if (count === 0) continue;
      const amount = resolved.amount * count;
      if (entry.kind === "income") {
        const incomeNode = `income:${resolved.category}`;
        addFlow(`${incomeNode}:${budget.accountId}`, incomeNode, accountNode, amount, resolved.currency, "income");
        continue;
      }
      const investment = resolved.category === "investment";
      const targetNode = investment ? (fundsGoal(entry) ? "investment-goal" : "investment") : `expense:${resolved.category}`;
      addFlow(`${targetNode}:${budget.accountId}`, accountNode, targetNode, amount, resolved.currency, investment ? "investment" : "expense");
    }
  }

  if (!budgetMonth.hasTransferCycle) {
    for (const budget of document.budgets ?? []) {
      const targetNode = accountNodes.get(budget.accountId);
      if (targetNode === undefined) continue;
      for (const transfer of budget.incomingTransfers) {
        const sourceNode = accountNodes.get(transfer.sourceAccountId);
        if (sourceNode === undefined) continue;
        const sourceAccount = accounts.find((item) => item.budget.accountId === transfer.sourceAccountId)?.account;
        const amount = budgetAccountMonthOf(budgetMonth, transfer.sourceAccountId)?.transferAmounts.get(transfer.id) ?? 0;
        addFlow(`transfer:${budget.id}:${transfer.id}`, sourceNode, targetNode, amount, sourceAccount?.currency ?? primary, "transfer");
      }
    }
  }

  const balanceLinks: LinkAccumulator[] = [];
  for (const accountNode of accountNodes.values()) {
    let into = 0;
    let out = 0;
    for (const link of links.values()) {
      if (link.target === accountNode) into += link.value;
      if (link.source === accountNode) out += link.value;
    }
    if (into === 0 && out === 0) continue;
    const difference = into - out;
    if (Math.abs(difference) < balanceThreshold) continue;
    const accountId = accountNode.slice("account:".length);
    const sink = difference > 0;
    const shared = sink ? "balance-sink" : "balance-source";
    if (!nodes.has(shared)) nodes.set(shared, nodeFor(shared));
    touched.add(shared);
    const value = Math.abs(difference);
    balanceLinks.push({
      id: `${shared}:${accountId}`,
      source: sink ? accountNode : shared,
      target: sink ? shared : accountNode,
      kind: "balance",
      value,
      amounts: new Map([[primary, value]]),
    });
  }
  for (const link of balanceLinks) links.set(link.id, link);

  const missingCurrencies = sortedTexts(missing);
  return {
    currency: primary,
    nodes: [...nodes.values()].filter((node) => touched.has(node.id)),
    links: [...links.values()].map(finishLink),
    partial: missingCurrencies.length > 0 || budgetMonth.hasTransferCycle,
    missingCurrencies,
    hasTransferCycle: budgetMonth.hasTransferCycle,
  };
}

function sumsByNode(links: readonly { readonly source: string; readonly target: string; readonly value: number }[], node: string): number {
  let difference = 0;
  for (const link of links) {
    if (link.target === node) difference += link.value;
    if (link.source === node) difference -= link.value;
  }
  return difference;
}

/**
 * One view of a flow graph: `global` (income -> the household budget -> uses,
 * with the month's surplus or the balance used), `transfers` (only the
 * transfers) or `summary` (each account balanced without its transfers).
 */
export function projectBudgetFlowView(graph: BudgetFlowGraph, view: BudgetFlowView | string): BudgetFlowGraph {
  const nodeOrder = graph.nodes;

  if (view === "transfers") {
    const links = graph.links.filter((link) => link.kind === "transfer");
    const used = new Set(links.flatMap((link) => [link.source, link.target]));
    return { ...graph, nodes: nodeOrder.filter((node) => used.has(node.id)), links };
  }

  const kept = graph.links.filter((link) => link.kind !== "transfer" && link.kind !== "balance");

  if (view === "global") {
    const budgetNode: BudgetFlowNode = { id: "global-budget", kind: "budget" };
    const incomeSources = new Set(kept.filter((link) => link.kind === "income").map((link) => link.source));
    const useTargets = new Set(kept.filter((link) => link.kind !== "income").map((link) => link.target));
    const merged = new Map<string, LinkAccumulator>();
    for (const link of kept) {
      if (link.kind === "income") mergeInto(merged, `global-income:${link.source}`, link.source, budgetNode.id, link.kind, link.value, link.originalAmounts);
    }
    for (const link of kept) {
      if (link.kind !== "income") mergeInto(merged, `global-use:${link.target}`, budgetNode.id, link.target, link.kind, link.value, link.originalAmounts);
    }
    const links = [...merged.values()].map(finishLink);
    const nodes: BudgetFlowNode[] = [
      ...nodeOrder.filter((node) => incomeSources.has(node.id)),
      budgetNode,
      ...nodeOrder.filter((node) => useTargets.has(node.id)),
    ];
    const difference = sumsByNode(links, budgetNode.id);
    if (Math.abs(difference) >= balanceThreshold) {
      const value = roundBudgetCents(Math.abs(difference));
      const originalAmounts = [{ currency: graph.currency, amount: value }];
      if (difference < 0) {
        nodes.unshift({ id: "global-balance-source", kind: "balance_source" });
        links.unshift({ id: "global-balance-source-link", source: "global-balance-source", target: budgetNode.id, value, kind: "balance", originalAmounts });
      } else {
        nodes.push({ id: "global-balance-sink", kind: "balance_sink" });
        links.push({ id: "global-balance-sink-link", source: budgetNode.id, target: "global-balance-sink", value, kind: "balance", originalAmounts });
      }
    }
    return { ...graph, nodes, links };
  }

  const used = new Set(kept.flatMap((link) => [link.source, link.target]));
  const nodes = nodeOrder.filter((node) => used.has(node.id));
  const links = [...kept];
  let sourceAdded = false;
  let sinkAdded = false;
  for (const node of nodes.filter((item) => item.kind === "account")) {
    const difference = sumsByNode(kept, node.id);
    if (Math.abs(difference) < balanceThreshold) continue;
    const accountId = node.accountId ?? node.id.slice("account:".length);
    const value = roundBudgetCents(Math.abs(difference));
    const originalAmounts = [{ currency: graph.currency, amount: value }];
    if (difference < 0) {
      sourceAdded = true;
      links.push({ id: `summary-balance-source:${accountId}`, source: "summary-balance-source", target: node.id, value, kind: "balance", originalAmounts });
    } else {
      sinkAdded = true;
      links.push({ id: `summary-balance-sink:${accountId}`, source: node.id, target: "summary-balance-sink", value, kind: "balance", originalAmounts });
    }
  }
  if (sourceAdded) nodes.push({ id: "summary-balance-source", kind: "balance_source" });
  if (sinkAdded) nodes.push({ id: "summary-balance-sink", kind: "balance_sink" });
  return { ...graph, nodes, links };
}

// ---------------------------------------------------------------------------
// Diagram colours and size

/** The category of passive income, drawn with the gradient. */
export function isPassiveIncomeFlowNode(node: BudgetFlowNode | undefined): boolean {
  return node?.kind === "income" && node.category === "passive_income";
}

/** A node's fill: its category's colour, else its kind's. */
export function budgetFlowNodeColor(node: BudgetFlowNode): string {
  return (node.category !== undefined ? budgetCategoryColor(node.category) : undefined) ?? budgetFlowNodeColors[node.kind];
}

/**
 * A link's stroke: #087b49 into the goals node; else the category of its
 * source node for income links and of its target node for the others; else
 * its kind's colour.
 */
export function budgetFlowLinkColor(link: BudgetFlowLink, nodesById: ReadonlyMap<string, BudgetFlowNode>): string {
  const target = nodesById.get(link.target);
  if (target?.kind === "investment_goal") return investmentGoalColor;
  const end = link.kind === "income" ? nodesById.get(link.source) : target;
  const category = end?.category !== undefined ? budgetCategoryColor(end.category) : undefined;
  return category ?? budgetFlowLinkColors[link.kind];
}

/** Height of the diagram: 48 per node, between 420 and 820. */
export function budgetFlowDiagramHeight(nodeCount: number): number {
  return Math.max(420, Math.min(820, nodeCount * 48));
}
