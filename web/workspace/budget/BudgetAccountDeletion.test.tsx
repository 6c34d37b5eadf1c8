// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { budget, document as budgetDocument, savingsAccount, transfer } from "../../budget/testFixtures";
import type { VoreviDocument } from "../../document/types";
import { BudgetAccountDeletion, deleteBudgetedSavingsAccount } from "./BudgetAccountDeletion";

afterEach(cleanup);

const current = (id: string) => savingsAccount(id, { accountType: "current_account" });

function household(extra: Partial<VoreviDocument> = {}): VoreviDocument {
  return budgetDocument({
    savingsAccountAssets: [current("A"), current("B"), current("C")],
    budgets: [
      budget("A"),
      budget("B", { incomingTransfers: [transfer({ id: "t1", sourceAccountId: "A" })] }),
      budget("C", { incomingTransfers: [transfer({ id: "t2", sourceAccountId: "A" })] }),
    ],
    ...extra,
  });
}

describe("deleting a budgeted savings account", () => {
  it("with no free account: shows the two surplus transfers, offers only deletion, and removes the account, its budget and both transfers", () => {
    let document = household();
    const onDone = vi.fn();
    render(<BudgetAccountDeletion document={document} locale="en" accountId="A" updateDocument={(updater) => (document = updater(document))} onDone={onDone} />);
    expect(screen.getByText("Surplus transfers: 2")).toBeTruthy();
    expect(screen.queryByLabelText("Choose an account")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Delete · Delete this budget" }));
    expect(onDone).toHaveBeenCalled();
    expect(document.savingsAccountAssets.map((account) => account.id)).toEqual(["B", "C"]);
    expect(document.budgets.map((item) => [item.accountId, item.incomingTransfers.length])).toEqual([["B", 0], ["C", 0]]);
  });

  it("reassigns the budget and the transfers' source to a free current account", () => {
    const document = household({ savingsAccountAssets: [current("A"), current("B"), current("C"), current("D")] });
    const next = deleteBudgetedSavingsAccount(document, "A", "reassign", "D", false);
    expect(next.budgets.map((item) => item.accountId)).toEqual(["D", "B", "C"]);
    expect(next.budgets.flatMap((item) => item.incomingTransfers.map((entry) => entry.sourceAccountId))).toEqual(["D", "D"]);
    expect(next.savingsAccountAssets.some((account) => account.id === "A")).toBe(false);
  });
});
