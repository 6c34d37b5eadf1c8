// How the budget learns what an investment goal asks for each month.
//
// The goal planner (projection of a goal, its monthly contribution and its
// currency) lives with the analyses, which themselves read the budget (the
// goals page shows the investment capacity). To keep imports one-way the
// budget never imports the planner: it asks a `BudgetGoalPlanner`, which the
// application configures once at start-up (`configureBudgetGoalPlanner`) and
// which any caller may also pass explicitly in the options of a computation.
//
// Without a configured planner the budget falls back to the goal's stored
// plan (`storedGoalPlan`): no projection, so a goal is never seen as reached
// and a goal in the target-date mode asks for 0.

import type { InvestmentGoal, VoreviDocument } from "../document";

/** What a budget entry linked to a goal needs to know about that goal. */
export interface BudgetGoalContribution {
  /** The goal's projection has the status `reached` (it then receives nothing, like a paused goal). */
  readonly reached: boolean;
  /** The goal's monthly contribution in the goal currency (`goalMonthlyContribution`). */
  readonly monthlyContribution: number;
  /** The goal currency (`goalCurrency`): the primary currency for allocation goals, else the target currency. */
  readonly currency: string;
}

/**
 * Answers for one active goal of a document. The analyses provide it as
 * (document, goal) => { const projection = projectInvestmentGoal(document, goal);
 * return { reached: projection.status === "reached",
 * monthlyContribution: goalMonthlyContribution(document, goal, projection),
 * currency: goalCurrency(document, goal) }; }
 */
export type BudgetGoalPlanner = (document: VoreviDocument, goal: InvestmentGoal) => BudgetGoalContribution;

/** The goal's stored plan, used when no planner is configured: see the module comment. */
export const storedGoalPlan: BudgetGoalPlanner = (document, goal) => {
  const targetDateMode =
    goal.contributionMode === "target_date" ||
    (goal.contributionMode === undefined && typeof goal.targetDate === "string" && goal.targetDate !== "");
  const planned = Number.isFinite(goal.plannedMonthlyInvestment) ? goal.plannedMonthlyInvestment : 0;
  return {
    reached: false,
    monthlyContribution: targetDateMode ? 0 : planned,
    currency: goal.type === "allocation" ? document.primaryCurrency : goal.targetCurrency,
  };
};

let configuredPlanner: BudgetGoalPlanner | undefined;

/** Sets (or, with undefined, clears) the planner every budget computation uses by default. */
export function configureBudgetGoalPlanner(planner: BudgetGoalPlanner | undefined): void {
  configuredPlanner = planner;
}

/** The planner in force: the explicit one, else the configured one, else the stored plan. */
export function activeGoalPlanner(explicit?: BudgetGoalPlanner): BudgetGoalPlanner {
  return explicit ?? configuredPlanner ?? storedGoalPlan;
}
