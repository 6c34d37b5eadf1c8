// Surplus transfers between budgeted accounts: the transfer graph, its
// cycles, and the amounts of one month found together in topological order
// and repeated until no amount moves any more.

import { convertAmount } from "../document";
import type { Budget, BudgetTransfer, ExchangeRateMap, SavingsAccountAsset } from "../document";
import { budgetMonthlyFactor, firstDayOfMonth, isEntryActiveInMonth, transferOccurrencesInMonth } from "./calendar";
import { compareText, ownEntry } from "./textMap";

// ---------------------------------------------------------------------------
// Graph and cycles

interface TransferEdge {
  readonly source: string;
  readonly target: string;
  readonly budget: Budget;
  readonly transfer: BudgetTransfer;
}

function transferEdges(budgets: readonly Budget[]): TransferEdge[] {
  const edges: TransferEdge[] = [];
  for (const budget of budgets) {
    for (const transfer of budget.incomingTransfers ?? []) {
      edges.push({ source: transfer.sourceAccountId, target: budget.accountId, budget, transfer });
    }
  }
  return edges;
}

function adjacency(edges: readonly TransferEdge[]): Map<string, string[]> {
  const next = new Map<string, string[]>();
  for (const edge of edges) {
    const list = next.get(edge.source);
    if (list === undefined) next.set(edge.source, [edge.target]);
    else list.push(edge.target);
  }
  return next;
}

/**
 * The cycles of the transfer graph (source account -> budgeted account):
 * strongly connected groups of two or more accounts, or one account sending
 * to itself. Each cycle's ids are sorted as text; the list is sorted by the
 * ids of each cycle joined with ":".
 */
export function findTransferCycles(budgets: readonly Budget[]): string[][] {
  const edges = transferEdges(budgets);
  const next = adjacency(edges);
  const selfLoops = new Set(edges.filter((edge) => edge.source === edge.target).map((edge) => edge.source));

  // Tarjan's algorithm, iterative so that long chains cannot exhaust the stack.
  const order = new Map<string, number>();
  const lowLink = new Map<string, number>();
  const onStack = new Set<string>();
  const stack: string[] = [];
  const cycles: string[][] = [];
  let counter = 0;

  const visit = (root: string): void => {
    const frames: { node: string; index: number }[] = [{ node: root, index: 0 }];
    order.set(root, counter);
    lowLink.set(root, counter);
    counter += 1;
    stack.push(root);
    onStack.add(root);
    while (frames.length > 0) {
      const frame = frames[frames.length - 1];
      const successors = next.get(frame.node) ?? [];
      if (frame.index < successors.length) {
        const successor = successors[frame.index];
        frame.index += 1;
        if (!order.has(successor)) {
          order.set(successor, counter);
          lowLink.set(successor, counter);
          counter += 1;
          stack.push(successor);
          onStack.add(successor);
          frames.push({ node: successor, index: 0 });
        } else if (onStack.has(successor)) {
          lowLink.set(frame.node, Math.min(lowLink.get(frame.node) as number, order.get(successor) as number));
        }
        continue;
      }
      frames.pop();
      if (frames.length > 0) {
        const parent = frames[frames.length - 1].node;
        lowLink.set(parent, Math.min(lowLink.get(parent) as number, lowLink.get(frame.node) as number));
      }
      if (lowLink.get(frame.node) === order.get(frame.node)) {
        const component: string[] = [];
        let member: string;
        do {
          member = stack.pop() as string;
          onStack.delete(member);
          component.push(member);
        } while (member !== frame.node);
        if (component.length > 1 || selfLoops.has(frame.node)) cycles.push(component.sort(compareText));
      }
    }
  };

  for (const budget of budgets) if (!order.has(budget.accountId)) visit(budget.accountId);
  return cycles.sort((a, b) => compareText(a.join(":"), b.join(":")));
}

export function hasTransferCycle(budgets: readonly Budget[]): boolean {
  return findTransferCycles(budgets).length > 0;
}

/**
 * Whether a transfer from `sourceAccountId` into the budget of
 * `targetAccountId` may be added: the source is given and differs from the
 * target, the target has a budget, and the graph stays free of cycles.
 */
export function canAddTransfer(budgets: readonly Budget[], sourceAccountId: string, targetAccountId: string): boolean {
  if (!sourceAccountId || sourceAccountId === targetAccountId) return false;
  const targetIndex = budgets.findIndex((budget) => budget.accountId === targetAccountId);
  if (targetIndex < 0) return false;
  const probe: BudgetTransfer = {
    id: "",
    sourceAccountId,
    mode: "fixed",
    amount: 0,
    frequency: "monthly",
    nextOccurrence: "",
    completedOccurrences: [],
    excludedOccurrences: [],
    completedOccurrenceAmounts: {},
  };
  const extended = budgets.map((budget, index) =>
    index === targetIndex ? { ...budget, incomingTransfers: [...budget.incomingTransfers, probe] } : budget,
  );
  return !hasTransferCycle(extended);
}

// ---------------------------------------------------------------------------
// Amounts

/** Running totals of one account that the transfer computation reads and moves (account currency). */
export interface TransferAccountTotals {
  externalIncome: number;
  expenses: number;
  transferIn: number;
  transferOut: number;
  /** Currencies that could not be converted; the computation adds to it. */
  readonly missingCurrencies: Set<string>;
}

export type TransferAmountMode = "month" | "average";

const tolerance = 1e-6;

function insertSorted(queue: string[], value: string): void {
  let low = 0;
  let high = queue.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (compareText(queue[middle], value) <= 0) low = middle + 1;
    else high = middle;
  }
  queue.splice(low, 0, value);
}

/** Edges in topological order: Kahn's algorithm with a queue kept sorted as text. */
function orderedEdges(budgets: readonly Budget[], edges: readonly TransferEdge[]): TransferEdge[] {
  const inDegree = new Map<string, number>();
  const outgoing = new Map<string, TransferEdge[]>();
  for (const budget of budgets) inDegree.set(budget.accountId, 0);
  for (const edge of edges) {
    if (!inDegree.has(edge.source)) inDegree.set(edge.source, 0);
    const list = outgoing.get(edge.source);
    if (list === undefined) outgoing.set(edge.source, [edge]);
    else list.push(edge);
  }
  for (const edge of edges) inDegree.set(edge.target, (inDegree.get(edge.target) ?? 0) + 1);
  const queue = [...inDegree].filter(([, degree]) => degree === 0).map(([account]) => account).sort(compareText);
  const ordered: TransferEdge[] = [];
  while (queue.length > 0) {
    const account = queue.shift() as string;
    for (const edge of outgoing.get(account) ?? []) {
      ordered.push(edge);
      const degree = (inDegree.get(edge.target) as number) - 1;
      inDegree.set(edge.target, degree);
      if (degree === 0) insertSorted(queue, edge.target);
    }
  }
  return ordered;
}

interface EdgeState {
  readonly edge: TransferEdge;
  source: number;
  target: number;
  /** Missing currencies found for this edge in the latest pass: [account id, currency]. */
  missing: [string, string][];
}

/**
 * Adds the month's (mode `month`) or the monthly-average (mode `average`)
 * transfer amounts to the accounts' totals; call it only when the graph has
 * no cycle. In mode `month`, `transferAmountsOut` receives each transfer's
 * amount on each side (account id -> transfer id -> amount in that account's
 * currency).
 */
export function computeTransferAmounts(
  budgets: readonly Budget[],
  totalsByAccount: ReadonlyMap<string, TransferAccountTotals>,
  accountsById: ReadonlyMap<string, SavingsAccountAsset>,
  rates: ExchangeRateMap,
  month: string,
  mode: TransferAmountMode,
  excludeCompletedOccurrences: boolean,
  transferAmountsOut?: Map<string, Map<string, number>>,
): void {
  const minimumByAccount = new Map<string, number>();
  for (const budget of budgets) if (!minimumByAccount.has(budget.accountId)) minimumByAccount.set(budget.accountId, budget.minimumBalance);

  const edges = orderedEdges(budgets, transferEdges(budgets));
  const states: EdgeState[] = edges
    .filter((edge) => totalsByAccount.has(edge.source) && totalsByAccount.has(edge.target) && accountsById.has(edge.source) && accountsById.has(edge.target))
    .map((edge) => ({ edge, source: 0, target: 0, missing: [] }));

  // What each edge's occurrences are does not change between passes.
  const prepared = states.map((state) => {
    const transfer = state.edge.transfer;
    const completed = new Set(transfer.completedOccurrences ?? []);
    let occurrences = transferOccurrencesInMonth(transfer, month);
    if (excludeCompletedOccurrences) occurrences = occurrences.filter((date) => !completed.has(date));
    let snapshotSource = 0;
    let snapshotTarget = 0;
    let computed = occurrences.length;
    if (mode === "month" && !excludeCompletedOccurrences) {
      computed = 0;
      for (const date of occurrences) {
        const snapshot = completed.has(date) ? ownEntry(transfer.completedOccurrenceAmounts, date) : undefined;
        if (snapshot === undefined) computed += 1;
        else {
          snapshotSource += snapshot.sourceAmount;
          snapshotTarget += snapshot.targetAmount;
        }
      }
    }
    const frequency = transfer.frequency || "monthly";
    const active = isEntryActiveInMonth(
      { frequency, nextOccurrence: transfer.nextOccurrence || firstDayOfMonth(month), lastOccurrence: transfer.lastOccurrence },
      month,
    );
    const fixedAmount =
      mode === "average" ? (active ? transfer.amount * budgetMonthlyFactor(frequency) : 0) : transfer.amount * computed;
    const variableApplies = mode === "average" ? frequency === "monthly" && active : computed > 0;
    return { snapshotSource, snapshotTarget, fixedAmount, variableApplies };
  });

  const passes = states.length + 1;
  for (let pass = 0; pass < passes; pass += 1) {
    let moved = false;
    states.forEach((state, position) => {
      const { edge } = state;
      const { snapshotSource, snapshotTarget, fixedAmount, variableApplies } = prepared[position];
      const sourceTotals = totalsByAccount.get(edge.source) as TransferAccountTotals;
      const targetTotals = totalsByAccount.get(edge.target) as TransferAccountTotals;
      const sourceAccount = accountsById.get(edge.source) as SavingsAccountAsset;
      const targetAccount = accountsById.get(edge.target) as SavingsAccountAsset;
      const missing: [string, string][] = [];

      let wanted = snapshotSource;
      const transferMode = edge.transfer.mode;
      if (transferMode === "fixed") {
        wanted = snapshotSource + fixedAmount;
      } else if (transferMode === "guarantee_minimum" && variableApplies) {
        const targetBefore =
          targetAccount.balance +
          targetTotals.externalIncome +
          (targetTotals.transferIn - state.target) -
          targetTotals.expenses -
          targetTotals.transferOut;
        const shortfall = Math.max(0, Math.max(0, minimumByAccount.get(edge.target) ?? 0) - targetBefore);
        const converted = convertAmount(shortfall, targetAccount.currency, sourceAccount.currency, rates);
        if (converted.status === "available") wanted = snapshotSource + Math.max(0, converted.value - snapshotSource);
        else if (shortfall > 0) missing.push([edge.target, converted.pair.to]);
      } else if (transferMode !== "guarantee_minimum" && variableApplies) {
        // `full_balance` (the normaliser turns any other stored mode into it)
        const surplus = Math.max(
          0,
          sourceAccount.balance +
            sourceTotals.externalIncome +
            sourceTotals.transferIn -
            sourceTotals.expenses -
            (sourceTotals.transferOut - state.source) -
            Math.max(0, minimumByAccount.get(edge.source) ?? 0),
        );
        wanted = snapshotSource + Math.max(0, surplus - snapshotSource);
      }

      const part = Math.max(0, wanted - snapshotSource);
      const convertedPart = convertAmount(part, sourceAccount.currency, targetAccount.currency, rates);
      let nextSource: number;
      let nextTarget: number;
      if (convertedPart.status === "unavailable" && part !== 0) {
        nextSource = snapshotSource;
        nextTarget = snapshotTarget;
        missing.push([edge.source, convertedPart.pair.to], [edge.target, convertedPart.pair.from]);
      } else {
        nextSource = wanted;
        nextTarget = snapshotTarget + (convertedPart.status === "available" ? convertedPart.value : 0);
      }

      sourceTotals.transferOut += nextSource - state.source;
      targetTotals.transferIn += nextTarget - state.target;
      if (Math.abs(nextSource - state.source) > tolerance || Math.abs(nextTarget - state.target) > tolerance) moved = true;
      state.source = nextSource;
      state.target = nextTarget;
      state.missing = missing;
    });
    if (!moved) break;
  }

  for (const state of states) {
    for (const [account, currency] of state.missing) totalsByAccount.get(account)?.missingCurrencies.add(currency);
  }

  if (transferAmountsOut !== undefined) {
    const put = (account: string, id: string, amount: number): void => {
      let map = transferAmountsOut.get(account);
      if (map === undefined) {
        map = new Map();
        transferAmountsOut.set(account, map);
      }
      map.set(id, amount);
    };
    for (const state of states) {
      put(state.edge.source, state.edge.transfer.id, state.source);
      put(state.edge.target, state.edge.transfer.id, state.target);
    }
  }
}
