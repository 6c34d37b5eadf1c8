// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { portfolioProjectionDefaults, type ProjectionMilestone } from "../../analysis/portfolioProjection";
import { at, document as eurDocument, goal, savings } from "../../analysis/testFixtures";
import { GoalProjectionsView } from "./GoalProjectionsView";
import { milestoneGroups, nextSort, scenarioSummary } from "./projectionModel";
import { projectionTexts } from "./projectionTexts";

afterEach(cleanup);

const texts = projectionTexts.en;
const typeLabel = (type: string) => ({ value: "Target value", allocation: "Target allocation", passive_income: "Target passive income" })[type] as string;
const now = () => at("2026-03-10");

describe("projection view model", () => {
  it("two goals reaching their targets on one date make one marker with both names, mixed types in #40544a", () => {
    const milestone = (goalId: string, goalType: ProjectionMilestone["goalType"], date: string, cumulativeContributions: number): ProjectionMilestone => ({
      goalId,
      goalName: `Goal ${goalId}`,
      goalType,
      date,
      netVorevi: 0,
      cumulativeContributions,
    });
    const groups = milestoneGroups([milestone("a", "value", "2027-01-01", 500), milestone("b", "allocation", "2027-01-01", 800), milestone("c", "passive_income", "2028-01-01", 900)], "Reached", (value) => `Cumulative contributions: ${value}`);
    expect(groups.map((group) => [group.id, group.label, group.color, group.details])).toEqual([
      ["a-b", "Goal a · Reached • Goal b · Reached", "#40544a", ["Cumulative contributions: 500"]],
      ["c", "Goal c · Reached", "#a66f16", ["Cumulative contributions: 900"]],
    ]);
  });

  it("the scenario summary names the included types in their order, and nothing about types when none is included", () => {
    expect(scenarioSummary(portfolioProjectionDefaults, true, texts, typeLabel)).toEqual([texts.allGoalTypes, texts.newMoney, texts.goalReturns, texts.showBaseline]);
    const some = { ...portfolioProjectionDefaults, includedGoalTypes: ["passive_income", "value"] as const, includeContributions: false, includeGoalReturns: false };
    expect(scenarioSummary(some, false, texts, typeLabel)).toEqual(["Only goals of the following types are included: Target value, Target passive income."]);
    expect(scenarioSummary({ ...some, includedGoalTypes: [] }, false, texts, typeLabel)).toEqual([]);
  });

  it("pressing the active column reverses it; another column sorts ascending", () => {
    expect(nextSort({ column: "name", direction: "asc" }, "name")).toEqual({ column: "name", direction: "desc" });
    expect(nextSort({ column: "name", direction: "desc" }, "state")).toEqual({ column: "state", direction: "asc" });
  });
});

describe("GoalProjectionsView", () => {
  it("without a calculable goal end the horizon reads the fallback and nothing is projected", () => {
    render(<GoalProjectionsView document={eurDocument({ savingsAccountAssets: [savings("acc", 1000)] })} locale="en" now={now} />);
    const horizon = screen.getByRole("combobox", { name: "Horizon" }) as HTMLSelectElement;
    expect(horizon.selectedOptions[0]!.textContent).toBe("5 years (no calculable goal end)");
    expect(screen.getByText("No goal can currently be projected.")).toBeTruthy();
    expect(screen.getByText("At the end of the horizon")).toBeTruthy();
  });

  it("a goal with a deadline sets the horizon; the scenario resets to its defaults with the reference curve on", () => {
    const dated = { ...goal("g"), name: "House", family: "savings" as const, targetValue: 50_000, plannedMonthlyInvestment: 500, targetDate: "2030-01-15" };
    render(<GoalProjectionsView document={eurDocument({ savingsAccountAssets: [savings("acc", 1000)], investmentGoals: [dated] })} locale="en" now={now} />);
    const horizon = screen.getByRole("combobox", { name: "Horizon" }) as HTMLSelectElement;
    expect(horizon.selectedOptions[0]!.textContent).toBe("Until the last goal");
    expect(screen.queryByText("No goal can currently be projected.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Modify scenario" }));
    const baseline = screen.getByRole("checkbox", { name: "Show the projection without planned goal contributions" }) as HTMLInputElement;
    fireEvent.click(baseline);
    fireEvent.click(screen.getByRole("button", { name: "Target value" }));
    const summary = screen.getByRole("list");
    expect(within(summary).queryByText(texts.showBaseline)).toBeNull();
    expect(screen.getByText("No goal can currently be projected.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Reset scenario" }));
    expect((screen.getByRole("checkbox", { name: "Show the projection without planned goal contributions" }) as HTMLInputElement).checked).toBe(true);
    expect(within(screen.getAllByRole("list")[0]!).getByText(texts.allGoalTypes)).toBeTruthy();
  });
});
