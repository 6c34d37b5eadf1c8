// The budget page as the workspace shows it (page id `budget`): the page's
// callbacks go to the single mutation path, the entity editors, the section
// scrolling and the portfolio checks.

import { useCallback, useEffect, useSyncExternalStore } from "react";
import { domainRules } from "../../app/domainRules";
import type { Budget } from "../../document/types";
import { checksTexts } from "../checksTexts";
import { entitySlots } from "../entitySlots";
import { scrollWorkspaceTo } from "../sectionScroll";
import type { PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { budgetRequests, requestBudgetAccount } from "./budgetRequests";
import { BudgetPage } from "./BudgetPage";
import { openInvestmentGoalDialog, showInvestmentGoal } from "../goals/goalNavigation";

/** The slot of the savings editor that creates a current account and its budget. */
export const budgetCurrentAccountSlot = "budget-current-account";

export function BudgetWorkspacePage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const requests = useSyncExternalStore(budgetRequests.subscribe, budgetRequests.get);
  const { updateDocument, openDialog } = workspace;
  useEffect(() => () => budgetRequests.update({ investmentSummaryVisible: false, flowDiagramVisible: false }), []);
  // An account's section chosen in the navigation expands that account.
  const section = workspace.view.activeSection;
  useEffect(() => {
    if (section.startsWith("budget-account-")) requestBudgetAccount(section.slice("budget-account-".length), false);
  }, [section]);

  const onChangeBudgets = useCallback(
    (budgets: readonly Budget[]) => updateDocument((latest) => (latest.budgets === budgets ? latest : { ...latest, budgets })),
    [updateDocument],
  );
  const onChangeAccountBalance = useCallback(
    (accountId: string, balance: number) =>
      updateDocument((latest) => {
        const index = latest.savingsAccountAssets.findIndex((account) => account.id === accountId);
        if (index < 0 || latest.savingsAccountAssets[index].balance === balance) return latest;
        const savingsAccountAssets = [...latest.savingsAccountAssets];
        savingsAccountAssets[index] = { ...savingsAccountAssets[index], balance };
        return { ...latest, savingsAccountAssets };
      }),
    [updateDocument],
  );

  return (
    <BudgetPage
      document={document}
      locale={locale}
      goalPlanner={domainRules.goalPlanner}
      onChangeBudgets={onChangeBudgets}
      onChangeAccountBalance={onChangeAccountBalance}
      onEditAsset={(id, family) => openDialog(entitySlots.editor, { kind: "asset", family, id })}
      onEditSupport={(id) => openDialog(entitySlots.editor, { kind: "support", id })}
      onEditLiability={(id, family) => openDialog(entitySlots.editor, { kind: "liability", family, id })}
      onEditInvestmentGoal={(goal) => openInvestmentGoalDialog(workspace, goal, "budget")}
      onCreateCurrentAccount={() => openDialog(budgetCurrentAccountSlot)}
      expandAccountRequest={requests.expandAccount}
      investmentGoalRequest={requests.investmentGoal}
      focusEntryRequest={requests.focusEntry}
      onScrollElementIntoView={(element, position) => {
        const scroller = element.closest<HTMLElement>(".workspace");
        if (scroller !== null) scrollWorkspaceTo(scroller, element, { block: position });
        else element.scrollIntoView({ block: position });
      }}
      onInvestmentGoalDialogClosed={(goalId) => {
        budgetRequests.update({ investmentGoal: undefined });
        if (workspace.latestDocument().investmentGoals.some((goal) => goal.id === goalId)) showInvestmentGoal(workspace, goalId);
      }}
      onInvestmentSummaryVisibilityChange={(visible) => budgetRequests.update({ investmentSummaryVisible: visible })}
      onFlowDiagramVisibilityChange={(visible) => budgetRequests.update({ flowDiagramVisible: visible })}
      onChecksMonthChange={(month) => budgetRequests.update({ checksMonth: month })}
      onShowChecks={(accountId, kind) => budgetRequests.update({ showChecks: { accountId, kind, requestId: Date.now() } })}
      checksLinkLabel={checksTexts[locale].title}
      registerPendingEditFlush={workspace.registerPendingEditFlush}
    />
  );
}
