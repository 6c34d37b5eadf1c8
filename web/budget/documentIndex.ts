// Lookups by id over one document, built once per document object.
//
// Documents are immutable, so an index keyed by the document's identity stays
// valid for as long as the document lives; a changed document is a new object
// and gets its own index. This keeps every budget computation linear in the
// number of entries instead of searching the collections for each entry.

import type {
  AssetFamily,
  Budget,
  BudgetEntry,
  InvestmentGoal,
  LiabilityFamily,
  Loan,
  SavingsAccountAsset,
  Support,
  VoreviDocument,
} from "../document";
import { assetFamilies, familyCollections } from "../document";

export interface DocumentIndex {
  readonly savingsById: ReadonlyMap<string, SavingsAccountAsset>;
  readonly supportsById: ReadonlyMap<string, Support>;
  readonly goalsById: ReadonlyMap<string, InvestmentGoal>;
  /** The first budget of each account id. */
  readonly budgetByAccountId: ReadonlyMap<string, Budget>;
  /** The budget that holds each stored entry object. */
  readonly budgetByEntry: ReadonlyMap<BudgetEntry, Budget>;
  asset(family: string | undefined, id: string | undefined): unknown;
  loan(family: string | undefined, id: string | undefined): Loan | undefined;
}

const indexes = new WeakMap<VoreviDocument, DocumentIndex>();

function byId<T extends { readonly id: string }>(items: readonly T[] | undefined): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of items ?? []) if (!map.has(item.id)) map.set(item.id, item);
  return map;
}

const assetFamilySet = new Set<string>(assetFamilies);

export function documentIndex(document: VoreviDocument): DocumentIndex {
  const cached = indexes.get(document);
  if (cached !== undefined) return cached;

  const savingsById = byId(document.savingsAccountAssets);
  const assetMaps = new Map<string, Map<string, unknown>>();
  const loanMaps = new Map<string, Map<string, Loan>>();
  const budgetByAccountId = new Map<string, Budget>();
  const budgetByEntry = new Map<BudgetEntry, Budget>();
  for (const budget of document.budgets ?? []) {
    if (!budgetByAccountId.has(budget.accountId)) budgetByAccountId.set(budget.accountId, budget);
    for (const entry of budget.entries ?? []) if (!budgetByEntry.has(entry)) budgetByEntry.set(entry, budget);
  }

  const index: DocumentIndex = {
    savingsById,
    supportsById: byId(document.supports),
    goalsById: byId(document.investmentGoals),
    budgetByAccountId,
    budgetByEntry,
    asset(family, id) {
      if (family === undefined || id === undefined || !assetFamilySet.has(family)) return undefined;
      if (family === "savings") return savingsById.get(id);
      let map = assetMaps.get(family);
      if (map === undefined) {
        const key = familyCollections[family as AssetFamily];
        map = byId((document[key] ?? []) as readonly { readonly id: string }[]) as Map<string, unknown>;
        assetMaps.set(family, map);
      }
      return map.get(id);
    },
    loan(family, id) {
      if (id === undefined || (family !== "real_estate_loans" && family !== "personal_loans")) return undefined;
      let map = loanMaps.get(family);
      if (map === undefined) {
        map = byId(document[familyCollections[family as LiabilityFamily]] ?? []);
        loanMaps.set(family, map);
      }
      return map.get(id);
    },
  };
  indexes.set(document, index);
  return index;
}

/** Currency of the savings account of a budget, or undefined when the account does not exist. */
export function budgetAccountCurrency(document: VoreviDocument, budget: Budget): string | undefined {
  return documentIndex(document).savingsById.get(budget.accountId)?.currency;
}
