// The "entity-dialog" slot: the entity dialogs of web/assets on the open
// document. `openDialog("entity-dialog", request)` with an
// `EntityDialogRequest` (an asset or loan to edit or create, a support, a
// depositary, a deletion, a balance operation or the portfolio properties).

import type { EntityDialogRequest } from "../assets/EntityDialogHost";
import { EntityDialogHost } from "../assets/EntityDialogHost";
import type { Family } from "../document/types";
import { lifecycleSlots } from "./lifecycle";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";
import { BudgetAccountDeletion } from "./budget/BudgetAccountDeletion";

export const entityDialogSlot = "entity-dialog";

/** The portfolio page's section of each family. */
export const familySectionIds: Readonly<Record<Family, string>> = {
  real_estate: "real-estate",
  securities: "securities",
  crypto: "crypto",
  precious_metals: "precious-metals",
  scpi: "scpi",
  savings: "savings",
  cash_investments: "cash-investments",
  other_assets: "other-assets",
  real_estate_loans: "real-estate-loans",
  personal_loans: "personal-loans",
};

export function EntityDialogSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const file = workspace.view.currentFile;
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
      onRevealItem={(family) => workspace.showPage("portfolio", familySectionIds[family])}
      onRequireExchangeRatePair={(pair) => workspace.reportCurrencyPairs?.([pair])}
      currentFile={file === undefined ? null : { path: file.path ?? "", name: file.name, encrypted: file.encrypted === true }}
      onEncryptionAction={(mode) => {
        if (file !== undefined) workspace.openDialog(lifecycleSlots.fileEncryption, { mode, file });
      }}
    />
  );
}
