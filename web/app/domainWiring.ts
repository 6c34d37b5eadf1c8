// Connects the domain modules that must not import each other: the budget
// asks the investment-goal planner for a goal-linked entry's monthly amount,
// and the normaliser keeps the ranking's reference country rule.
import { goalCurrency, goalMonthlyContribution, projectInvestmentGoal } from "../analysis/goals";
import { rankingReferenceCountry } from "../analysis/ranking";
import { configureBudgetGoalPlanner } from "../budget/goals";
import { configureReferenceCountryRule } from "../document/normalize";

let wired = false;

export function wireDomainServices(): void {
  if (wired) return;
  wired = true;
  configureReferenceCountryRule(rankingReferenceCountry);
  configureBudgetGoalPlanner((document, goal) => {
    const projection = projectInvestmentGoal(document, goal);
    return {
      reached: projection.status === "reached",
      monthlyContribution: goalMonthlyContribution(document, goal, projection),
      currency: goalCurrency(document, goal),
    };
  });
}
