// Everything the budget page derives from the document and the shown month,
// computed once per (document, month): the projected balances, the resolved
// entries, the full and pending months, the flow graph, the donuts, the
// investment capacity and debits, and the transfer summary.

import {
  budgetCreditBreakdown,
  budgetDebitBreakdown,
  buildBudgetFlowGraph,
  type BudgetBreakdownRow,
  type BudgetFlowGraph,
} from "../../budget/flows";
import type { BudgetGoalPlanner } from "../../budget/goals";
import { budgetTransferSummaryRows, type TransferSummaryRow } from "../../budget/ledger";
import { resolveAllBudgetEntries, type ResolvedBudgetEntries } from "../../budget/links";
import { computeBudgetMonth, type BudgetMonth } from "../../budget/month";
import {
  budgetInvestmentDebits,
  investmentCapacityOfMonth,
  projectAccountBalances,
  type AccountBalanceProjection,
  type BudgetInvestmentDebit,
  type InvestmentCapacity,
} from "../../budget/projection";
import type { VoreviDocument } from "../../document/types";

export interface BudgetPageData {
  readonly month: string;
  readonly currentMonth: string;
  readonly future: boolean;
  readonly projected: ReadonlyMap<string, AccountBalanceProjection>;
  /** The document with projected balances in a future month, else the document itself. */
  readonly effective: VoreviDocument;
  readonly resolved: ResolvedBudgetEntries;
  readonly fullMonth: BudgetMonth;
  readonly pendingMonth: BudgetMonth;
  readonly graph: BudgetFlowGraph;
  readonly credits: readonly BudgetBreakdownRow[];
  readonly debits: readonly BudgetBreakdownRow[];
  readonly capacity: InvestmentCapacity;
  readonly investmentDebits: readonly BudgetInvestmentDebit[];
  readonly transferRows: readonly TransferSummaryRow[];
}

function withProjectedBalances(document: VoreviDocument, projected: ReadonlyMap<string, AccountBalanceProjection>): VoreviDocument {
  let changed = false;
  const savingsAccountAssets = document.savingsAccountAssets.map((account) => {
    const projection = projected.get(account.id);
    if (projection === undefined || projection.balance === account.balance) return account;
    changed = true;
    return { ...account, balance: projection.balance };
  });
  return changed ? { ...document, savingsAccountAssets } : document;
}

export function computeBudgetPageData(document: VoreviDocument, month: string, currentMonth: string, goalPlanner?: BudgetGoalPlanner): BudgetPageData {
  const options = { goalPlanner };
  const future = month > currentMonth;
  const projected = projectAccountBalances(document, month, currentMonth, options);
  const effective = future ? withProjectedBalances(document, projected) : document;
  const resolved = resolveAllBudgetEntries(effective, options);
  const ownResolved = effective === document ? resolved : resolveAllBudgetEntries(document, options);
  const fullMonth = computeBudgetMonth(effective, month, { resolvedEntries: resolved, goalPlanner });
  const pendingMonth = computeBudgetMonth(effective, month, { resolvedEntries: resolved, goalPlanner, excludeCompletedOccurrences: true });
  return {
    month,
    currentMonth,
    future,
    projected,
    effective,
    resolved,
    fullMonth,
    pendingMonth,
    graph: buildBudgetFlowGraph(effective, month, fullMonth, resolved, options),
    credits: budgetCreditBreakdown(document, month, ownResolved, options),
    debits: budgetDebitBreakdown(document, month, ownResolved, options),
    capacity: investmentCapacityOfMonth(effective, projected, pendingMonth),
    investmentDebits: budgetInvestmentDebits(document, month, ownResolved, options),
    transferRows: budgetTransferSummaryRows(effective, month, fullMonth, pendingMonth),
  };
}
