// Applying a reviewed import: the selected items are written into the
// document in one step (figures of existing positions, new positions,
// positions missing from a support's statement, the support's own figures,
// and the matches the user confirmed), or nothing is written at all. Also the
// per-item checks the import dialog shows while the user edits.

import {
  addMatchingRules,
  applyValueUpdate,
  createCashInvestmentAsset,
  createCryptoAsset,
  createOtherAsset,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  familyCollections,
  isFamily,
  isIsoDate,
  isLiabilityFamily,
  listUpdateItems,
  matchingRuleSignature,
  removeAssetFromHistory,
  removeLiabilityFromHistory,
  resolveUpdateTarget,
  updateFieldsByFamily,
} from "../document";
import type { Family, Loan, MatchingRule, UpdateField, UpdateItem, VoreviDocument } from "../document/types";
import { parseDecimalInput } from "../i18n/decimalText";
import {
  changedImportFields,
  type ImportItem,
  type ImportReview,
  type ImportScope,
  importReviewSnapshot,
  isMoneyValueConsistent,
  type SupportObservationService,
} from "./review";

export type ApplyResult =
  | { ok: true; document: VoreviDocument }
  | { ok: false; reason: "stale" | "invalid" | "dependency"; key?: string };

export type IssueReason =
  | "missing"
  | "invalidChoice"
  | "invalidName"
  | "invalidCurrency"
  | "invalidCode"
  | "invalidNumber"
  | "invalidDate"
  | "currencyConversion";

export interface ItemIssue {
  field: string;
  reason: IssueReason;
}

const identityFields: Readonly<Record<Family, string>> = Object.freeze({
  securities: "symbol",
  crypto: "code",
  scpi: "code",
  real_estate: "propertyType",
  savings: "accountType",
  cash_investments: "investmentType",
  other_assets: "assetType",
  precious_metals: "metal",
  real_estate_loans: "loanKind",
  personal_loans: "loanKind",
});

/** The record field that identifies a position of the family. */
export function identityFieldOf(family: Family): string {
  return identityFields[family];
}

const loanKinds = ["amortizing", "bullet", "bridge", "deferred_amortization", "stepped", "other"];

export const importIdentityChoices: Readonly<Partial<Record<Family, readonly string[]>>> = Object.freeze({
  real_estate: ["apartment", "house", "building", "parking", "land", "commercial", "other"],
  savings: ["current_account", "joint_account", "cash_account", "savings_book", "term_account", "life_insurance", "retirement_plan", "liquidity"],
  cash_investments: ["crowdlending", "crowdfunding", "broker_cash", "money_market_funds", "short_term_bonds", "other"],
  other_assets: [
    "other",
    "jewelry",
    "pokemon_cards",
    "watch",
    "artwork",
    "gemstones",
    "private_equity",
    "wine",
    "collectible_banknote",
    "collectible_coin",
    "classic_car",
  ],
  precious_metals: ["gold", "silver", "platinum", "palladium", "rhodium", "osmium"],
  real_estate_loans: loanKinds,
  personal_loans: loanKinds,
});

const codeFamilies = new Set<string>(["securities", "crypto", "scpi"]);

function identityValue(item: ImportItem): string {
  if (!isFamily(item.family)) return "";
  const value = item.identity[identityFieldOf(item.family)];
  return typeof value === "string" ? value.trim() : "";
}

/** Whether the item's identity field holds an acceptable value for its family. */
export function isImportIdentityValid(item: ImportItem): boolean {
  if (!isFamily(item.family)) return false;
  const value = identityValue(item);
  if (codeFamilies.has(item.family)) return /^[\p{L}\p{N}._:-]{1,40}$/u.test(value);
  return (importIdentityChoices[item.family] ?? []).includes(value);
}

function expectedKind(family: Family): "asset" | "liability" {
  return isLiabilityFamily(family) ? "liability" : "asset";
}

function isAcceptableValue(field: string, value: string | undefined): boolean {
  if (value === undefined) return false;
  if (field === "valuationDate") return isIsoDate(value);
  // Decimal notation only: "0x10" or "1 000" are not numbers here.
  const number = parseDecimalInput(value);
  return number !== undefined && number >= 0;
}

/** The problems of a selected new or existing item, field by field. */
export function importItemIssues(item: ImportItem): ItemIssue[] {
  if (!item.apply || (item.interpretation !== "new" && item.interpretation !== "existing")) return [];
  const issues: ItemIssue[] = [];
  if (item.interpretation === "new") {
    if (!isFamily(item.family)) issues.push({ field: "family", reason: "missing" });
    else if (item.kind !== expectedKind(item.family)) issues.push({ field: "family", reason: "invalidChoice" });
    if (item.name.trim() === "") issues.push({ field: "name", reason: "missing" });
    else if (item.name.length > 500) issues.push({ field: "name", reason: "invalidName" });
    if (item.currency.trim() === "") issues.push({ field: "currency", reason: "missing" });
    else if (!/^[A-Z]{3}$/.test(item.currency)) issues.push({ field: "currency", reason: "invalidCurrency" });
    if (isFamily(item.family) && !isImportIdentityValid(item)) {
      const reason: IssueReason =
        identityValue(item) === "" ? "missing" : codeFamilies.has(item.family) ? "invalidCode" : "invalidChoice";
      issues.push({ field: "identity", reason });
    }
  }
  const fields =
    item.interpretation === "new" && isFamily(item.family) ? updateFieldsByFamily[item.family] : Object.keys(item.values);
  for (const field of fields) {
    const value = item.values[field];
    if (value !== undefined && !isMoneyValueConsistent(item, field)) issues.push({ field, reason: "currencyConversion" });
    if (!isAcceptableValue(field, value)) {
      const blank = value === undefined || value.trim() === "";
      if (field === "valuationDate") issues.push({ field, reason: blank ? "missing" : "invalidDate" });
      else issues.push({ field, reason: blank ? "missing" : "invalidNumber" });
    }
  }
  return issues;
}

// ---------------------------------------------------------------------------
// Positions

type PositionRecord = { readonly id: string } & Readonly<Record<string, unknown>>;

const factories: Readonly<Record<Family, (currency: string) => PositionRecord>> = {
  real_estate: () => createRealEstateAsset() as unknown as PositionRecord,
  scpi: () => createScpiAsset() as unknown as PositionRecord,
  securities: () => createSecuritiesAsset() as unknown as PositionRecord,
  crypto: () => createCryptoAsset() as unknown as PositionRecord,
  precious_metals: () => createPreciousMetalAsset() as unknown as PositionRecord,
  savings: () => createSavingsAccountAsset() as unknown as PositionRecord,
  cash_investments: () => createCashInvestmentAsset() as unknown as PositionRecord,
  other_assets: () => createOtherAsset() as unknown as PositionRecord,
  real_estate_loans: (currency) => createRealEstateLoan(currency) as unknown as PositionRecord,
  personal_loans: (currency) => createPersonalLoan(currency) as unknown as PositionRecord,
};

/** The record of a new position with its family's defaults; an imported loan is tracked by hand. */
export function newPositionFor(family: Family, currency: string, supportId: string): PositionRecord {
  const record: Record<string, unknown> = { ...factories[family](currency), supportId, currency };
  if (isLiabilityFamily(family)) record.trackingMode = "manual";
  return record as PositionRecord;
}

function collectionOf(document: VoreviDocument, family: Family): readonly PositionRecord[] {
  return document[familyCollections[family]] as unknown as readonly PositionRecord[];
}

function withCollection(document: VoreviDocument, family: Family, records: readonly PositionRecord[]): VoreviDocument {
  return { ...document, [familyCollections[family]]: records } as VoreviDocument;
}

function budgetUsesAccount(document: VoreviDocument, family: Family, id: string): boolean {
  return family === "savings" && document.budgets.some((budget) => budget.accountId === id);
}

/** The document without the position, or null when it cannot be removed. */
export function removePortfolioItem(
  document: VoreviDocument,
  family: Family,
  id: string,
  purgeHistory = false,
): VoreviDocument | null {
  if (budgetUsesAccount(document, family, id)) return null;
  const records = collectionOf(document, family);
  if (!records.some((record) => record.id === id)) return null;
  let next = withCollection(document, family, records.filter((record) => record.id !== id));
  if (!isLiabilityFamily(family)) {
    const detach = (loans: readonly Loan[]) =>
      loans.map((loan) =>
        loan.associatedAssets.some((ref) => ref.family === family && ref.id === id)
          ? { ...loan, associatedAssets: loan.associatedAssets.filter((ref) => !(ref.family === family && ref.id === id)) }
          : loan,
      );
    if (family === "real_estate" || family === "scpi") {
      next = { ...next, realEstateLoanLiabilities: detach(next.realEstateLoanLiabilities) };
    }
    next = { ...next, personalLoanLiabilities: detach(next.personalLoanLiabilities) };
  }
  if (purgeHistory) {
    next = isLiabilityFamily(family) ? removeLiabilityFromHistory(next, family, id) : removeAssetFromHistory(next, family, id);
  }
  return next;
}

// ---------------------------------------------------------------------------
// Applying

function comparable(text: string): string {
  return text.trim().toLocaleLowerCase().replace(/\s+/g, " ");
}

function valuesToWrite(item: ImportItem, fields: readonly string[]): Partial<Record<UpdateField, number | string>> {
  const values: Partial<Record<UpdateField, number | string>> = {};
  for (const field of fields) {
    const text = item.values[field];
    if (text === undefined) continue;
    values[field as UpdateField] = field === "valuationDate" ? text : Number(text);
  }
  return values;
}

function sameRule(rule: MatchingRule, source: ImportItem["matchingSource"], reference: string): boolean {
  if (source === undefined) return false;
  const expected = { ...source, targetReference: reference };
  return (
    rule.targetReference === reference &&
    matchingRuleSignature(rule) === matchingRuleSignature(expected) &&
    rule.sourceName === source.sourceName
  );
}

interface PlannedWrite {
  item: ImportItem;
  row?: UpdateItem;
  values: Partial<Record<UpdateField, number | string>>;
}

function isStale(document: VoreviDocument, scope: ImportScope, review: ImportReview): boolean {
  const scheduleId = "id" in scope ? scope.id : undefined;
  if (scheduleId !== review.scheduleId) return true;
  if ("id" in scope && (scope.status !== "active" || scope.method !== "local_ai")) return true;
  if (resolveUpdateTarget(document, scope.target) === undefined) return true;
  return importReviewSnapshot(document, scope) !== review.snapshot;
}

export interface ApplyImportOptions {
  /** Reviews and writes the support's own figures; a review that carries them is refused without it. */
  supportObservation?: SupportObservationService;
  now?: string;
}

/**
 * The support's reviewed figures to write: nothing to write when the review
 * holds none or the user chose to ignore them; refused when the support is
 * gone, the figures fail their checks, or no service is there to write figures
 * the review carries (they would be dropped while the save reports success).
 */
function reviewedSupport(
  document: VoreviDocument,
  supportIndex: number,
  review: ImportReview,
  service: SupportObservationService | undefined,
  timestamp: string,
): { ok: true; written?: unknown } | { ok: false } {
  if (review.support === undefined) return { ok: true };
  if (service === undefined) return { ok: false };
  if (!service.hasChanges(review.support)) return { ok: true };
  if (supportIndex < 0) return { ok: false };
  const written = service.apply(document.supports[supportIndex], review.support, timestamp);
  return written === undefined ? { ok: false } : { ok: true, written };
}

/** Writes the selected items of a review, all or nothing. */
export function applyImportReview(document: VoreviDocument, scope: ImportScope, review: ImportReview, options: ApplyImportOptions = {}): ApplyResult {
  if (isStale(document, scope, review)) return { ok: false, reason: "stale" };
  const target = scope.target;
  const forSupport = target.kind === "support";
  const timestamp = options.now ?? new Date().toISOString();

  const supportIndex = forSupport ? document.supports.findIndex((candidate) => candidate.id === target.id) : -1;
  const support = forSupport ? reviewedSupport(document, supportIndex, review, options.supportObservation, timestamp) : { ok: true as const };
  if (!support.ok) return { ok: false, reason: "invalid", key: "support" };

  const rows = listUpdateItems(document, target, review.scheduleId === undefined);
  const eligible = new Map(rows.filter((row) => row.eligible).map((row) => [row.reference, row]));
  const selected = review.items.filter((item) => item.apply);
  const writes: PlannedWrite[] = [];
  const rules: MatchingRule[] = [];
  const seenReferences = new Set<string>();
  const newIdentities = new Set<string>();
  const invalid = (item: ImportItem): ApplyResult => ({ ok: false, reason: "invalid", key: item.key });

  for (const item of selected) {
    if (item.interpretation !== "existing" && item.interpretation !== "new" && item.interpretation !== "deletion") return invalid(item);
    let row: UpdateItem | undefined;
    if (item.interpretation !== "new") {
      row = item.reference === null ? undefined : eligible.get(item.reference);
      if (row === undefined) return invalid(item);
      if (item.family !== row.target.family || item.kind !== row.target.kind) return invalid(item);
    }
    if (item.interpretation === "new" && (!forSupport || item.reference !== null || !isFamily(item.family))) return invalid(item);
    if (importItemIssues(item).length > 0) return invalid(item);
    if (item.interpretation === "deletion") {
      if (!forSupport) return invalid(item);
      if (row !== undefined && budgetUsesAccount(document, row.target.family as Family, row.target.id)) {
        return { ok: false, reason: "dependency", key: item.key };
      }
    }
    if (item.interpretation === "new" && isFamily(item.family)) {
      const family = item.family;
      const identityKeys = [...Object.keys(item.identity), identityFieldOf(family)];
      const clash = rows.some((candidate) => {
        if (candidate.target.family !== family) return false;
        if (comparable(candidate.name) === comparable(item.name)) return true;
        const record = collectionOf(document, family).find((entry) => entry.id === candidate.target.id);
        return identityKeys.some((key) => {
          const mine = key === identityFieldOf(family) ? identityValue(item) : item.identity[key];
          const theirs = record?.[key];
          return typeof mine === "string" && mine.trim() !== "" && typeof theirs === "string" && comparable(theirs) === comparable(mine);
        });
      });
      if (clash) return invalid(item);
      const identityKey = `${family}|${comparable(item.identity.symbol ?? item.identity.code ?? item.name)}`;
      if (newIdentities.has(identityKey)) return invalid(item);
      newIdentities.add(identityKey);
    }
    const allowedFields: readonly string[] =
      item.interpretation === "new" && isFamily(item.family) ? updateFieldsByFamily[item.family] : (row?.fields ?? []);
    if (item.interpretation !== "deletion") {
      for (const field of Object.keys(item.values)) {
        if (!allowedFields.includes(field) || !isMoneyValueConsistent(item, field, document)) return invalid(item);
      }
    }
    if (item.interpretation === "existing" && row !== undefined) {
      if (Object.keys(item.values).length === 0 || item.currency !== row.currency) return invalid(item);
    }
    if (row !== undefined) {
      if (seenReferences.has(row.reference)) return invalid(item);
      seenReferences.add(row.reference);
    }
    if (item.interpretation === "existing" && item.confirmedMatchingRule !== undefined) {
      if (row === undefined || !sameRule(item.confirmedMatchingRule, item.matchingSource, row.reference)) return invalid(item);
      rules.push(item.confirmedMatchingRule);
    }
    const fields = item.interpretation === "existing" ? changedImportFields(item) : allowedFields;
    if (item.interpretation === "existing" && fields.length === 0) continue;
    writes.push({ item, row, values: item.interpretation === "deletion" ? {} : valuesToWrite(item, fields) });
  }

  if (writes.length === 0 && rules.length === 0 && support.written === undefined) return { ok: true, document };

  let working = document;
  for (const write of writes) {
    const { item, row } = write;
    if (item.interpretation === "deletion" && row !== undefined) {
      const removed = removePortfolioItem(working, row.target.family as Family, row.target.id);
      if (removed === null) return { ok: false, reason: "dependency", key: item.key };
      working = removed;
    } else if (item.interpretation === "existing" && row !== undefined) {
      working = applyValueUpdate(working, row.target.family as Family, row.target.id, write.values, timestamp);
    } else if (item.interpretation === "new" && isFamily(item.family)) {
      const family = item.family;
      let identity = identityValue(item);
      if (family === "securities") identity = identity.toUpperCase();
      if (family === "crypto") identity = identity.toLocaleLowerCase();
      let record: Record<string, unknown> = {
        ...newPositionFor(family, item.currency, target.id),
        name: item.name.trim(),
        [identityFieldOf(family)]: identity,
        ...write.values,
        updatedAt: timestamp,
      };
      if (family === "real_estate_loans") record = evaluateRealEstateLoan(working, record as unknown as Loan) as unknown as Record<string, unknown>;
      if (family === "personal_loans") record = evaluatePersonalLoan(working, record as unknown as Loan) as unknown as Record<string, unknown>;
      working = withCollection(working, family, [...collectionOf(working, family), record as PositionRecord]);
    }
  }
  if (support.written !== undefined && supportIndex >= 0 && support.written !== document.supports[supportIndex]) {
    const supports = [...working.supports];
    supports[supportIndex] = support.written as (typeof supports)[number];
    working = { ...working, supports };
  }
  if (rules.length > 0) working = addMatchingRules(working, target, rules);
  return { ok: true, document: working };
}
