// `normalizeVoreviDocument`: any stored or edited form of a wealth document,
// brought to a valid document of version 11.
//
// Every field is coerced into its type and value set (the record rules live
// in normalizeRecords.ts), the fields of older versions are migrated, every
// loan is re-evaluated, legacy schedule preferences move onto their entities
// and the update schedules are reduced to one per target. A stored journal is
// validated and the history rebuilt from it; without one the legacy history
// is repaired (the container reader then builds a journal from it).
//
// A normalised document can always be recorded in its journal and saved:
// - record fields that the journal does not know are dropped (they would make
//   every later journal write fail);
// - rate records of one currency pair stored under two keys are merged into
//   one rate, the most recently updated one;
// - pictures are brought into the one form the document file accepts, or
//   removed when that is impossible (the rest of the record is kept).
//
// The function is pure: it never changes its input.

import { collectionKeys } from "./constants";
import { todayIsoDate } from "./dates";
import { buildHistorySeries } from "./historySeries";
import { emptyTextMap, isRecord, runSteps, runStepsPaced, setOwn } from "./internal";
import { isDeclaredField, type JournalCategory } from "./journalCategories";
import { evaluatePersonalLoan, evaluateRealEstateLoan } from "./loans";
import { currencyPairKey, prefersLaterDuplicate } from "./money";
import {
  normalizeCashInvestmentAsset,
  normalizeCryptoAsset,
  normalizeDepositary,
  normalizeDocumentSettings,
  normalizeExchangeRates,
  normalizeLoanFields,
  normalizeOtherAsset,
  normalizeOwner,
  normalizePreciousMetalAsset,
  normalizePreciousMetalPrices,
  normalizePrimaryOwnerId,
  normalizeRealEstateAsset,
  normalizeSavingsAccountAsset,
  normalizeScpiAsset,
  normalizeSecuritiesAsset,
  normalizeSupport,
  type RecordNormalizationContext,
} from "./normalizeRecords";
import { normalizeBudgets } from "./normalizeBudgets";
import { normalizeInvestmentGoals } from "./normalizeGoals";
import { normalizeLegacyHistory } from "./normalizeHistory";
import { DocumentPictureRepairs, PictureAllowance } from "./normalizePictures";
import { findUpdateTargetEntity, mergeUpdatePreferences, normalizeStoredSchedules, normalizeUpdateSchedules } from "./schedules";
import { createOwner } from "./factories";
import { parsePropertyJournal } from "./storedJournal";
import type {
  CollectionKey,
  ExchangeRate,
  ExchangeRateMap,
  HistoryPoint,
  Loan,
  PropertyJournal,
  UpdatePreferences,
  UpdateSchedule,
  VoreviDocument,
} from "./types";

type Stored = Readonly<Record<string, unknown>>;
type AnyRecord = object;

export interface NormalizeDocumentOptions {
  /**
   * Maps the stored reference country of the wealth ranking to one of the
   * ranking's countries (the ranking catalogue owns that list); the
   * application passes `rankingReferenceCountry`. Without it: a two-letter
   * code, upper-cased, "US" for anything else.
   */
  readonly referenceCountry?: (stored: unknown) => string;
}

/** Without a ranking catalogue: a two-letter code, upper-cased; "US" for anything else. */
function twoLetterCountry(stored: unknown): string {
  return typeof stored === "string" && /^[A-Za-z]{2}$/.test(stored) ? stored.toUpperCase() : "US";
}

/** The name the owner created for a document without owners receives. */
export const unnamedOwnerName = "Sans nom";

function emptyEntry(where: string): Error {
  return new Error(`Invalid wealth document: empty entry in ${where}`);
}

/** The records of a stored list (none for anything else); a null element refuses the document. */
function recordsOf<T>(value: unknown, where: string, normalize: (stored: unknown) => T): T[] {
  if (!Array.isArray(value)) return [];
  return value.map((element) => {
    if (element === null) throw emptyEntry(where);
    return normalize(element);
  });
}

/** The record with only the fields the journal of its category knows. */
function declaredFieldsOnly<T extends object>(category: JournalCategory, record: T): T {
  const keys = Object.keys(record);
  if (keys.every((key) => isDeclaredField(category, key))) return record;
  const kept: Record<string, unknown> = {};
  for (const key of keys) if (isDeclaredField(category, key)) kept[key] = (record as Record<string, unknown>)[key];
  return kept as T;
}

/**
 * Two rate records of one currency pair (the same `from` and `to`) stored
 * under two keys name one journal element twice, which the journal cannot
 * record. Each such group becomes one rate: the most recently updated record
 * (at the same moment the one under the pair's own key, else the later one in
 * stored order), kept under the pair's own key unless another pair's record
 * holds that key, else under its own. A record is thus only ever dropped for
 * one of its pair that is as recent or more recent. Rates without a twin keep
 * their keys.
 */
function mergeDuplicateRates(rates: ExchangeRateMap): ExchangeRateMap {
  const keys = Object.keys(rates);
  const groups = new Map<string, string[]>();
  for (const key of keys) {
    const identity = `${rates[key].from}/${rates[key].to}`;
    const group = groups.get(identity);
    if (group === undefined) groups.set(identity, [key]);
    else group.push(key);
  }
  if (groups.size === keys.length) return rates;
  const placed = new Map<string, string>();
  for (const group of groups.values()) {
    if (group.length === 1) continue;
    const first = rates[group[0]];
    const ownKey = currencyPairKey(first.from, first.to);
    let winner = group[0];
    for (const key of group.slice(1)) {
      if (prefersLaterDuplicate({ key: winner, record: rates[winner] }, { key, record: rates[key] }, ownKey)) winner = key;
    }
    const ownKeyTaken = Object.prototype.hasOwnProperty.call(rates, ownKey) && !group.includes(ownKey);
    placed.set(winner, ownKeyTaken ? winner : ownKey);
  }
  const dropped = new Set<string>();
  for (const group of groups.values()) if (group.length > 1) for (const key of group) if (!placed.has(key)) dropped.add(key);
  const merged = emptyTextMap<ExchangeRate>();
  for (const key of keys) {
    if (dropped.has(key)) continue;
    setOwn(merged, placed.get(key) ?? key, rates[key]);
  }
  return merged;
}

const pictureCollections = [
  "owners",
  "depositaries",
  "realEstateAssets",
  "scpiAssets",
  "cryptoAssets",
  "preciousMetalAssets",
  "otherAssets",
] as const;

type PictureCollection = (typeof pictureCollections)[number];

/**
 * The `imageDataUrl` values of a stored or edited document's records, in the
 * order the normaliser admits them against the picture limits.
 */
export function documentPictureValues(stored: unknown): unknown[] {
  const values: unknown[] = [];
  if (!isRecord(stored)) return values;
  for (const name of pictureCollections) {
    const records = stored[name];
    if (!Array.isArray(records)) continue;
    for (const record of records) {
      if (!isRecord(record)) continue;
      const value = record.imageDataUrl;
      if (value !== "" && value !== undefined) values.push(value);
    }
  }
  return values;
}

/** The records with their pictures repaired; a picture that cannot be kept leaves an empty field. */
function withRepairedPictures(collections: Record<PictureCollection, readonly AnyRecord[]>): void {
  const allowance = new PictureAllowance();
  const repairs = new DocumentPictureRepairs();
  for (const name of pictureCollections) {
    let changed = false;
    const records = collections[name].map((record) => {
      const current = (record as { readonly imageDataUrl?: unknown }).imageDataUrl;
      if (current === "" || current === undefined) return record;
      const picture = repairs.repair(current);
      const next = picture !== null && allowance.admit(picture) ? picture.dataUrl : "";
      if (next === current) return record;
      changed = true;
      return { ...record, imageDataUrl: next };
    });
    if (changed) collections[name] = records;
  }
}

/**
 * Legacy schedules carried value-update preferences; they move onto the
 * entity the schedule targets (active schedules first, earlier preferences
 * winning), under the entity's own preferences, which win field by field.
 * A schedule whose target is gone keeps its preferences.
 */
function moveSchedulePreferences(document: VoreviDocument): VoreviDocument {
  const schedules = document.updateSchedules;
  if (!schedules.some((schedule) => schedule.methodPreferences !== undefined)) return document;
  const ordered = [...schedules.filter((s) => s.status === "active"), ...schedules.filter((s) => s.status !== "active")];
  const collected = new Map<object, UpdatePreferences | undefined>();
  const moved = new Set<UpdateSchedule>();
  for (const schedule of ordered) {
    if (schedule.methodPreferences === undefined) continue;
    const entity = findUpdateTargetEntity(document, schedule.target);
    if (entity === undefined) continue;
    collected.set(entity, mergeUpdatePreferences(schedule.methodPreferences, collected.get(entity)));
    moved.add(schedule);
  }
  if (moved.size === 0) return document;
  const updateSchedules = schedules.map((schedule) => {
    if (!moved.has(schedule)) return schedule;
    const { methodPreferences: _moved, ...rest } = schedule;
    return rest;
  });
  const next: Record<string, unknown> = { ...document, updateSchedules };
  for (const collection of ["supports", ...collectionKeys] as const) {
    const records = document[collection] as unknown as readonly AnyRecord[];
    if (!records.some((record) => collected.has(record))) continue;
    next[collection] = records.map((record) => {
      if (!collected.has(record)) return record;
      const own = (record as { readonly updatePreferences?: UpdatePreferences }).updatePreferences;
      const preferences = mergeUpdatePreferences(collected.get(record), own);
      return preferences === undefined ? record : { ...record, updatePreferences: preferences };
    });
  }
  return next as unknown as VoreviDocument;
}

function evaluateLoan(context: { primaryCurrency: string; exchangeRates: ExchangeRateMap }, loan: Loan): Loan {
  return loan.family === "personal_loans" ? evaluatePersonalLoan(context, loan) : evaluateRealEstateLoan(context, loan);
}

/**
 * The valid version-11 form of any stored or edited document. Fails with
 * "Invalid wealth document" for a value that is not an object, "Invalid
 * Nestkeep file" when `realEstateAssets` is not a list, "Invalid business
 * date" for a stored business date that is not one, the journal's error for
 * an invalid stored journal, and a failure of its own for a null element of a
 * list or map (goals, schedules and ownership shares excepted: those are
 * dropped).
 */
export function normalizeVoreviDocument(value: unknown, options: NormalizeDocumentOptions = {}): VoreviDocument {
  return runSteps(normalizeSteps(value, options));
}

/**
 * `normalizeVoreviDocument` in steps, `pause` awaited between them (after the
 * history and after each collection), so that a page normalising a large
 * document stays responsive. Same result, same failures, in the same order.
 */
export async function normalizeVoreviDocumentInSteps(
  value: unknown,
  options: NormalizeDocumentOptions,
  pause: () => Promise<void> | void,
): Promise<VoreviDocument> {
  return runStepsPaced(normalizeSteps(value, options), pause);
}

/** The normalisation, yielding between its longer steps. */
function* normalizeSteps(value: unknown, options: NormalizeDocumentOptions): Generator<void, VoreviDocument> {
  if (!isRecord(value)) throw new Error("Invalid wealth document");
  const stored: Stored = value;
  const version = typeof stored.version === "number" && Number.isFinite(stored.version) ? stored.version : 0;
  const settings = normalizeDocumentSettings(stored, options.referenceCountry ?? twoLetterCountry);
  const primaryCurrency = settings.primaryCurrency;
  const context: RecordNormalizationContext = { primaryCurrency, version };

  let propertyJournal: PropertyJournal | undefined;
  let history: readonly HistoryPoint[];
  if (stored.propertyJournal !== undefined) {
    propertyJournal = parsePropertyJournal(stored.propertyJournal);
    history = buildHistorySeries(propertyJournal, primaryCurrency, todayIsoDate());
  } else {
    history = normalizeLegacyHistory(stored.history);
  }
  yield;

  const depositaries = recordsOf(
    Array.isArray(stored.depositaries) ? stored.depositaries : stored.financialInstitutions,
    "depositaries",
    normalizeDepositary,
  );
  const supports = recordsOf(Array.isArray(stored.supports) ? stored.supports : stored.investmentAccounts, "supports", (record) =>
    normalizeSupport(record, context),
  );
  let owners = recordsOf(stored.owners, "owners", normalizeOwner);
  if (owners.length === 0) owners = [createOwner(unnamedOwnerName)];
  yield;

  if (!Array.isArray(stored.realEstateAssets)) throw new Error("Invalid Nestkeep file");
  const exchangeRates = mergeDuplicateRates(normalizeExchangeRates(stored.exchangeRates));
  const preciousMetalPrices = normalizePreciousMetalPrices(stored.preciousMetalPrices);
  const loanContext = { primaryCurrency, exchangeRates };
  const loans = (collection: "realEstateLoanLiabilities" | "personalLoanLiabilities", family: Loan["family"]): Loan[] =>
    recordsOf(stored[collection], collection, (record) => evaluateLoan(loanContext, normalizeLoanFields(record, family, context)));

  // Each collection in turn, in this order (the first invalid record met refuses the document).
  const normalizers: readonly (readonly [CollectionKey, () => readonly AnyRecord[]])[] = [
    ["realEstateAssets", () => recordsOf(stored.realEstateAssets, "realEstateAssets", (r) => normalizeRealEstateAsset(r, context))],
    ["scpiAssets", () => recordsOf(stored.scpiAssets, "scpiAssets", (r) => normalizeScpiAsset(r, context))],
    ["securitiesAssets", () => recordsOf(stored.securitiesAssets, "securitiesAssets", (r) => normalizeSecuritiesAsset(r, context))],
    ["cryptoAssets", () => recordsOf(stored.cryptoAssets, "cryptoAssets", (r) => normalizeCryptoAsset(r, context))],
    ["preciousMetalAssets", () => recordsOf(stored.preciousMetalAssets, "preciousMetalAssets", (r) => normalizePreciousMetalAsset(r, context))],
    ["savingsAccountAssets", () => recordsOf(stored.savingsAccountAssets, "savingsAccountAssets", (r) => normalizeSavingsAccountAsset(r, context))],
    ["cashInvestmentAssets", () => recordsOf(stored.cashInvestmentAssets, "cashInvestmentAssets", (r) => normalizeCashInvestmentAsset(r, context))],
    ["otherAssets", () => recordsOf(stored.otherAssets, "otherAssets", (r) => normalizeOtherAsset(r, context))],
    ["realEstateLoanLiabilities", () => loans("realEstateLoanLiabilities", "real_estate_loans")],
    ["personalLoanLiabilities", () => loans("personalLoanLiabilities", "personal_loans")],
  ];
  const collections = {} as Record<CollectionKey | "owners" | "depositaries" | "supports", readonly AnyRecord[]>;
  for (const [name, normalize] of normalizers) {
    collections[name] = normalize();
    yield;
  }
  collections.depositaries = depositaries;
  collections.supports = supports;
  collections.owners = owners;
  for (const name of Object.keys(collections) as (keyof typeof collections)[]) {
    collections[name] = collections[name].map((record) => declaredFieldsOnly(name, record));
  }
  yield;
  withRepairedPictures(collections);
  yield;

  const document = {
    ...settings,
    realEstateAssets: collections.realEstateAssets,
    scpiAssets: collections.scpiAssets,
    securitiesAssets: collections.securitiesAssets,
    cryptoAssets: collections.cryptoAssets,
    preciousMetalAssets: collections.preciousMetalAssets,
    savingsAccountAssets: collections.savingsAccountAssets,
    cashInvestmentAssets: collections.cashInvestmentAssets,
    otherAssets: collections.otherAssets,
    realEstateLoanLiabilities: collections.realEstateLoanLiabilities,
    personalLoanLiabilities: collections.personalLoanLiabilities,
    exchangeRates,
    preciousMetalPrices,
    depositaries: collections.depositaries,
    supports: collections.supports,
    owners: collections.owners,
    primaryOwnerId: normalizePrimaryOwnerId(stored.primaryOwnerId, collections.owners as unknown as { id: string }[]),
    budgets: normalizeBudgets(stored.budgets, primaryCurrency),
    updateSchedules: normalizeStoredSchedules(stored.updateSchedules),
    investmentGoals: normalizeInvestmentGoals(stored.investmentGoals, primaryCurrency),
    history,
    ...(propertyJournal !== undefined ? { propertyJournal } : {}),
  } as unknown as VoreviDocument;
  yield;

  return normalizeUpdateSchedules(moveSchedulePreferences(document));
}
