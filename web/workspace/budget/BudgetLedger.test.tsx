// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { budget, document as budgetDocument, entry, savingsAccount } from "../../budget/testFixtures";
import { BudgetPage, type BudgetPageProps } from "./BudgetPage";

afterEach(cleanup);

const noop = () => undefined;

/** One current account whose month holds `count` monthly entries, one a day in order. */
function page(count: number) {
  const entries = Array.from({ length: count }, (_, index) =>
    entry({
      id: `e${index}`,
      name: `Entry ${String(index).padStart(4, "0")}`,
      amount: 10,
      nextOccurrence: `2026-12-${String(1 + Math.floor((index * 28) / count)).padStart(2, "0")}`,
    }),
  );
  const props: BudgetPageProps = {
    document: budgetDocument({
      savingsAccountAssets: [savingsAccount("a1", { accountType: "current_account", balance: 5_000 })],
      budgets: [budget("a1", { entries })],
    }),
    locale: "en",
    currentMonth: "2026-12",
    onChangeBudgets: noop,
    onChangeAccountBalance: noop,
    onEditAsset: noop,
    onEditSupport: noop,
    onEditLiability: noop,
    onEditInvestmentGoal: noop,
    onCreateCurrentAccount: noop,
    onScrollElementIntoView: noop,
    onInvestmentGoalDialogClosed: noop,
    onInvestmentSummaryVisibilityChange: noop,
    onFlowDiagramVisibilityChange: noop,
    onChecksMonthChange: noop,
    onShowChecks: noop,
    checksLinkLabel: "Checks",
    registerPendingEditFlush: () => noop,
  };
  const { container } = render(<BudgetPage {...props} />);
  const names = [...container.querySelectorAll(".budget-ledger tbody tr.budget-ledger-row")].map((row) => row.querySelector("strong")?.textContent);
  const expected = entries.map((item) => item.name);
  return { names, expected, body: container.querySelector(".budget-ledger tbody") as HTMLElement };
}

describe("a budget account's ledger", () => {
  it("of a few entries is rendered whole", () => {
    const { names, expected, body } = page(12);
    expect(names).toEqual(expected);
    expect(body.querySelector(".virtual-rows-spacer")).toBeNull();
  });

  it("of many entries renders only the rows on screen, from the first, and a spacer row for the rest", () => {
    const { names, expected, body } = page(400);
    expect(names.length).toBeGreaterThan(0);
    expect(names.length).toBeLessThan(100);
    expect(names).toEqual(expected.slice(0, names.length));
    expect(body.lastElementChild?.classList.contains("virtual-rows-spacer")).toBe(true);
  });
});
