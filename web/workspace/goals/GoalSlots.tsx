// The dialog slots of the goals page: the goal dialog (save: replace or
// append, then for a new goal the budget prompt or the highlight), the
// delete confirmation (the goal and its linked budget entries in one
// undoable change) and the add-to-budget prompt.

import { useState } from "react";
import { ConfirmActionDialog } from "../../dialogs/ConfirmActionDialog";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import { budgetPageTexts } from "../budget/budgetTexts";
import type { DialogProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { withSavedGoal, withoutGoal } from "./goalActions";
import { goalChannel, goalSlots, requestGoalEntry, type GoalDialogRequest } from "./goalNavigation";
import { InvestmentGoalDialog } from "./InvestmentGoalDialog";
import "./goals.css";

export function GoalDialogSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const request = params as GoalDialogRequest;
  return (
    <InvestmentGoalDialog
      document={workspace.view.document}
      locale={locale}
      initialGoal={request.goal}
      focusTarget={request.mode === "budget"}
      today={workspace.today}
      onCancel={close}
      onSave={(goal) => {
        const isNew = !(workspace.latestDocument().investmentGoals ?? []).some((entry) => entry.id === goal.id);
        workspace.updateDocument((latest) => withSavedGoal(latest, goal));
        close();
        if (!isNew) return;
        const firstBudget = (workspace.latestDocument().budgets ?? [])[0];
        if (firstBudget !== undefined) workspace.openDialog(goalSlots.budgetPrompt, { goalId: goal.id, budgetId: firstBudget.id });
        else goalChannel.showInvestmentGoal(workspace, goal.id);
      }}
    />
  );
}

export function GoalDeleteSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const { goalId } = params as { readonly goalId: string };
  return (
    <ConfirmActionDialog
      locale={locale}
      title={uiText(locale, "investmentGoals.deleteTitle")}
      message={uiText(locale, "investmentGoals.deleteMessage")}
      confirmLabel={uiText(locale, "common.delete")}
      dangerous
      onCancel={close}
      onConfirm={() => {
        workspace.updateDocument((latest) => withoutGoal(latest, goalId));
        close();
      }}
    />
  );
}

export function GoalBudgetPromptSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const request = params as { readonly goalId: string; readonly budgetId: string };
  const document = workspace.view.document;
  const [budgetId, setBudgetId] = useState(request.budgetId);
  const notNow = () => {
    close();
    goalChannel.showInvestmentGoal(workspace, request.goalId);
  };
  const add = () => {
    close();
    requestGoalEntry(workspace, budgetId, request.goalId);
  };
  useDialogKeyboardShortcuts({ onCancel: notNow, onConfirm: add });
  const accounts = new Map(document.savingsAccountAssets.map((account) => [account.id, account.name] as const));
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="goal-budget-prompt-title"
        title={uiText(locale, "investmentGoals.addToBudgetTitle")}
        className="compact-dialog goal-budget-prompt"
        onClose={notNow}
        footer={
          <>
            <button type="button" onClick={notNow}>
              {uiText(locale, "investmentGoals.notNow")}
            </button>
            <button type="button" className="primary-action" onClick={add}>
              {uiText(locale, "investmentGoals.addToBudget")}
            </button>
          </>
        }
      >
        <p>{uiText(locale, "investmentGoals.addToBudgetHelp")}</p>
        <div className="field">
          <label htmlFor="goal-budget-prompt-select">{budgetPageTexts[locale].budgetedAccounts}</label>
          <select id="goal-budget-prompt-select" value={budgetId} onChange={(event) => setBudgetId(event.target.value)}>
            {(document.budgets ?? []).map((budget) => (
              <option key={budget.id} value={budget.id}>
                {accounts.get(budget.accountId) ?? budget.id}
              </option>
            ))}
          </select>
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}
