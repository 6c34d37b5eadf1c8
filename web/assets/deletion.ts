// Removing items and containers from a document, with or without their
// history. Pure functions: a document in, a new document out.

import { allFamilies, familyCollections, isAssetFamily, isLiabilityFamily } from "../document/constants";
import { removeAssetFromHistory, removeJournalElement, removeLiabilityFromHistory } from "../document/historyRemoval";
import type { AnyAsset, AssetRef, Family, Loan, VoreviDocument } from "../document/types";
import type { MessageKey } from "../i18n/messages";

/** The confirmation text of an item's deletion. */
export function deleteMessageKey(document: VoreviDocument, family: Family, id: string): MessageKey {
  switch (family) {
    case "real_estate":
    case "scpi": {
      const loans = [...document.realEstateLoanLiabilities, ...document.personalLoanLiabilities];
      const associated = loans.some((loan) => loan.associatedAssets.some((entry) => entry.family === family && entry.id === id));
      return associated ? "realEstateLoans.confirmDeleteAssociatedAsset" : "common.confirmDelete";
    }
    case "savings":
      return "savings.confirmDelete";
    case "cash_investments":
      return "cashInvestments.confirmDelete";
    case "real_estate_loans":
      return "realEstateLoans.confirmDelete";
    case "personal_loans":
      return "personalLoans.confirmDelete";
    default:
      return "common.confirmDelete";
  }
}

function withoutAssociations(loans: readonly Loan[], removed: (entry: AssetRef) => boolean): Loan[] {
  return loans.map((loan) => (loan.associatedAssets.some(removed) ? { ...loan, associatedAssets: loan.associatedAssets.filter((entry) => !removed(entry)) } : loan));
}

/**
 * The document without one position, or null when that family has no item
 * with this id or when it is a savings account that carries a budget. Real
 * estate and SCPI leave the associations of real-estate loans; any asset
 * leaves those of personal loans. With `purgeHistory` its history goes too.
 */
export function removePortfolioItem(document: VoreviDocument, family: Family, id: string, purgeHistory = false): VoreviDocument | null {
  const key = familyCollections[family];
  const collection = document[key] as readonly { readonly id: string }[];
  if (!collection.some((item) => item.id === id)) return null;
  if (family === "savings" && document.budgets.some((budget) => budget.accountId === id)) return null;
  let next: VoreviDocument = { ...document, [key]: collection.filter((item) => item.id !== id) };
  if (isAssetFamily(family)) {
    const removed = (entry: AssetRef) => entry.family === family && entry.id === id;
    if (family === "real_estate" || family === "scpi") next = { ...next, realEstateLoanLiabilities: withoutAssociations(next.realEstateLoanLiabilities, removed) };
    next = { ...next, personalLoanLiabilities: withoutAssociations(next.personalLoanLiabilities, removed) };
  }
  if (purgeHistory) next = isLiabilityFamily(family) ? removeLiabilityFromHistory(next, family, id) : removeAssetFromHistory(next, family, id);
  return next;
}

/** The number of assets and loans of the ten families held on these supports. */
export function countItemsOnSupports(document: VoreviDocument, supportIds: readonly string[]): number {
  const wanted = new Set(supportIds);
  let count = 0;
  for (const family of allFamilies) {
    for (const item of document[familyCollections[family]] as readonly (AnyAsset | Loan)[]) if (wanted.has(item.supportId)) count += 1;
  }
  return count;
}

export interface RemoveContainersOptions {
  readonly supportIds: readonly string[];
  readonly removeSupports: boolean;
  readonly removeAssetsAndLiabilities: boolean;
  readonly removeFromHistory: boolean;
  readonly depositaryId?: string;
}

/**
 * Removes a depositary and/or supports, and optionally what they hold and its
 * history. Budgets of removed accounts go, and so do the incoming transfers
 * that other budgets draw from a removed account (as when the account itself
 * is deleted); removed assets leave every loan's associations.
 */
export function removeContainers(document: VoreviDocument, options: RemoveContainersOptions): VoreviDocument {
  const { supportIds, removeSupports, removeAssetsAndLiabilities, removeFromHistory, depositaryId } = options;
  const listed = new Set(supportIds);
  let next: VoreviDocument = document;

  // 1. The depositary.
  if (depositaryId !== undefined) next = { ...next, depositaries: next.depositaries.filter((depositary) => depositary.id !== depositaryId) };

  // 2. The supports, and the goals that were scoped to them alone.
  if (removeSupports) {
    next = {
      ...next,
      supports: next.supports.filter((support) => !listed.has(support.id)),
      investmentGoals: next.investmentGoals
        .map((goal) => (goal.supportIds.some((id) => listed.has(id)) ? { ...goal, supportIds: goal.supportIds.filter((id) => !listed.has(id)) } : goal))
        .filter((goal) => !(goal.scopeType === "supports" && goal.supportIds.length === 0)),
    };
  }

  // 3. The items held on them.
  const removedAssets: AssetRef[] = [];
  const removedLoans: { family: Family; id: string }[] = [];
  if (removeAssetsAndLiabilities) {
    const changes: Partial<Record<string, unknown>> = {};
    for (const family of allFamilies) {
      const key = familyCollections[family];
      const items = next[key] as readonly (AnyAsset | Loan)[];
      const gone = items.filter((item) => listed.has(item.supportId));
      if (gone.length === 0) continue;
      for (const item of gone) {
        if (isAssetFamily(family)) removedAssets.push({ family, id: item.id });
        else removedLoans.push({ family, id: item.id });
      }
      changes[key] = items.filter((item) => !listed.has(item.supportId));
    }
    next = { ...next, ...changes } as VoreviDocument;
  }

  // 4. Budgets of removed accounts, transfers drawn from them, and associations of removed assets.
  if (removedAssets.length > 0) {
    const removedSavings = new Set(removedAssets.filter((entry) => entry.family === "savings").map((entry) => entry.id));
    if (removedSavings.size > 0) {
      next = {
        ...next,
        budgets: next.budgets
          .filter((budget) => !removedSavings.has(budget.accountId))
          .map((budget) =>
            budget.incomingTransfers.some((transfer) => removedSavings.has(transfer.sourceAccountId))
              ? { ...budget, incomingTransfers: budget.incomingTransfers.filter((transfer) => !removedSavings.has(transfer.sourceAccountId)) }
              : budget,
          ),
      };
    }
    const removed = (entry: AssetRef) => removedAssets.some((gone) => gone.family === entry.family && gone.id === entry.id);
    next = {
      ...next,
      realEstateLoanLiabilities: withoutAssociations(next.realEstateLoanLiabilities, removed),
      personalLoanLiabilities: withoutAssociations(next.personalLoanLiabilities, removed),
    };
  }

  // 5. History.
  if (removeFromHistory) {
    for (const asset of removedAssets) next = removeAssetFromHistory(next, asset.family, asset.id);
    for (const loan of removedLoans) next = removeLiabilityFromHistory(next, loan.family, loan.id);
    if (removeSupports) for (const id of supportIds) next = removeJournalElement(next, "supports", id, true);
    if (depositaryId !== undefined) next = removeJournalElement(next, "depositaries", depositaryId, true);
  }
  return next;
}

