// The goal flows that cross pages: the dialog slots of the goals page, the
// highlighted goal, and the requests the goals page sends to the budget page
// through its request channel (a goal request opens the budget's goal-entry
// dialog for a goal; an entry focus request shows one budget entry).
//
// When the budget's goal-entry dialog closes, the budget page calls
// `showInvestmentGoal`; the edit action of a goal-linked entry calls
// `openInvestmentGoalDialog(..., "budget")`.

import { useSyncExternalStore } from "react";
import type { InvestmentGoal } from "../../document/types";
import { requestBudgetEntryFocus, requestBudgetGoalEntry } from "../budget/budgetRequests";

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

interface GoalChannelState {
  readonly highlightedGoalId: string | undefined;
}

/** The workspace parts these flows need (a subset of `WorkspaceApi`). */
export interface GoalWorkspace {
  readonly openDialog: (slot: string, params?: unknown) => void;
  readonly showPage: (page: string, section?: string) => void;
}

export interface GoalChannelSeams {
  readonly afterTwoFrames: (run: () => void) => void;
  readonly after: (ms: number, run: () => void) => void;
  readonly scrollToGoal: (goalId: string) => void;
}

const defaultSeams: GoalChannelSeams = {
  afterTwoFrames: (run) => requestAnimationFrame(() => requestAnimationFrame(run)),
  after: (ms, run) => void setTimeout(run, ms),
  scrollToGoal: (goalId) => {
    const element = document.getElementById(`investment-goal-${goalId}`);
    element?.scrollIntoView?.({ behavior: "smooth", block: "center" });
  },
};

/** The shared state of the goal flows; one per window. */
export function createGoalChannel(seams: GoalChannelSeams = defaultSeams) {
  let state: GoalChannelState = { highlightedGoalId: undefined };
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
  };
}

export type GoalChannel = ReturnType<typeof createGoalChannel>;

export const goalChannel: GoalChannel = createGoalChannel();

export function useGoalChannel(channel: GoalChannel = goalChannel): GoalChannelState {
  return useSyncExternalStore(channel.subscribe, channel.getState);
}

export function showInvestmentGoal(workspace: GoalWorkspace, goalId: string): void {
  goalChannel.showInvestmentGoal(workspace, goalId);
}

export function openInvestmentGoalDialog(workspace: GoalWorkspace, goal: InvestmentGoal, mode: GoalDialogMode = "default"): void {
  workspace.openDialog(goalSlots.dialog, { goal, mode } satisfies GoalDialogRequest);
}

/** "Add to Budget": the budget page opens its goal-entry dialog for the goal. */
export function requestGoalEntry(workspace: GoalWorkspace, budgetId: string, goalId: string): void {
  requestBudgetGoalEntry(budgetId, goalId);
  workspace.showPage("budget");
}

/** "View in Budget": the budget page shows, focuses and highlights the goal's entry. */
export function requestEntryFocus(workspace: GoalWorkspace, entry: { readonly budgetId: string; readonly accountId: string; readonly entryId: string }): void {
  requestBudgetEntryFocus(entry.budgetId, entry.accountId, entry.entryId);
  workspace.showPage("budget", `budget-account-${entry.accountId}`);
}
