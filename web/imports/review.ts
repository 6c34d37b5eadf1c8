// The import review: a validated extraction of a statement becomes, line by
// line, an existing position (and which), a position to create, or a line
// that matches no position with certainty; for a support, positions the
// statement no longer shows are proposed for deletion; detected amounts are
// converted into each position's currency with the document's rates; and a
// snapshot of everything the review depends on lets a stale review be
// refused when it is applied. Pure: the document is read, never changed.

import {
  convertDocumentAmount,
  findUpdateTargetEntity,
  findMatchingRuleItem,
  isFamily,
  isLiabilityFamily,
  listUpdateItems,
  matchingRuleMatches,
  normalizeMatchingRules,
  resolveUpdateTarget,
  sourceIdentityOf,
  updateFieldsByFamily,
  updatePreferencesFor,
} from "../document";
import type {
  ExchangeRate,
  Family,
  MatchingRule,
  SourceIdentity,
  UpdateField,
  UpdateItem,
  UpdateSchedule,
  UpdateTarget,
  VoreviDocument,
} from "../document/types";

export type DetectionFamily = Family | "unknown";
export type DetectionKind = "asset" | "liability" | "unknown";

export interface DetectedProperty {
  field: string;
  status: "recognized" | "absent" | "unreadable";
  value: string | number | null;
  observedUnit: string | null;
  evidence?: string;
  confidence?: unknown;
  derivation?: unknown;
}

export interface Detection {
  name: string;
  family: DetectionFamily;
  kind: DetectionKind;
  observedIdentity?: { symbol?: string | null; ticker?: string | null; code?: string | null; isin?: string | null } | null;
  suggestedReference: string | null;
  properties: DetectedProperty[];
  evidence: string;
  warnings: string[];
}

export interface Extraction {
  warnings: { scope: "source" | "expected-position-absent"; message: string }[];
  detections: Detection[];
  supportObservation?: unknown;
  validationIssues?: unknown[];
}

export type MoneyStatus = "blocked" | "assumed" | "unchanged" | "converted" | "manual";

export interface ImportMonetaryValue {
  sourceValue: string;
  sourceCurrency: string | null;
  targetCurrency: string;
  status: MoneyStatus;
  rate: number | null;
  reference: ExchangeRate | null;
}

export type Interpretation = "existing" | "new" | "unidentified" | "deletion";

export interface MatchingSource {
  sourceName: string;
  sourceFamily: DetectionFamily;
  sourceKind: DetectionKind;
  sourceIdentity: SourceIdentity;
}

export interface FamilyDraft {
  values: Record<string, string>;
  identity: Record<string, string>;
  monetaryValues: Record<string, ImportMonetaryValue>;
}

export interface ImportItem {
  key: string;
  detectionIndex: number | null;
  interpretation: Interpretation;
  apply: boolean;
  reference: string | null;
  family: DetectionFamily;
  kind: DetectionKind;
  matchingSource?: MatchingSource;
  confirmedMatchingRule?: MatchingRule;
  name: string;
  currency: string;
  observedCurrencies: string[];
  currencyConfirmed: boolean;
  identity: Record<string, string>;
  values: Record<string, string>;
  monetaryValues: Record<string, ImportMonetaryValue>;
  observedFields: string[];
  originalValues: Record<string, string>;
  evidence: string;
  warnings: string[];
  familyDrafts: Record<string, FamilyDraft>;
}

/** The support's own observed figures, reviewed and written by the import contract's support module. */
export interface SupportObservationService {
  createDraft(document: VoreviDocument, supportId: string, observation: unknown): unknown;
  hasChanges(draft: unknown): boolean;
  /** The support with the draft written, or undefined when the draft is refused. */
  apply(support: unknown, draft: unknown, timestamp: string): unknown;
}

export interface ImportReview {
  scheduleId?: string;
  snapshot: string;
  items: ImportItem[];
  partial: boolean;
  support?: unknown;
}

/** A schedule, or a bare target for an import started from a position without a schedule. */
export type ImportScope = UpdateSchedule | { target: UpdateTarget };

export const monetaryImportFields: readonly UpdateField[] = [
  "purchasePrice",
  "currentValue",
  "purchasePricePerShare",
  "resaleValuePerShare",
  "balance",
  "manualRemainingPrincipal",
];

const isMonetary = (field: string) => (monetaryImportFields as readonly string[]).includes(field);
const isCurrencyCode = (text: unknown): text is string => typeof text === "string" && /^[A-Z]{3}$/.test(text);

/** The currency a unit names: a three-letter code as it is, a few signs; otherwise undefined. */
export function currencyFromUnit(unit: string | null | undefined): string | undefined {
  if (typeof unit !== "string") return undefined;
  if (/^[A-Z]{3}$/.test(unit)) return unit;
  const signs: Record<string, string> = { "€": "EUR", US$: "USD", AU$: "AUD", NZ$: "NZD", HK$: "HKD" };
  return Object.hasOwn(signs, unit) ? signs[unit] : undefined;
}

function scheduleIdOf(scope: ImportScope): string | undefined {
  return "id" in scope && typeof scope.id === "string" ? scope.id : undefined;
}

function kindOfFamily(family: Family): "asset" | "liability" {
  return isLiabilityFamily(family) ? "liability" : "asset";
}

function fieldsOf(family: DetectionFamily): readonly UpdateField[] {
  return isFamily(family) ? updateFieldsByFamily[family] : [];
}

// ---------------------------------------------------------------------------
// Matching

function normalizedText(value: string): string {
  return value.trim().toLowerCase().replace(/\s+/g, " ");
}

export function looksLikeIsin(value: string): boolean {
  return /^[a-z]{2}[a-z0-9]{9}[0-9]$/i.test(value);
}

type Identifiers = Map<string, Set<string>>;

function identifiersOf(source: Readonly<Record<string, unknown>> | null | undefined, isSecurity: boolean): Identifiers {
  const identifiers: Identifiers = new Map();
  if (!source) return identifiers;
  for (const key of ["isin", "symbol", "ticker", "importTicker", "code"]) {
    const raw = source[key];
    if (typeof raw !== "string" || raw.trim() === "") continue;
    const value = normalizedText(raw);
    let type = key;
    if (key === "isin" || looksLikeIsin(value)) type = "isin";
    else if (key === "ticker" || key === "importTicker" || (key === "symbol" && isSecurity)) type = "ticker";
    const set = identifiers.get(type) ?? new Set<string>();
    set.add(value);
    identifiers.set(type, set);
  }
  return identifiers;
}

function identityConflicts(a: Identifiers, b: Identifiers): boolean {
  for (const [type, values] of a) {
    const other = b.get(type);
    if (other !== undefined && values.size > 0 && other.size > 0 && ![...values].some((value) => other.has(value))) return true;
  }
  return false;
}

function allValues(identifiers: Identifiers): Set<string> {
  const values = new Set<string>();
  for (const set of identifiers.values()) for (const value of set) values.add(value);
  return values;
}

function detectionIdentifiers(detection: Detection): Identifiers {
  return identifiersOf(detection.observedIdentity ?? undefined, detection.family === "securities");
}

function rowIdentifiers(row: UpdateItem): Identifiers {
  return identifiersOf(row.identity, row.target.family === "securities");
}

const distinguishingWords = new Set([
  "dist",
  "accumulating",
  "distributing",
  "capitalisation",
  "capitalization",
  "distribution",
  "hedged",
  "unhedged",
]);

function nameTokens(name: string): string[] {
  return (
    name
      .slice(0, 500)
      .normalize("NFKD")
      .replace(/\p{M}/gu, "")
      .toLowerCase()
      .match(/[\p{L}\p{N}]+/gu) ?? []
  );
}

function levenshtein(a: string, b: string): number {
  const first = [...a];
  const second = [...b];
  let previous = Array.from({ length: second.length + 1 }, (_, index) => index);
  for (let i = 1; i <= first.length; i += 1) {
    const current = [i];
    for (let j = 1; j <= second.length; j += 1) {
      const cost = first[i - 1] === second[j - 1] ? 0 : 1;
      current[j] = Math.min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost);
    }
    previous = current;
  }
  return previous[second.length];
}

/** How alike two position names are, from 0 to 1; share classes and numbered series never match. */
export function nameSimilarity(left: string, right: string): number {
  const a = nameTokens(left);
  const b = nameTokens(right);
  if (a.length === 0 || b.length === 0) return 0;
  const distinguishing = (tokens: string[]) =>
    tokens
      .filter((token) => /\p{N}/u.test(token) || [...token].length <= 3 || distinguishingWords.has(token))
      .sort()
      .join(" ");
  if (distinguishing(a) !== distinguishing(b)) return 0;
  const joinedA = [...a].sort().join(" ");
  const joinedB = [...b].sort().join(" ");
  if (joinedA === joinedB) return 1;
  const lengthA = [...joinedA].length;
  const lengthB = [...joinedB].length;
  if (Math.min(lengthA, lengthB) < 12) return 0;
  return 1 - levenshtein(joinedA, joinedB) / Math.max(lengthA, lengthB);
}

/** The rows a detection may be: by shared identifiers, else by a close name. */
export function candidatePositions(detection: Detection, rows: readonly UpdateItem[]): UpdateItem[] {
  const kept = rows.filter(
    (row) =>
      (detection.family === "unknown" || row.target.family === detection.family) &&
      (detection.kind === "unknown" || row.target.kind === detection.kind),
  );
  const own = detectionIdentifiers(detection);
  const ownValues = allValues(own);
  const byIdentifier = kept.filter((row) => {
    const theirs = rowIdentifiers(row);
    if (ownValues.size === 0) return allValues(theirs).has(normalizedText(detection.name));
    if (identityConflicts(own, theirs)) return false;
    const theirValues = allValues(theirs);
    return [...ownValues].some((value) => theirValues.has(value));
  });
  if (byIdentifier.length > 0) return byIdentifier;
  const scored = kept
    .map((row) => ({ row, score: nameSimilarity(detection.name, row.name) }))
    .sort((a, b) => b.score - a.score);
  if (scored.length === 0 || scored[0].score < 0.92) return [];
  const best = scored[0].score;
  return scored.filter((entry) => entry.score > best - 0.06).map((entry) => entry.row);
}

// ---------------------------------------------------------------------------
// Money

function isFiniteNonNegativeText(text: string): boolean {
  if (text.trim() === "") return false;
  const value = Number(text);
  return Number.isFinite(value) && value >= 0;
}

function storedRateRecord(document: VoreviDocument, from: string, to: string, direction: string | undefined): ExchangeRate | null {
  if (direction !== "direct" && direction !== "reverse") return null;
  const key = direction === "direct" ? `${from}_${to}` : `${to}_${from}`;
  const rates = document.exchangeRates as unknown as Readonly<Record<string, ExchangeRate>>;
  return Object.hasOwn(rates, key) ? rates[key] : null;
}

/** The item with its monetary values converted into its currency with the document's rates. */
export function convertImportItemMoney(document: VoreviDocument, item: ImportItem): ImportItem {
  if (Object.keys(item.monetaryValues).length === 0 || !isFamily(item.family) || item.interpretation === "deletion") {
    return item;
  }
  const values = { ...item.values };
  const monetaryValues = { ...item.monetaryValues };
  for (const field of updateFieldsByFamily[item.family]) {
    const record = monetaryValues[field];
    if (record === undefined) continue;
    const assumed = record.sourceCurrency === null && item.interpretation === "existing" && item.reference !== null;
    const used = assumed ? item.currency : record.sourceCurrency;
    let converted = false;
    if (isCurrencyCode(used) && isCurrencyCode(item.currency) && isFiniteNonNegativeText(record.sourceValue)) {
      const conversion = convertDocumentAmount(document, Number(record.sourceValue), used, item.currency);
      if (conversion.status === "available" && conversion.value !== null && Number.isFinite(conversion.value) && conversion.value >= 0) {
        values[field] = String(conversion.value);
        let status: MoneyStatus = "converted";
        if (assumed) status = "assumed";
        else if (used === item.currency) status = record.status === "manual" ? "manual" : "unchanged";
        monetaryValues[field] = {
          ...record,
          targetCurrency: item.currency,
          rate: conversion.rate,
          reference: used === item.currency ? null : storedRateRecord(document, used, item.currency, conversion.direction),
          status,
        };
        converted = true;
      }
    }
    if (!converted) {
      monetaryValues[field] = { ...record, status: "blocked", rate: null, reference: null };
      delete values[field];
    }
  }
  return { ...item, values, monetaryValues };
}

/** Whether a monetary value is the faithful conversion of what was read (always true for other fields). */
export function isMoneyValueConsistent(item: ImportItem, field: string, document?: VoreviDocument): boolean {
  if (!isMonetary(field)) return true;
  const record = item.monetaryValues[field];
  if (record === undefined) return !item.observedCurrencies.some((currency) => currency !== item.currency);
  const value = item.values[field];
  if (record.status === "assumed") {
    return (
      item.interpretation === "existing" &&
      item.reference !== null &&
      record.sourceCurrency === null &&
      isCurrencyCode(item.currency) &&
      record.targetCurrency === item.currency &&
      record.rate === 1 &&
      record.reference === null &&
      value !== undefined &&
      Number(value) === Number(record.sourceValue)
    );
  }
  if (record.status === "blocked" || record.targetCurrency !== item.currency || !isCurrencyCode(record.sourceCurrency)) {
    return false;
  }
  if (record.status === "converted") {
    const rate = record.rate;
    if (rate === null || !Number.isFinite(rate) || rate <= 0) return false;
    if (value === undefined || Number(value) !== Number(record.sourceValue) * rate) return false;
    if (document !== undefined) {
      const fresh = convertDocumentAmount(document, Number(record.sourceValue), record.sourceCurrency, item.currency);
      if (fresh.status !== "available" || fresh.rate !== rate || fresh.value !== Number(value)) return false;
    }
    return true;
  }
  return record.sourceCurrency === item.currency;
}

// ---------------------------------------------------------------------------
// Changes

/** The update fields whose new value differs from the position's. */
export function changedImportFields(item: ImportItem): UpdateField[] {
  if (!isFamily(item.family)) return [];
  return updateFieldsByFamily[item.family].filter((field) => {
    const next = item.values[field];
    if (next === undefined) return false;
    const before = item.originalValues[field] ?? "";
    if (field === "valuationDate") return next !== before;
    const bothNumbers = next.trim() !== "" && before.trim() !== "" && Number.isFinite(Number(next)) && Number.isFinite(Number(before));
    return bothNumbers ? Number(next) !== Number(before) : next !== before;
  });
}

export function importItemWillChange(item: ImportItem): boolean {
  if (!item.apply) return false;
  if (item.interpretation === "existing") return changedImportFields(item).length > 0 || item.confirmedMatchingRule !== undefined;
  return item.interpretation === "new" || item.interpretation === "deletion";
}

export function importReviewHasChanges(review: ImportReview, supportService?: SupportObservationService): boolean {
  const supportChanges = review.support !== undefined && supportService !== undefined && supportService.hasChanges(review.support);
  return supportChanges || review.items.some(importItemWillChange);
}

// ---------------------------------------------------------------------------
// Snapshot

/** Everything a review depends on, as text: any change makes the review stale. */
export function importReviewSnapshot(document: VoreviDocument, scope: ImportScope): string {
  const target = scope.target;
  const rows = listUpdateItems(document, target, scheduleIdOf(scope) === undefined);
  const snapshot: Record<string, unknown> = {
    target: resolveUpdateTarget(document, target) ?? null,
    exchangeRates: document.exchangeRates,
    preciousMetalPrices: document.preciousMetalPrices,
  };
  if (target.kind === "support") {
    const support = document.supports.find((candidate) => candidate.id === target.id);
    snapshot.support = support
      ? {
          id: support.id,
          currency: support.currency,
          openingDate: support.openingDate,
          depositAmount: support.depositAmount,
          withdrawalAmount: support.withdrawalAmount,
          performanceTrackingMode: support.performanceTrackingMode,
        }
      : null;
  }
  snapshot.positions = rows.map((row) => ({ reference: row.reference, record: findUpdateTargetEntity(document, row.target) ?? null }));
  snapshot.schedule =
    "id" in scope ? { id: scope.id, method: scope.method, status: scope.status, target: scope.target } : null;
  snapshot.updatePreferences = updatePreferencesFor(document, target) ?? null;
  return JSON.stringify(snapshot);
}

// ---------------------------------------------------------------------------
// Building the review

function recognized(detection: Detection): DetectedProperty[] {
  return detection.properties.filter(
    (property) => property.status === "recognized" && property.value !== null && String(property.value).trim() !== "",
  );
}

function observedCurrenciesOf(detection: Detection): string[] {
  const currencies: string[] = [];
  for (const property of recognized(detection)) {
    if (!isMonetary(property.field)) continue;
    const currency = currencyFromUnit(property.observedUnit);
    if (currency !== undefined && !currencies.includes(currency)) currencies.push(currency);
  }
  return currencies;
}

function detectionIdentity(detection: Detection): Record<string, string> {
  const identity: Record<string, string> = {};
  const observed = detection.observedIdentity ?? {};
  const take = (key: string, value: unknown) => {
    if (typeof value === "string" && value.trim() !== "") identity[key] = value.trim();
  };
  take("symbol", observed.symbol);
  take("code", observed.code);
  take("importTicker", observed.ticker);
  // A security is created with a symbol: an observed ticker, else an ISIN, serves as one.
  if (detection.family === "securities" && identity.symbol === undefined) {
    take("symbol", observed.ticker);
    if (identity.symbol === undefined) take("symbol", observed.isin);
  }
  return identity;
}

function supportCurrency(document: VoreviDocument, target: UpdateTarget): string {
  if (target.kind !== "support") return "";
  const support = document.supports.find((candidate) => candidate.id === target.id);
  return support?.currency || document.primaryCurrency || "";
}

interface BuildOptions {
  supportObservation?: SupportObservationService;
}

/** Turns a validated extraction into the review the user corrects before applying. */
export function buildImportReview(
  document: VoreviDocument,
  scope: ImportScope,
  extraction: Extraction,
  options: BuildOptions = {},
): ImportReview {
  const target = scope.target;
  const scheduleId = scheduleIdOf(scope);
  const rows = listUpdateItems(document, target, scheduleId === undefined);
  const partial =
    (extraction.validationIssues?.length ?? 0) > 0 || extraction.warnings.some((warning) => warning.scope === "source");
  const rules = normalizeMatchingRules(updatePreferencesFor(document, target)?.local_ai?.matchingRules ?? []);
  const claimed = new Set<string>();
  const touched = new Set<string>();
  const items: ImportItem[] = [];

  extraction.detections.forEach((detection, index) => {
    const ruleRows: UpdateItem[] = [];
    for (const rule of rules) {
      const row = findMatchingRuleItem(rule, rows);
      if (row !== undefined && matchingRuleMatches(rule, detection) && !ruleRows.includes(row)) ruleRows.push(row);
    }
    const fromRule = ruleRows.length > 0;
    const candidates = fromRule ? ruleRows : candidatePositions(detection, rows);
    for (const candidate of candidates) touched.add(candidate.reference);

    const unique = candidates.length === 1 ? candidates[0] : undefined;
    const rejected = unique !== undefined && !fromRule && identityConflicts(detectionIdentifiers(detection), rowIdentifiers(unique));
    const match = unique !== undefined && unique.eligible && !rejected && !claimed.has(unique.reference) ? unique : undefined;
    if (match !== undefined) claimed.add(match.reference);

    const suggestion = detection.suggestedReference;
    const suggestedRow = suggestion === null ? undefined : rows.find((row) => row.reference === suggestion);
    // A position the model tied to this line was seen, even when the line
    // matched nothing: its absence is uncertain, not a deletion to propose.
    if (suggestedRow !== undefined) touched.add(suggestedRow.reference);
    const suggestionDisagrees =
      !fromRule &&
      suggestion !== null &&
      (suggestedRow === undefined || !suggestedRow.eligible || match === undefined || match.reference !== suggestion);
    const ambiguous =
      candidates.some((candidate) => !candidate.eligible) ||
      rejected ||
      suggestionDisagrees ||
      candidates.length > 1 ||
      (unique !== undefined && match === undefined);

    const values: Record<string, string> = {};
    const monetaryValues: Record<string, ImportMonetaryValue> = {};
    const family: DetectionFamily = match?.target.family ?? detection.family;
    const kind: DetectionKind = match === undefined ? detection.kind : match.target.kind === "liability" ? "liability" : "asset";
    const familyFields = fieldsOf(family);
    const properties = recognized(detection);
    for (const property of properties) {
      const text = String(property.value);
      if (!isFamily(family) || (familyFields as readonly string[]).includes(property.field)) values[property.field] = text;
      if (isMonetary(property.field)) {
        monetaryValues[property.field] = {
          sourceValue: text,
          sourceCurrency: currencyFromUnit(property.observedUnit) ?? property.observedUnit ?? null,
          targetCurrency: "",
          status: "blocked",
          rate: null,
          reference: null,
        };
      }
    }
    const isNew =
      target.kind === "support" &&
      match === undefined &&
      !ambiguous &&
      isFamily(detection.family) &&
      detection.kind !== "unknown" &&
      properties.length > 0;
    const interpretation: Interpretation = match !== undefined && !ambiguous ? "existing" : isNew ? "new" : "unidentified";
    const observedCurrencies = observedCurrenciesOf(detection);
    const currency =
      match?.currency ?? (observedCurrencies.length === 1 ? observedCurrencies[0] : supportCurrency(document, target));
    const warnings = [...detection.warnings];
    if (ambiguous) warnings.push("match-ambiguous");
    if (candidates.some((candidate) => !candidate.eligible)) warnings.push("excluded-position");

    let item: ImportItem = {
      key: `detection-${index}`,
      detectionIndex: index,
      interpretation,
      apply: false,
      reference: match?.reference ?? null,
      family,
      kind,
      matchingSource: {
        sourceName: detection.name,
        sourceFamily: detection.family,
        sourceKind: detection.kind,
        sourceIdentity: sourceIdentityOf(detection.observedIdentity),
      },
      name: detection.name,
      currency,
      observedCurrencies,
      currencyConfirmed: false,
      identity: detectionIdentity(detection),
      values,
      monetaryValues,
      observedFields: properties.map((property) => property.field),
      originalValues: match ? { ...match.values } : {},
      evidence: detection.evidence,
      warnings,
      familyDrafts: {},
    };
    item = convertImportItemMoney(document, item);
    item.apply = interpretation === "new" || (interpretation === "existing" && changedImportFields(item).length > 0);
    items.push(item);
  });

  if (target.kind === "support") {
    for (const row of rows) {
      if (!row.eligible || claimed.has(row.reference)) continue;
      const wasTouched = touched.has(row.reference);
      items.push({
        key: `missing-${row.reference}`,
        detectionIndex: null,
        interpretation: "deletion",
        apply: !partial && !wasTouched,
        reference: row.reference,
        family: row.target.family ?? "unknown",
        kind: row.target.kind === "liability" ? "liability" : "asset",
        name: row.name,
        currency: row.currency,
        observedCurrencies: [],
        currencyConfirmed: false,
        identity: { ...row.identity },
        values: {},
        monetaryValues: {},
        observedFields: [],
        originalValues: { ...row.values },
        evidence: "",
        warnings: [partial ? "partial-source" : wasTouched ? "uncertain-absence" : "not-detected"],
        familyDrafts: {},
      });
    }
  }

  const review: ImportReview = { snapshot: importReviewSnapshot(document, scope), items, partial };
  if (scheduleId !== undefined) review.scheduleId = scheduleId;
  if (target.kind === "support" && extraction.supportObservation !== undefined && options.supportObservation) {
    review.support = options.supportObservation.createDraft(document, target.id, extraction.supportObservation);
  }
  return review;
}

// ---------------------------------------------------------------------------
// User edits

/** The item after the user typed a value; a typed amount is in the item's currency. */
export function setImportItemValue(item: ImportItem, field: string, value: string): ImportItem {
  const next: ImportItem = { ...item, values: { ...item.values, [field]: value } };
  if (isMonetary(field)) {
    next.monetaryValues = {
      ...item.monetaryValues,
      [field]: {
        sourceValue: value,
        sourceCurrency: item.currency,
        targetCurrency: item.currency,
        status: "manual",
        rate: 1,
        reference: null,
      },
    };
  }
  return next;
}

/** The item moved to another family, keeping what it had in the previous one for a way back. */
export function switchImportItemFamily(item: ImportItem, family: DetectionFamily): ImportItem {
  if (item.family === family) return item;
  const familyDrafts = { ...item.familyDrafts };
  if (isFamily(item.family)) {
    familyDrafts[item.family] = { values: { ...item.values }, identity: { ...item.identity }, monetaryValues: { ...item.monetaryValues } };
  }
  const saved = Object.hasOwn(familyDrafts, family) ? familyDrafts[family] : undefined;
  const kind: DetectionKind = isFamily(family) ? kindOfFamily(family) : item.kind;
  if (saved !== undefined) {
    return { ...item, family, kind, values: { ...saved.values }, identity: { ...saved.identity }, monetaryValues: { ...saved.monetaryValues }, familyDrafts };
  }
  const allowed = fieldsOf(family) as readonly string[];
  const values = Object.fromEntries(Object.entries(item.values).filter(([field]) => allowed.includes(field)));
  return { ...item, family, kind, values, identity: {}, familyDrafts };
}

const matchingWarnings = new Set(["match-ambiguous", "excluded-position"]);

/** The item read another way, or null when the target does not allow it. */
export function reinterpretImportItem(
  document: VoreviDocument,
  scope: ImportScope,
  item: ImportItem,
  interpretation: Interpretation,
  reference: string | null,
): ImportItem | null {
  const target = scope.target;
  if (target.kind !== "support" && interpretation !== "existing") return null;
  const warnings = item.warnings.filter((warning) => !matchingWarnings.has(warning));
  if (interpretation === "new") {
    const { confirmedMatchingRule: _rule, ...rest } = item;
    return convertImportItemMoney(document, { ...rest, interpretation, reference: null, originalValues: {}, warnings });
  }
  if (interpretation === "unidentified") {
    return { ...item, interpretation, warnings };
  }
  if (reference === null) return null;
  const rows = listUpdateItems(document, target, scheduleIdOf(scope) === undefined);
  const row = rows.find((candidate) => candidate.reference === reference && candidate.eligible);
  if (row === undefined || row.target.family === undefined) return null;
  let next = interpretation === "existing" ? switchImportItemFamily(item, row.target.family) : { ...item };
  const keepsConfirmation = item.reference === row.reference && item.currency === row.currency && item.currencyConfirmed;
  next = {
    ...next,
    interpretation,
    reference: row.reference,
    family: row.target.family,
    kind: row.target.kind === "liability" ? "liability" : "asset",
    currency: row.currency,
    originalValues: { ...row.values },
    currencyConfirmed: keepsConfirmation,
    warnings,
  };
  if (interpretation === "existing" && item.matchingSource !== undefined) {
    next.confirmedMatchingRule = { ...item.matchingSource, targetReference: row.reference } as MatchingRule;
  }
  return convertImportItemMoney(document, next);
}

/** The review with one item replaced; choosing a position unselects its proposed deletion. */
export function replaceImportItem(review: ImportReview, item: ImportItem): ImportReview {
  const items = review.items.map((candidate) => {
    if (candidate.key === item.key) return item;
    if (item.reference !== null && candidate.interpretation === "deletion" && candidate.detectionIndex === null && candidate.reference === item.reference) {
      return candidate.apply ? { ...candidate, apply: false } : candidate;
    }
    return candidate;
  });
  return { ...review, items };
}

