// How the budget learns what an investment goal asks for each month.
//
// The goal planner (projection of a goal, its monthly contribution and its
// currency) lives with the analyses, which themselves read the budget (the
// goals page shows the investment capacity). To keep imports one-way the
// budget never imports the planner: it asks a `BudgetGoalPlanner` that the
// caller passes in the options of a computation (`goalPlanner`); the
// application's is `investmentGoalPlanner` of the analyses.
//
// Without a planner the budget uses the goal's stored plan
// (`storedGoalPlan`): no projection, so a goal is never seen as reached and a
// goal in the target-date mode asks for 0.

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

/** The goal's stored plan, used when no planner is passed: see the module comment. */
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

/** The planner in force: the one passed, else the stored plan. */
export function activeGoalPlanner(explicit?: BudgetGoalPlanner): BudgetGoalPlanner {
  return explicit ?? storedGoalPlan;
}
