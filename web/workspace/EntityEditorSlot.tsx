// The asset and loan editors, through the entity dialogs' host (loaded on
// first use); a save is one undoable step and a creation is revealed on the
// portfolio page.

import { EntityDialogHost, type EntityDialogRequest } from "../assets/EntityDialogHost";
import type { Family } from "../document/types";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";
import { BudgetAccountDeletion } from "./budget/BudgetAccountDeletion";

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
      onContainerSaved={(_kind, _id, isNew) => {
        // A structure or support created through the organisation commands clears the portfolio search.
        if (isNew) workspace.setPortfolioSearch("");
      }}
    />
  );
}
