import { describe, expect, it } from "vitest";
import { activeGoalPlanner } from "../budget/goals";
import { wireDomainServices } from "./domainWiring";

describe("wireDomainServices", () => {
  it("hands the budget the investment-goal planner instead of the stored plan", () => {
    const before = activeGoalPlanner();
    wireDomainServices();
    const after = activeGoalPlanner();
    expect(after).not.toBe(before);
    wireDomainServices();
    expect(activeGoalPlanner()).toBe(after);
  });
});
