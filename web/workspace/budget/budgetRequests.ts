// What the workspace and other pages ask of the budget page, and what the
// page reports back: requests (expand an account, open the goal-entry dialog
// for a goal, focus an entry), each with a `requestId` so that a repeated
// request is seen as new; the month the portfolio checks follow; the checks
// the page asks to show; and the visibility of its optional sections.

export interface BudgetRequests {
  /** `scroll` false: expand only (the navigation scrolls to the section itself). */
  readonly expandAccount?: { readonly accountId: string; readonly requestId: number; readonly scroll?: boolean };
  readonly investmentGoal?: { readonly budgetId: string; readonly goalId: string; readonly requestId: number };
  readonly focusEntry?: { readonly budgetId: string; readonly accountId: string; readonly entryId: string; readonly requestId: number };
  /** The month the budget shows; undefined while the page was not shown in this document session. */
  readonly checksMonth?: string;
  readonly showChecks?: { readonly accountId?: string; readonly kind: "currency" | "transfer-cycle"; readonly requestId: number };
  readonly investmentSummaryVisible: boolean;
  readonly flowDiagramVisible: boolean;
}

let state: BudgetRequests = { investmentSummaryVisible: false, flowDiagramVisible: false };
const listeners = new Set<() => void>();

export const budgetRequests = {
  get: (): BudgetRequests => state,
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
  update(change: Partial<BudgetRequests>): void {
    const next = { ...state, ...change };
    if (Object.keys(change).every((key) => (state as unknown as Record<string, unknown>)[key] === (next as unknown as Record<string, unknown>)[key])) return;
    state = next;
    for (const listener of [...listeners]) listener();
  },
  /** Forgets the month and requests of the previous document. */
  reset(): void {
    state = { investmentSummaryVisible: false, flowDiagramVisible: false };
    for (const listener of [...listeners]) listener();
  },
};

/** Asks the budget page to expand an account (and show it). */
export function requestBudgetAccount(accountId: string, scroll = true): void {
  budgetRequests.update({ expandAccount: { accountId, requestId: Date.now(), ...(scroll ? {} : { scroll: false }) } });
}

/** Asks the budget page to open its goal-entry dialog for a goal in a budget. */
export function requestBudgetGoalEntry(budgetId: string, goalId: string): void {
  budgetRequests.update({ investmentGoal: { budgetId, goalId, requestId: Date.now() } });
}

/** Asks the budget page to show, focus and highlight one entry. */
export function requestBudgetEntryFocus(budgetId: string, accountId: string, entryId: string): void {
  budgetRequests.update({ focusEntry: { budgetId, accountId, entryId, requestId: Date.now() } });
}
