// "Add an account" without a current or joint account to budget: the savings
// editor opens on a new current account (type locked) on the first support,
// and its save also creates the account's budget, in the same change; the
// budget page then shows that account expanded.

import { EntityDialogHost } from "../../assets/EntityDialogHost";
import type { VoreviDocument } from "../../document/types";
import type { DialogProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { requestBudgetAccount } from "./budgetRequests";

/** Appends an empty budget for every new current account of `next` that `previous` lacked. */
export function withBudgetForNewAccount(previous: VoreviDocument, next: VoreviDocument): VoreviDocument {
  const known = new Set(previous.savingsAccountAssets.map((account) => account.id));
  const added = next.savingsAccountAssets.filter((account) => !known.has(account.id) && !next.budgets.some((budget) => budget.accountId === account.id));
  if (added.length === 0) return next;
  return {
    ...next,
    budgets: [...next.budgets, ...added.map((account) => ({ id: globalThis.crypto.randomUUID(), accountId: account.id, minimumBalance: 0, entries: [], incomingTransfers: [] }))],
  };
}

export function BudgetCurrentAccountSlot({ locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const document = workspace.view.document;
  const supportId = document.supports[0]?.id;
  return (
    <EntityDialogHost
      document={document}
      locale={locale}
      request={{ kind: "asset", family: "savings", ...(supportId !== undefined ? { supportId } : {}), lockAccountType: true }}
      updateDocument={(updater, undoable) =>
        workspace.updateDocument((latest) => {
          const next = updater(latest);
          return next === latest ? latest : withBudgetForNewAccount(latest, next);
        }, { undoable })
      }
      onClose={close}
      onRevealItem={(_family, id) => {
        workspace.showPage("budget", "budget-accounts");
        requestBudgetAccount(id);
      }}
    />
  );
}
