// The document changes of the goals page (each is one undoable
// `updateDocument` step) and the pure figures of its overview.

import { reorderById, type InvestmentGoalsSummary } from "../../analysis/goals";
import type { InvestmentCapacitySummary } from "../../budget/projection";
import type { InvestmentGoal, VoreviDocument } from "../../document/types";

/** Replaces the goal that has the same id, or appends it at the end. */
export function withSavedGoal(document: VoreviDocument, goal: InvestmentGoal): VoreviDocument {
  const goals = document.investmentGoals ?? [];
  const index = goals.findIndex((entry) => entry.id === goal.id);
  const next = index < 0 ? [...goals, goal] : goals.map((entry, at) => (at === index ? goal : entry));
  return { ...document, investmentGoals: next };
}

/** Pause or resume: `state` moves between active and paused. */
export function withToggledGoalState(document: VoreviDocument, goalId: string): VoreviDocument {
  const goals = document.investmentGoals ?? [];
  if (!goals.some((goal) => goal.id === goalId)) return document;
  return {
    ...document,
    investmentGoals: goals.map((goal) => (goal.id === goalId ? { ...goal, state: goal.state === "paused" ? "active" : "paused" } : goal)),
  };
}

/** Removes the goal and, in the same change, every budget entry linked to it. */
export function withoutGoal(document: VoreviDocument, goalId: string): VoreviDocument {
  const goals = document.investmentGoals ?? [];
  if (!goals.some((goal) => goal.id === goalId)) return document;
  const budgets = (document.budgets ?? []).map((budget) =>
    budget.entries.some((entry) => entry.investmentGoalId === goalId)
      ? { ...budget, entries: budget.entries.filter((entry) => entry.investmentGoalId !== goalId) }
      : budget,
  );
  return { ...document, investmentGoals: goals.filter((goal) => goal.id !== goalId), budgets };
}

export function withReorderedGoals(document: VoreviDocument, movedId: string, targetId: string, placement: "before" | "after"): VoreviDocument {
  const goals = document.investmentGoals ?? [];
  const next = reorderById(goals, movedId, targetId, placement);
  return next === goals ? document : { ...document, investmentGoals: [...next] };
}

/** The neighbour a goal moves next to with Arrow Up / Arrow Down, or undefined at the ends. */
export function keyboardMove(goals: readonly InvestmentGoal[], goalId: string, direction: "up" | "down"): { targetId: string; placement: "before" | "after" } | undefined {
  const index = goals.findIndex((goal) => goal.id === goalId);
  if (index < 0) return undefined;
  if (direction === "up") return index > 0 ? { targetId: goals[index - 1]!.id, placement: "before" } : undefined;
  return index < goals.length - 1 ? { targetId: goals[index + 1]!.id, placement: "after" } : undefined;
}

export type BudgetState = "missing" | "incomplete" | "complete";

/** `missing` without a budget; `incomplete` when no entry is both recurring and not linked to a goal. */
export function budgetState(document: VoreviDocument): BudgetState {
  const budgets = document.budgets ?? [];
  if (budgets.length === 0) return "missing";
  const hasRecurring = budgets.some((budget) => budget.entries.some((entry) => entry.frequency !== "once" && !entry.investmentGoalId));
  return hasRecurring ? "complete" : "incomplete";
}

export type Comparison = { readonly kind: "unavailable" } | { readonly kind: "insufficient" | "remaining"; readonly amount: number } | { readonly kind: "covers" };

function compare(left: number | null, right: number | null): Comparison {
  if (left === null || right === null) return { kind: "unavailable" };
  const difference = Math.round(left - right);
  if (difference < 0) return { kind: "insufficient", amount: Math.abs(difference) };
  if (difference > 0) return { kind: "remaining", amount: difference };
  return { kind: "covers" };
}

/** Capacity against the goals' monthly effort. */
export function capacityComparison(capacity: InvestmentCapacitySummary, summary: InvestmentGoalsSummary): Comparison {
  return compare(capacity.investmentCapacity, summary.totalMonthlyEffort);
}

/** What is still available this month against the month's goal debits. */
export function currentMonthComparison(capacity: InvestmentCapacitySummary): Comparison {
  return compare(capacity.availableThisMonth, capacity.monthlyGoalDebits);
}

/** Horizon of the overview in whole years: [a, b], or undefined without a horizon. */
export function horizonYears(summary: InvestmentGoalsSummary): readonly [number, number] | undefined {
  if (summary.minimumHorizonMonths === null || summary.maximumHorizonMonths === null) return undefined;
  return [Math.max(1, Math.ceil(summary.minimumHorizonMonths / 12)), Math.max(1, Math.ceil(summary.maximumHorizonMonths / 12))];
}
