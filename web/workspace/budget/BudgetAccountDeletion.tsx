// Deleting a savings account that carries a budget: the choice between
// deleting the budget with the account and handing the budget to another
// current or joint account without one; then, as one change, the account
// goes, its budget is removed or reassigned (with the transfers drawn from
// it), the personal loans forget it and, when asked, so does the history.

import { removePortfolioItem } from "../../assets/deletion";
import { JournalPurgeWarning } from "../../assets/DeleteDialogs";
import { isBudgetPageAccount } from "../../budget/ledger";
import { removeOrReassignBudgetAccount } from "../../budget/model";
import { ownersAffectedByElementRemoval } from "../../document/historyRemoval";
import type { VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import { BudgetAccountDeleteDialog } from "./budgetDialogs";
import { budgetPageTexts } from "./budgetTexts";

/** The document without the account, its budget removed (`delete`) or moved to `replacementAccountId` (`reassign`). */
export function deleteBudgetedSavingsAccount(
  document: VoreviDocument,
  accountId: string,
  mode: "delete" | "reassign",
  replacementAccountId: string | undefined,
  purgeHistory: boolean,
): VoreviDocument {
  const budgets = removeOrReassignBudgetAccount(document.budgets, accountId, mode, replacementAccountId);
  return removePortfolioItem({ ...document, budgets }, "savings", accountId, purgeHistory) ?? document;
}

export function BudgetAccountDeletion({ document, locale, accountId, updateDocument, onDone }: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly accountId: string;
  readonly updateDocument: (updater: (latest: VoreviDocument) => VoreviDocument) => void;
  readonly onDone: () => void;
}) {
  const texts = budgetPageTexts[locale];
  const account = document.savingsAccountAssets.find((item) => item.id === accountId);
  const transferCount = document.budgets.reduce((count, budget) => count + budget.incomingTransfers.filter((transfer) => transfer.sourceAccountId === accountId).length, 0);
  const replacements = document.savingsAccountAssets.filter(
    (item) => item.id !== accountId && isBudgetPageAccount(item) && !document.budgets.some((budget) => budget.accountId === item.id),
  );
  const owners = ownersAffectedByElementRemoval(document, "savingsAccountAssets", accountId);
  return (
    <BudgetAccountDeleteDialog
      locale={locale}
      texts={texts}
      accountName={account?.name ?? accountId}
      transferCount={transferCount}
      replacements={replacements}
      historyLabel={texts.deleteAccountHistory}
      purgeWarning={<JournalPurgeWarning locale={locale} owners={owners} />}
      onCancel={onDone}
      onDeleteBudget={(purge) => {
        updateDocument((latest) => deleteBudgetedSavingsAccount(latest, accountId, "delete", undefined, purge));
        onDone();
      }}
      onReassign={(replacement, purge) => {
        updateDocument((latest) => deleteBudgetedSavingsAccount(latest, accountId, "reassign", replacement, purge));
        onDone();
      }}
    />
  );
}
