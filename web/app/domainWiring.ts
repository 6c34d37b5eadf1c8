// Connects the domain modules that must not import each other: the budget
// asks the investment-goal planner for a goal-linked entry's monthly amount.
import { goalCurrency, goalMonthlyContribution, projectInvestmentGoal } from "../analysis/goals";
import { configureBudgetGoalPlanner } from "../budget/goals";

let wired = false;

export function wireDomainServices(): void {
  if (wired) return;
  wired = true;
  configureBudgetGoalPlanner((document, goal) => {
    const projection = projectInvestmentGoal(document, goal);
    return {
      reached: projection.status === "reached",
      monthlyContribution: goalMonthlyContribution(document, goal, projection),
      currency: goalCurrency(document, goal),
    };
  });
}
