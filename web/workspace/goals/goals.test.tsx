// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createInvestmentGoal } from "../../analysis/goals";
import { budget, budgetEntry, document as eurDocument, goal, savings, support } from "../../analysis/testFixtures";
import { openClean, testStore } from "../testSupport";
import { budgetState, keyboardMove, withReorderedGoals, withSavedGoal, withToggledGoalState, withoutGoal } from "./goalActions";
import { savedGoal, validateGoal, withScopeChange, withScopeType } from "./goalDialogModel";
import { createGoalChannel, highlightDurationMs } from "./goalNavigation";
import { goalProblemKey, joinScopeNames } from "./goalPresentation";
import { InvestmentGoalDialog } from "./InvestmentGoalDialog";

afterEach(cleanup);

describe("goal changes", () => {
  it("deleting a goal removes its linked budget entries in the same change, and one undo restores both", () => {
    const linked = budgetEntry({ id: "linked", investmentGoalId: "g1", kind: "expense", category: "savings" as never });
    const other = budgetEntry({ id: "salary" });
    const start = eurDocument({
      savingsAccountAssets: [savings("acc", 1000)],
      investmentGoals: [goal("g1"), goal("g2")],
      budgets: [budget("acc", [other, linked])],
    });
    const store = testStore();
    openClean(store, start);
    store.updateDocument((latest) => withoutGoal(latest, "g1"));
    const after = store.latestDocument();
    expect(after.investmentGoals.map((entry) => entry.id)).toEqual(["g2"]);
    expect(after.budgets[0]!.entries.map((entry) => entry.id)).toEqual(["salary"]);
    store.undo();
    const restored = store.latestDocument();
    expect(restored.investmentGoals.map((entry) => entry.id)).toEqual(["g1", "g2"]);
    expect(restored.budgets[0]!.entries.map((entry) => entry.id)).toEqual(["salary", "linked"]);
  });

  it("saving replaces the goal with the same id or appends a new one; pause toggles the state", () => {
    const start = eurDocument({ investmentGoals: [goal("a"), goal("b")] });
    const edited = withSavedGoal(start, { ...goal("a"), name: "Renamed" });
    expect(edited.investmentGoals.map((entry) => entry.name)).toEqual(["Renamed", start.investmentGoals[1]!.name]);
    expect(withSavedGoal(start, goal("c")).investmentGoals.map((entry) => entry.id)).toEqual(["a", "b", "c"]);
    const paused = withToggledGoalState(start, "b");
    expect(paused.investmentGoals[1]!.state).toBe("paused");
    expect(withToggledGoalState(paused, "b").investmentGoals[1]!.state).toBe("active");
    expect(withToggledGoalState(start, "missing")).toBe(start);
  });

  it("keyboard moves go before the previous and after the next row, and do nothing at the ends", () => {
    const goals = [goal("a"), goal("b"), goal("c")];
    expect(keyboardMove(goals, "a", "up")).toBeUndefined();
    expect(keyboardMove(goals, "c", "down")).toBeUndefined();
    const down = keyboardMove(goals, "a", "down")!;
    const moved = withReorderedGoals(eurDocument({ investmentGoals: goals }), "a", down.targetId, down.placement);
    expect(moved.investmentGoals.map((entry) => entry.id)).toEqual(["b", "a", "c"]);
  });

  it.each([
    ["no budget", [], "missing"],
    ["only one-time entries", [budget("acc", [budgetEntry({ frequency: "once" })])], "incomplete"],
    ["recurring entries all linked to goals", [budget("acc", [budgetEntry({ investmentGoalId: "g" })])], "incomplete"],
    ["a recurring entry", [budget("acc", [budgetEntry()])], "complete"],
  ] as const)("budget state with %s", (_name, budgets, expected) => {
    expect(budgetState(eurDocument({ budgets: budgets as never }))).toBe(expected);
  });
});

describe("goal dialog rules", () => {
  const today = "2026-03-10";
  const complete = { ...goal("g"), name: "House", scopeType: "family" as const, family: "savings" as const, targetValue: 1000 };

  it("refuses a target date of today, and of any earlier day, with the target-date warning", () => {
    for (const targetDate of [today, "2026-03-01"]) {
      expect(validateGoal({ ...complete, targetDate }, "family", true, today, "en")).toEqual({ warnings: ["Target date"], section: "objective" });
    }
    expect(validateGoal({ ...complete, targetDate: "2026-03-11" }, "family", true, today, "en")).toBeUndefined();
  });

  it("a new goal saved at once lists the scope, name and target warnings and returns to the scope", () => {
    const fresh = createInvestmentGoal(eurDocument());
    expect(validateGoal(fresh, undefined, false, today, "en")).toEqual({ warnings: ["Vorevi scope", "Name", "Target"], section: "scope" });
  });

  it("stops a reinvesting goal with a custom yield of 0 on the assumptions only after the other checks pass", () => {
    const reinvesting = { ...complete, reinvestIncome: true, incomeYieldMode: "custom" as const, customAnnualIncomeYieldPercent: 0 };
    expect(validateGoal(reinvesting, "family", false, today, "en")).toEqual({ warnings: ["The custom income yield must be greater than 0%."], section: "assumptions" });
    expect(validateGoal({ ...reinvesting, name: " " }, "family", false, today, "en")?.warnings).toEqual(["Name"]);
  });

  it("a passive-income goal may have a target of 0 or below", () => {
    const income = { ...complete, type: "passive_income" as const, targetMonthlyIncome: -5, incomeYieldMode: "custom" as const, customAnnualIncomeYieldPercent: 3 };
    expect(validateGoal(income, "family", false, today, "en")).toBeUndefined();
  });

  it("the fixed mode saves an empty target date and a trimmed name", () => {
    const saved = savedGoal({ ...complete, name: "  House ", targetDate: "2030-01-01", contributionMode: "target_date" }, false);
    expect(saved).toMatchObject({ name: "House", targetDate: "", contributionMode: "fixed" });
  });

  it("choosing a scope type clears the scope; supports in one currency preset the target currency", () => {
    const document = eurDocument({
      supports: [support("s1", { currency: "USD" }), support("s2", { currency: "USD" }), support("s3", { currency: "CHF" })],
    });
    const cleared = withScopeType(document, { ...complete, countryCode: "FR", targetCurrency: "USD" }, "supports");
    expect(cleared.family).toBeUndefined();
    expect(cleared.countryCode).toBeUndefined();
    expect(cleared.targetCurrency).toBe("EUR");
    expect(withScopeChange(document, cleared, { supportIds: ["s1", "s2"] }).targetCurrency).toBe("USD");
    expect(withScopeChange(document, cleared, { supportIds: ["s1", "s3"] }).targetCurrency).toBe("EUR");
  });

  it("scope lists show two names, then the number left out; problem sentences follow the issue order", () => {
    expect(joinScopeNames(["A", "B"])).toBe("A, B");
    expect(joinScopeNames(["A", "B", "C", "D"])).toBe("A, B +2");
    const base = { issues: [], trajectoryIssue: null } as never as Parameters<typeof goalProblemKey>[0];
    expect(goalProblemKey({ ...base, issues: ["missing_target", "invalid_custom_income_yield"] })).toBe("investmentGoals.customYieldProblem");
    expect(goalProblemKey({ ...base, trajectoryIssue: "non_positive_income_yield" })).toBe("investmentGoals.nonPositiveYieldProblem");
    expect(goalProblemKey({ ...base, issues: ["empty_scope"] })).toBe("investmentGoals.unavailableHelp");
    expect(goalProblemKey(base)).toBeUndefined();
  });
});

describe("showing a goal", () => {
  it("switches to the goals list, scrolls after two frames and keeps the highlight for 2,600 ms", () => {
    const timers: { ms: number; run: () => void }[] = [];
    const frames: (() => void)[] = [];
    const scrolled: string[] = [];
    const channel = createGoalChannel({ afterTwoFrames: (run) => frames.push(run), after: (ms, run) => timers.push({ ms, run }), scrollToGoal: (id) => scrolled.push(id) });
    const pages: string[] = [];
    const workspace = { openDialog: () => undefined, showPage: (page: string, section?: string) => pages.push(`${page}#${section}`) };
    channel.showInvestmentGoal(workspace, "g1");
    expect(pages).toEqual(["objectives#investment-goals"]);
    expect(channel.getState().highlightedGoalId).toBe("g1");
    expect(scrolled).toEqual([]);
    frames.forEach((run) => run());
    expect(scrolled).toEqual(["g1"]);
    expect(timers.map((timer) => timer.ms)).toEqual([highlightDurationMs]);
    expect(highlightDurationMs).toBe(2600);
    channel.showInvestmentGoal(workspace, "g2");
    timers[0]!.run(); // the first timer must not clear the second goal's highlight
    expect(channel.getState().highlightedGoalId).toBe("g2");
    timers[1]!.run();
    expect(channel.getState().highlightedGoalId).toBeUndefined();
  });
});

describe("InvestmentGoalDialog", () => {
  it("opens on the scope without a chosen scope; saving at once shows the warnings and returns to the scope", () => {
    const document = eurDocument({ savingsAccountAssets: [savings("acc", 500)] });
    const onSave = vi.fn();
    render(<InvestmentGoalDialog document={document} locale="en" initialGoal={createInvestmentGoal(document)} today="2026-03-10" onSave={onSave} onCancel={() => undefined} />);
    expect(screen.getByRole("heading", { name: "Add an investment goal" })).toBeTruthy();
    const scope = screen.getByRole("group", { name: "Vorevi scope" });
    expect(within(scope).getAllByRole("radio").every((radio) => !(radio as HTMLInputElement).checked)).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    const alert = screen.getByRole("dialog", { name: "Some fields are not completed" });
    expect(within(alert).getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Vorevi scope", "Name", "Target"]);
    fireEvent.click(within(alert).getByRole("button", { name: "OK" }));
    expect(onSave).not.toHaveBeenCalled();
  });

  it("a document without assets offers neither the allocation type nor the assets and supports scopes", () => {
    const document = eurDocument();
    render(<InvestmentGoalDialog document={document} locale="en" initialGoal={createInvestmentGoal(document)} today="2026-03-10" onSave={() => undefined} onCancel={() => undefined} />);
    const disabled = screen.getAllByRole("radio").filter((radio) => (radio as HTMLInputElement).disabled).map((radio) => (radio as HTMLInputElement).value);
    expect(disabled.sort()).toEqual(["allocation", "assets", "supports"]);
  });

  it("opened from the budget shows the goal section with the target focused; a valid family goal is handed back", () => {
    const document = eurDocument({ savingsAccountAssets: [savings("acc", 500)] });
    const existing = { ...goal("g"), name: "Cushion", scopeType: "family" as const, family: "savings" as const, targetValue: 2000, plannedMonthlyInvestment: 100 };
    const onSave = vi.fn();
    render(<InvestmentGoalDialog document={{ ...document, investmentGoals: [existing] }} locale="en" initialGoal={existing} focusTarget today="2026-03-10" onSave={onSave} onCancel={() => undefined} />);
    expect(screen.getByRole("heading", { name: "Edit the investment goal" })).toBeTruthy();
    expect(window.document.activeElement?.id).toBe("investment-goal-target");
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ id: "g", name: "Cushion", targetValue: 2000 }));
  });
});
