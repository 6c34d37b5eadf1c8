// The asset and loan editors, through the entity dialogs' host (loaded on
// first use); a save is one undoable step and a creation is revealed on the
// portfolio page.

import { EntityDialogHost, type EntityDialogRequest } from "../assets/EntityDialogHost";
import type { Family } from "../document/types";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";
import { BudgetAccountDeletion } from "./budget/BudgetAccountDeletion";
import type { WorkspaceApi } from "./workspaceContext";
import { undefinedDepositaryKey } from "./portfolio/portfolioItems";

/**
 * A holding structure or support created through the organisation commands (or a card's "Add support"): the
 * portfolio page switches to the depositary grouping without its search, shows the new record's card selected
 * and, for a support, its row expanded.
 */
export function revealNewContainer(workspace: Pick<WorkspaceApi, "latestDocument" | "updateDocument" | "setPortfolioSearch" | "showPage" | "toggleExpanded">, kind: "support" | "depositary", id: string): void {
  const latest = workspace.latestDocument();
  workspace.updateDocument(
    (current) => (current.voreviView.groupBy === "depositary" ? current : { ...current, voreviView: { ...current.voreviView, groupBy: "depositary" } }),
    { undoable: false },
  );
  workspace.setPortfolioSearch("");
  const depositaryId = kind === "depositary" ? id : latest.supports.find((support) => support.id === id)?.depositaryId ?? "";
  const sectionId = `depositary-${depositaryId !== "" && latest.depositaries.some((entry) => entry.id === depositaryId) ? depositaryId : undefinedDepositaryKey}`;
  workspace.showPage("portfolio", sectionId);
  workspace.toggleExpanded(sectionId, true);
  if (kind === "support") workspace.toggleExpanded(id, true);
}

export function EntityEditorSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  return (
    <EntityDialogHost
      document={workspace.view.document}
      locale={locale}
      request={params as EntityDialogRequest}
      updateDocument={(updater, undoable) => workspace.updateDocument(updater, { undoable })}
      onClose={close}
      renderBudgetedAccountDeletion={(accountId, done) => (
        <BudgetAccountDeletion document={workspace.view.document} locale={locale} accountId={accountId} updateDocument={(updater) => workspace.updateDocument(updater)} onDone={done} />
      )}
      onRevealItem={(family: Family, id: string) => workspace.revealNewItem(family, id)}
      onRequireExchangeRatePair={(pair) => workspace.reportCurrencyPairs?.([pair])}
      onContainerSaved={(kind, id, isNew) => {
        if (isNew) revealNewContainer(workspace, kind, id);
      }}
    />
  );
}
