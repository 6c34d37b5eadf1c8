// The goal flows that cross pages: the dialog slots of the goals page, the
// highlighted goal, and the requests the goals page sends to the budget page
// (a goal request opens the budget's goal-entry dialog for a goal; an entry
// focus request shows one budget entry). Each request carries a `requestId`
// (the current time in milliseconds) and is acted on once per id.
//
// The budget page reads the requests with `useBudgetGoalRequests()` and,
// when its goal-entry dialog closes, calls `showInvestmentGoal`; the edit
// action of a goal-linked entry calls `openInvestmentGoalDialog(..., "budget")`.

import { useSyncExternalStore } from "react";
import type { InvestmentGoal } from "../../document/types";

/** Dialog slots of the wiring table. */
export const goalSlots = Object.freeze({
  dialog: "investment-goal",
  deleteConfirmation: "investment-goal-delete",
  budgetPrompt: "investment-goal-budget-prompt",
});

export const goalsPageId = "objectives";
export const goalsSectionId = "investment-goals";
export const highlightDurationMs = 2600;

export type GoalDialogMode = "default" | "budget";

/** Parameters of the goal dialog slot. */
export interface GoalDialogRequest {
  readonly goal: InvestmentGoal;
  readonly mode: GoalDialogMode;
}

export interface BudgetGoalRequest {
  readonly budgetId: string;
  readonly goalId: string;
  readonly requestId: number;
}

export interface BudgetEntryFocusRequest {
  readonly budgetId: string;
  readonly accountId: string;
  readonly entryId: string;
  readonly requestId: number;
}

interface GoalChannelState {
  readonly highlightedGoalId: string | undefined;
  readonly goalRequest: BudgetGoalRequest | undefined;
  readonly entryFocusRequest: BudgetEntryFocusRequest | undefined;
}

/** The workspace parts these flows need (a subset of `WorkspaceApi`). */
export interface GoalWorkspace {
  readonly openDialog: (slot: string, params?: unknown) => void;
  readonly showPage: (page: string, section?: string) => void;
}

export interface GoalChannelSeams {
  readonly now: () => number;
  readonly afterTwoFrames: (run: () => void) => void;
  readonly after: (ms: number, run: () => void) => void;
  readonly scrollToGoal: (goalId: string) => void;
}

const defaultSeams: GoalChannelSeams = {
  now: () => Date.now(),
  afterTwoFrames: (run) => requestAnimationFrame(() => requestAnimationFrame(run)),
  after: (ms, run) => void setTimeout(run, ms),
  scrollToGoal: (goalId) => {
    const element = document.getElementById(`investment-goal-${goalId}`);
    element?.scrollIntoView?.({ behavior: "smooth", block: "center" });
  },
};

/** The shared state of the goal flows; one per window. */
export function createGoalChannel(seams: GoalChannelSeams = defaultSeams) {
  let state: GoalChannelState = { highlightedGoalId: undefined, goalRequest: undefined, entryFocusRequest: undefined };
  const listeners = new Set<() => void>();
  const set = (patch: Partial<GoalChannelState>) => {
    state = { ...state, ...patch };
    for (const listener of listeners) listener();
  };
  return {
    subscribe: (listener: () => void) => {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    getState: () => state,
    /** Switches to the goals list, highlights the goal, scrolls it to the centre and clears the highlight after 2,600 ms. */
    showInvestmentGoal(workspace: GoalWorkspace, goalId: string): void {
      workspace.showPage(goalsPageId, goalsSectionId);
      set({ highlightedGoalId: goalId });
      seams.afterTwoFrames(() => seams.scrollToGoal(goalId));
      seams.after(highlightDurationMs, () => {
        if (state.highlightedGoalId === goalId) set({ highlightedGoalId: undefined });
      });
    },
    requestGoalEntry(workspace: GoalWorkspace, budgetId: string, goalId: string): void {
      set({ goalRequest: { budgetId, goalId, requestId: seams.now() } });
      workspace.showPage("budget");
    },
    requestEntryFocus(workspace: GoalWorkspace, entry: { readonly budgetId: string; readonly accountId: string; readonly entryId: string }): void {
      set({ entryFocusRequest: { ...entry, requestId: seams.now() } });
      workspace.showPage("budget", `budget-account-${entry.accountId}`);
    },
    /** Undo clears the pending goal request. */
    clearGoalRequest(): void {
      if (state.goalRequest !== undefined) set({ goalRequest: undefined });
    },
  };
}

export type GoalChannel = ReturnType<typeof createGoalChannel>;

export const goalChannel: GoalChannel = createGoalChannel();

export function useGoalChannel(channel: GoalChannel = goalChannel): GoalChannelState {
  return useSyncExternalStore(channel.subscribe, channel.getState);
}

/** The budget page's view of the requests sent to it. */
export function useBudgetGoalRequests(): Pick<GoalChannelState, "goalRequest" | "entryFocusRequest"> {
  return useGoalChannel();
}

export function showInvestmentGoal(workspace: GoalWorkspace, goalId: string): void {
  goalChannel.showInvestmentGoal(workspace, goalId);
}

export function openInvestmentGoalDialog(workspace: GoalWorkspace, goal: InvestmentGoal, mode: GoalDialogMode = "default"): void {
  workspace.openDialog(goalSlots.dialog, { goal, mode } satisfies GoalDialogRequest);
}
