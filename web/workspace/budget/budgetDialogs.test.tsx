// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { budget, document as budgetDocument, goal, rates, savingsAccount } from "../../budget/testFixtures";
import { numberHint } from "../../dialogs/numberTexts";
import { BudgetItemDeleteDialog } from "./budgetDialogs";
import { budgetPageTexts } from "./budgetTexts";
import { BudgetEntryDialog } from "./entryDialogs";
import { createBudgetFormat } from "./format";

afterEach(cleanup);

const texts = budgetPageTexts.en;
const format = createBudgetFormat("en", false);
const save = () => screen.getByRole("button", { name: "Save" }) as HTMLButtonElement;

describe("entry dialog", () => {
  const doc = budgetDocument({ savingsAccountAssets: [savingsAccount("A", { accountType: "current_account" })], budgets: [budget("A")] });

  it("needs a name and an amount above 0, refuses a last occurrence before the next, and stores the trimmed name", () => {
    const onSave = vi.fn();
    render(<BudgetEntryDialog kind="free_expense" document={doc} budget={doc.budgets[0]} accountCurrency="EUR" locale="en" texts={texts} format={format} onCancel={() => undefined} onSave={onSave} />);
    expect(save().disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "  Rent  " } });
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "0" } });
    expect(save().disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "850" } });
    fireEvent.change(screen.getByLabelText("Next occurrence"), { target: { value: "2025-03-05" } });
    fireEvent.change(screen.getByLabelText("Last occurrence"), { target: { value: "2025-03-01" } });
    expect(screen.getByRole("alert").textContent).toBe("The last occurrence must be on or after the next occurrence.");
    expect(save().disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Last occurrence"), { target: { value: "2025-12-05" } });
    fireEvent.click(save());
    expect(onSave.mock.calls[0][0]).toMatchObject({ kind: "expense", name: "Rent", category: "housing", frequency: "monthly", amount: 850, currency: "EUR", nextOccurrence: "2025-03-05", lastOccurrence: "2025-12-05" });
  });

  it.each([
    ["en", "1,200.50", 1200.5],
    ["en", "450,000", 450000],
    ["de", "1.200,50", 1200.5],
    ["de", "1,5", 1.5],
  ] as const)("in %s, an amount typed %j is saved as %s", (locale, text, amount) => {
    const onSave = vi.fn();
    render(<BudgetEntryDialog kind="free_expense" document={doc} budget={doc.budgets[0]} accountCurrency="EUR" locale={locale} texts={budgetPageTexts[locale]} format={format} onCancel={() => undefined} onSave={onSave} />);
    fireEvent.change(screen.getByLabelText(budgetPageTexts[locale].name), { target: { value: "Rent" } });
    const field = screen.getByLabelText(budgetPageTexts[locale].amount);
    fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    fireEvent.click(screen.getByRole("button", { name: budgetPageTexts[locale].save }));
    expect(onSave.mock.calls[0][0]).toMatchObject({ amount });
  });

  it("an amount that is not a number leaves Save enabled, and Save brings the amount and its hint into view", () => {
    const onSave = vi.fn();
    render(<BudgetEntryDialog kind="free_expense" document={doc} budget={doc.budgets[0]} accountCurrency="EUR" locale="en" texts={texts} format={format} onCancel={() => undefined} onSave={onSave} />);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Rent" } });
    const field = screen.getByLabelText("Amount");
    fireEvent.change(field, { target: { value: "$1,200" } });
    fireEvent.blur(field);
    expect(save().disabled).toBe(false);
    fireEvent.click(save());
    expect(onSave).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(field);
    expect(screen.getByRole("alert").textContent).toBe(numberHint.en);
  });

  it("a goal in a currency without a rate to the account's cannot be calculated nor confirmed", () => {
    const usdGoal = goal("g", { targetCurrency: "USD", plannedMonthlyInvestment: 100 });
    const withGoal = budgetDocument({ savingsAccountAssets: [savingsAccount("A", { accountType: "current_account" })], budgets: [budget("A")], investmentGoals: [usdGoal] });
    render(<BudgetEntryDialog kind="goal_investment" document={withGoal} budget={withGoal.budgets[0]} accountCurrency="EUR" requestedGoalId="g" locale="en" texts={texts} format={format} onCancel={() => undefined} onSave={() => undefined} />);
    expect(screen.getByText("Cannot be calculated")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    const converted = { ...withGoal, exchangeRates: rates({ USD_EUR: 0.9 }) };
    render(<BudgetEntryDialog kind="goal_investment" document={converted} budget={converted.budgets[0]} accountCurrency="EUR" requestedGoalId="g" locale="en" texts={texts} format={format} onCancel={() => undefined} onSave={() => undefined} />);
    expect(screen.getByText("€90.00")).toBeTruthy();
  });
});

describe("item delete dialog", () => {
  const open = (frequency: "monthly" | "once", occurrences: { id: string; date: string }[]) => {
    const handlers = { onDeleteOccurrence: vi.fn(), onDeleteSeries: vi.fn() };
    render(<BudgetItemDeleteDialog locale="en" texts={texts} format={format} itemName="Gym" transfer={false} frequency={frequency} occurrences={occurrences} onCancel={() => undefined} {...handlers} />);
    return handlers;
  };

  it.each([
    ["monthly", [], "Do you want to permanently delete this recurring item and all its occurrences?", "Delete all occurrences"],
    ["once", [{ id: "2025-03-10", date: "2025-03-10" }], "Do you want to permanently delete this item?", "Delete"],
  ] as const)("a %s item with %j occurrences asks %j and offers %j", (frequency, occurrences, message, action) => {
    const handlers = open(frequency, [...occurrences]);
    expect(screen.getByText(message)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: action }));
    expect(handlers.onDeleteSeries).toHaveBeenCalled();
    expect(screen.queryByRole("button", { name: "Delete this occurrence" })).toBeNull();
  });

  it("with several occurrences nothing is selected until the user picks one", () => {
    const handlers = open("monthly", [{ id: "2025-03-03", date: "2025-03-03" }, { id: "2025-03-10", date: "2025-03-10" }]);
    const button = screen.getByRole("button", { name: "Delete this occurrence" }) as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Occurrence to delete"), { target: { value: "2025-03-10" } });
    fireEvent.click(button);
    expect(handlers.onDeleteOccurrence).toHaveBeenCalledWith({ id: "2025-03-10", date: "2025-03-10" });
  });
});
