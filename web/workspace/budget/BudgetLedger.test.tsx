// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { budget, document as budgetDocument, entry, savingsAccount, transfer } from "../../budget/testFixtures";
import { BudgetPage } from "./BudgetPage";
import { staticBudgetPageProps } from "./staticPageProps";

afterEach(cleanup);

/** `accounts` current accounts whose months each hold `count` monthly entries, one a day in order. */
function page(count: number, accounts = 1) {
  const entriesOf = (account: number) =>
    Array.from({ length: count }, (_, index) =>
      entry({
        id: `e${account}-${index}`,
        name: `Entry ${account}-${String(index).padStart(4, "0")}`,
        amount: 10,
        nextOccurrence: `2026-12-${String(1 + Math.floor((index * 28) / count)).padStart(2, "0")}`,
      }),
    );
  const ids = Array.from({ length: accounts }, (_, account) => `a${account + 1}`);
  const props = staticBudgetPageProps(
    budgetDocument({
      savingsAccountAssets: ids.map((id) => savingsAccount(id, { accountType: "current_account", balance: 5_000 })),
      budgets: ids.map((id, account) => budget(id, { entries: entriesOf(account) })),
    }),
  );
  const { container } = render(<BudgetPage {...props} />);
  const bodies = [...container.querySelectorAll<HTMLElement>(".budget-ledger tbody")];
  const ledgers = bodies.map((body) => [...body.querySelectorAll("tr.budget-ledger-row")].map((row) => row.querySelector("strong")?.textContent));
  return { names: ledgers[0], expected: entriesOf(0).map((item) => item.name), body: bodies[0], ledgers, bodies, expectedOf: (account: number) => entriesOf(account).map((item) => item.name) };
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

  it("of a few entries, on a page whose ledgers are long together, renders only its rows on screen", () => {
    const { ledgers, bodies, expectedOf } = page(40, 4);
    expect(ledgers).toHaveLength(4);
    ledgers.forEach((names, account) => {
      expect(names.length).toBeGreaterThan(0);
      expect(names.length).toBeLessThan(40);
      expect(names).toEqual(expectedOf(account).slice(0, names.length));
      expect(bodies[account].lastElementChild?.classList.contains("virtual-rows-spacer")).toBe(true);
    });
  });

  it("of a few entries on a page of a few ledgers is rendered whole", () => {
    const { ledgers, expectedOf } = page(12, 4);
    ledgers.forEach((names, account) => expect(names).toEqual(expectedOf(account)));
  });
});

describe("the transfer summary", () => {
  // A month switch changes every row's date: the rows of the same transfers are updated in place,
  // not replaced by new ones.
  it("keeps each transfer's rows across a month switch, with the new month's dates", () => {
    const document = budgetDocument({
      savingsAccountAssets: ["a1", "a2"].map((id) => savingsAccount(id, { accountType: "current_account", balance: 5_000 })),
      budgets: [
        budget("a1", { entries: [entry({ id: "pay", kind: "income", name: "Pay", amount: 3_000, nextOccurrence: "2026-12-01" })] }),
        budget("a2", { incomingTransfers: [transfer({ id: "weekly", sourceAccountId: "a1", amount: 50, frequency: "weekly", nextOccurrence: "2026-12-02" })] }),
      ],
    });
    const { container } = render(<BudgetPage {...staticBudgetPageProps(document)} />);
    const rows = () => [...container.querySelectorAll("#page-section-budget-transfer-summary tbody tr")];
    const before = rows();
    const dates = before.map((row) => row.querySelector("td")?.textContent);
    expect(before.length).toBeGreaterThanOrEqual(4);
    fireEvent.click(screen.getByRole("button", { name: "Next month" }));
    const after = rows();
    after.slice(0, 4).forEach((row, index) => {
      expect(row).toBe(before[index]);
      expect(row.querySelector("td")?.textContent).not.toBe(dates[index]);
    });
  });
});
