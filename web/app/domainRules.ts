// The domain rules the application chooses, built once and passed explicitly
// to the computations that take them: the budget's goal planner (a
// goal-linked entry asks for the goal's projected monthly contribution) and
// the reference-country rule of the wealth ranking (the normaliser keeps only
// the ranking's countries). No module holds a rule in a variable that
// start-up changes, so a computation gives the same amounts in every context.
import { investmentGoalPlanner } from "../analysis/goals";
import { rankingReferenceCountry } from "../analysis/rankingCountries";
import type { BudgetGoalPlanner } from "../budget/goals";

export interface DomainRules {
  /** Passed as `goalPlanner` to the budget's computations. */
  readonly goalPlanner: BudgetGoalPlanner;
  /** Passed as `referenceCountry` to `normalizeVoreviDocument`. */
  readonly referenceCountry: (stored: unknown) => string;
}

export const domainRules: DomainRules = Object.freeze({
  goalPlanner: investmentGoalPlanner,
  referenceCountry: rankingReferenceCountry,
});
