// Update schedules and their occurrences, per-entity update preferences, the
// updatable rows of a target, value updates, and the matching rules that
// remember which line of an imported statement is which document item.
//
// Every function is pure. A function that takes a document returns the very
// same document object when nothing changes, which the workspace treats as
// "no change".

import {
  allFamilies,
  familyCollections,
  isAssetFamily,
  isFamily,
  isLiabilityFamily,
  recurrenceFrequencies,
  updateFieldsByFamily,
  updateIdentityFields,
  updateMethods,
} from "./constants";
import { isIsoDate } from "./dates";
import { isRecord, nowIso, oneOf } from "./internal";
import { evaluatePersonalLoan, evaluateRealEstateLoan } from "./loans";
import type {
  CollectionKey,
  Family,
  Loan,
  LocalAiUpdatePreferences,
  ManualUpdatePreferences,
  MatchingRule,
  MatchingRuleSourceFamily,
  MatchingRuleSourceKind,
  SourceIdentity,
  UpdateField,
  UpdateFrequency,
  UpdateItem,
  UpdateMethod,
  UpdatePreferences,
  UpdateSchedule,
  UpdateScheduleStatus,
  UpdateTarget,
  VoreviDocument,
} from "./types";

type Entity = { readonly id: string; readonly updatePreferences?: UpdatePreferences } & Readonly<Record<string, unknown>>;

/** The records of a collection, read generically. */
function recordsOf(document: VoreviDocument, collection: CollectionKey | "supports"): readonly Entity[] {
  return (document[collection] ?? []) as unknown as readonly Entity[];
}

// ---------------------------------------------------------------------------
// Targets

/** kind:family:id, with an empty family for a support (support::S1). */
export function updateTargetReference(target: UpdateTarget): string {
  return `${target.kind}:${target.kind === "support" ? "" : (target.family ?? "")}:${target.id}`;
}

function targetCollection(target: UpdateTarget): CollectionKey | "supports" | undefined {
  if (target.kind === "support") return "supports";
  if (target.kind === "asset") return isAssetFamily(target.family) ? familyCollections[target.family] : undefined;
  if (target.kind === "liability") {
    if (!isLiabilityFamily(target.family)) return undefined;
    return target.family === "personal_loans" ? "personalLoanLiabilities" : "realEstateLoanLiabilities";
  }
  return undefined;
}

/** The support, asset or loan record a target names, whatever its tracking mode; undefined when absent. */
export function findUpdateTargetEntity(document: VoreviDocument, target: UpdateTarget): Entity | undefined {
  if (!isRecord(target)) return undefined;
  const collection = targetCollection(target);
  if (collection === undefined) return undefined;
  const records = recordsOf(document, collection);
  return records.find((record) => record.id === target.id);
}

export interface ResolvedUpdateTarget {
  readonly name: string;
  readonly supportId?: string;
}

function textOf(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/**
 * The name (and support) of an existing support, asset or manually tracked
 * loan. Automatically tracked loans cannot be update targets.
 */
export function resolveUpdateTarget(document: VoreviDocument, target: UpdateTarget): ResolvedUpdateTarget | undefined {
  const entity = findUpdateTargetEntity(document, target);
  if (entity === undefined) return undefined;
  if (target.kind === "support") return { name: textOf(entity.name) };
  if (target.kind === "liability" && entity.trackingMode === "automatic") return undefined;
  return { name: textOf(entity.name), supportId: textOf(entity.supportId) };
}

/** A text is a schedule id (its target, or undefined); a target stands for itself. */
export function resolveScheduleTarget(
  document: VoreviDocument,
  scheduleIdOrTarget: string | UpdateTarget,
): UpdateTarget | undefined {
  if (typeof scheduleIdOrTarget === "string") {
    return (document.updateSchedules ?? []).find((schedule) => schedule.id === scheduleIdOrTarget)?.target;
  }
  return scheduleIdOrTarget;
}

// ---------------------------------------------------------------------------
// Occurrences (calendar dates computed in UTC)

const dayMs = 86_400_000;

function dayStep(frequency: string): number | undefined {
  if (frequency === "daily") return 1;
  if (frequency === "weekly") return 7;
  if (frequency === "biweekly") return 14;
  return undefined;
}

function monthStep(frequency: string): number {
  if (frequency === "monthly") return 1;
  if (frequency === "quarterly") return 3;
  if (frequency === "semiannual") return 6;
  return 12;
}

/** Milliseconds of a UTC calendar day (setUTCFullYear keeps years below 100 as written). */
function utcTime(year: number, monthIndex: number, day: number): number {
  const date = new Date(0);
  date.setUTCFullYear(year, monthIndex, day);
  return date.getTime();
}

function utcDay(date: string): number {
  return utcTime(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10)));
}

function formatUtc(time: number): string {
  return new Date(time).toISOString().slice(0, 10);
}

/**
 * Occurrence k of a schedule (k = 0 is the anchor): whole day steps, or
 * month steps landing on the anchor's day of month, clamped to the last day
 * of a shorter month (the day never drifts).
 */
export function occurrenceDate(anchorDate: string, frequency: UpdateFrequency | string, index: number): string {
  if (!isIsoDate(anchorDate)) return anchorDate;
  const step = dayStep(frequency);
  if (step !== undefined) return formatUtc(utcDay(anchorDate) + index * step * dayMs);
  const year = Number(anchorDate.slice(0, 4));
  const monthIndex = Number(anchorDate.slice(5, 7)) - 1 + index * monthStep(frequency);
  const day = Number(anchorDate.slice(8, 10));
  const targetYear = year + Math.floor(monthIndex / 12);
  const targetMonth = ((monthIndex % 12) + 12) % 12;
  const monthLength = new Date(utcTime(targetYear, targetMonth + 1, 0)).getUTCDate();
  const moved = new Date(utcTime(targetYear, targetMonth, Math.min(day, monthLength)));
  return moved.toISOString().slice(0, 10);
}

/** Index of the last occurrence on or before the date; 0 when the date is before the anchor. */
export function occurrenceIndex(anchorDate: string, frequency: UpdateFrequency | string, date: string): number {
  if (!isIsoDate(anchorDate) || !isIsoDate(date) || date < anchorDate) return 0;
  const step = dayStep(frequency);
  let index: number;
  if (step !== undefined) {
    index = Math.floor((utcDay(date) - utcDay(anchorDate)) / (step * dayMs));
  } else {
    const months =
      12 * (Number(date.slice(0, 4)) - Number(anchorDate.slice(0, 4))) + (Number(date.slice(5, 7)) - Number(anchorDate.slice(5, 7)));
    index = Math.floor(months / monthStep(frequency));
  }
  index = Math.max(0, index);
  if (occurrenceDate(anchorDate, frequency, index) > date) index = Math.max(0, index - 1);
  return index;
}

/** Active, with a next occurrence on or before a valid date. */
export function isUpdateDue(schedule: UpdateSchedule, date: string): boolean {
  return schedule.status === "active" && schedule.nextOccurrence !== null && isIsoDate(date) && schedule.nextOccurrence <= date;
}

/**
 * Confirms the due occurrence: the next one becomes the first occurrence
 * after both the confirmed one and the date (missed ones are skipped).
 */
export function confirmUpdateOccurrence(schedule: UpdateSchedule, date: string, now: string = nowIso()): UpdateSchedule {
  if (!isUpdateDue(schedule, date)) return schedule;
  const confirmed = occurrenceIndex(schedule.anchorDate, schedule.frequency, schedule.nextOccurrence as string);
  const reached = occurrenceIndex(schedule.anchorDate, schedule.frequency, date);
  return {
    ...schedule,
    nextOccurrence: occurrenceDate(schedule.anchorDate, schedule.frequency, Math.max(confirmed, reached) + 1),
    status: "active",
    lastConfirmedAt: now,
  };
}

/** Saves an edited schedule: same grid when only the method changes, else re-anchored and active. */
export function rescheduleUpdate(
  schedule: UpdateSchedule,
  anchorDate: string,
  frequency: UpdateFrequency,
  method: UpdateMethod,
): UpdateSchedule {
  if (schedule.status === "active" && anchorDate === schedule.nextOccurrence && frequency === schedule.frequency) {
    return method === schedule.method ? schedule : { ...schedule, method };
  }
  return { ...schedule, anchorDate, nextOccurrence: anchorDate, frequency, method, status: "active" };
}

function instant(value: unknown): number | undefined {
  if (typeof value !== "string") return undefined;
  const time = Date.parse(value);
  return Number.isNaN(time) ? undefined : time;
}

/**
 * One schedule per target (an active one preferred), the group's latest
 * confirmation shared, schedules of vanished targets stopped and target names
 * brought up to date.
 */
export function normalizeUpdateSchedules(document: VoreviDocument): VoreviDocument {
  const schedules = document.updateSchedules ?? [];
  const chosen = new Map<string, UpdateSchedule>();
  const latest = new Map<string, { time: number; text: string }>();
  for (const schedule of schedules) {
    const reference = updateTargetReference(schedule.target);
    const kept = chosen.get(reference);
    if (kept === undefined || (kept.status !== "active" && schedule.status === "active")) chosen.set(reference, schedule);
    const time = instant(schedule.lastConfirmedAt);
    const current = latest.get(reference);
    if (time !== undefined && (current === undefined || time > current.time)) {
      latest.set(reference, { time, text: schedule.lastConfirmedAt as string });
    }
  }
  const survivors = new Set(chosen.values());
  let changed = survivors.size !== schedules.length;
  const next: UpdateSchedule[] = [];
  for (const schedule of schedules) {
    if (!survivors.has(schedule)) continue;
    const reference = updateTargetReference(schedule.target);
    let result = schedule;
    const confirmedAt = latest.get(reference)?.text ?? null;
    if (result.lastConfirmedAt !== confirmedAt) result = { ...result, lastConfirmedAt: confirmedAt };
    const resolved = resolveUpdateTarget(document, result.target);
    if (result.status === "active" && resolved === undefined) {
      result = { ...result, status: "stopped", nextOccurrence: null };
    } else if (resolved !== undefined && resolved.name !== result.targetName) {
      result = { ...result, targetName: resolved.name };
    }
    if (result !== schedule) changed = true;
    next.push(result);
  }
  return changed ? { ...document, updateSchedules: next } : document;
}

function isStoredTarget(value: unknown): value is UpdateTarget {
  if (!isRecord(value) || typeof value.id !== "string" || value.id === "") return false;
  if (value.kind === "support") return true;
  if (value.kind === "asset") return isAssetFamily(value.family);
  if (value.kind === "liability") return isLiabilityFamily(value.family);
  return false;
}

/** Schedules of a stored document: invalid or duplicate entries dropped, fields repaired. */
export function normalizeStoredSchedules(value: unknown): UpdateSchedule[] {
  if (!Array.isArray(value)) return [];
  const ids = new Set<string>();
  const schedules: UpdateSchedule[] = [];
  for (const stored of value) {
    if (!isRecord(stored)) continue;
    const { id, target, anchorDate, frequency, method } = stored;
    if (!isStoredTarget(target) || !isIsoDate(anchorDate)) continue;
    if (!oneOf(recurrenceFrequencies, frequency) || !oneOf(updateMethods, method)) continue;
    if (typeof id !== "string" || id === "" || ids.has(id)) continue;
    ids.add(id);
    const status: UpdateScheduleStatus = stored.status === "completed" || stored.status === "stopped" ? stored.status : "active";
    let nextOccurrence: string | null = null;
    if (status === "active") {
      nextOccurrence = isIsoDate(stored.nextOccurrence) && stored.nextOccurrence >= anchorDate ? stored.nextOccurrence : anchorDate;
    }
    let lastConfirmedAt: string | null = null;
    if (instant(stored.lastConfirmedAt) !== undefined) {
      lastConfirmedAt = stored.lastConfirmedAt as string;
    } else if (Array.isArray(stored.history)) {
      for (const entry of stored.history) {
        if (isRecord(entry) && entry.kind === "confirmed" && instant(entry.at) !== undefined) lastConfirmedAt = entry.at as string;
      }
    }
    const methodPreferences = normalizeUpdatePreferences(stored.methodPreferences);
    schedules.push({
      id,
      target,
      targetName: textOf(stored.targetName),
      anchorDate,
      nextOccurrence,
      frequency,
      method,
      status,
      lastConfirmedAt,
      ...(methodPreferences !== undefined ? { methodPreferences } : {}),
    });
  }
  return schedules;
}

function activeOwnReferences(document: VoreviDocument): Set<string> {
  const references = new Set<string>();
  for (const schedule of document.updateSchedules ?? []) {
    if (schedule.status === "active" && schedule.target.kind !== "support") references.add(updateTargetReference(schedule.target));
  }
  return references;
}

/** Assets of a support without their own active schedule, and its manual loans without one. */
/** The support's positions its schedule updates, and those left to a schedule of their own. */
export function countManualUpdateItems(document: VoreviDocument, supportId: string): { assets: number; liabilities: number; ownSchedule: number } {
  const scheduled = activeOwnReferences(document);
  let assets = 0;
  let liabilities = 0;
  let ownSchedule = 0;
  for (const family of allFamilies) {
    const liability = isLiabilityFamily(family);
    for (const record of recordsOf(document, familyCollections[family])) {
      if (record.supportId !== supportId) continue;
      if (liability && record.trackingMode === "automatic") continue;
      if (scheduled.has(`${liability ? "liability" : "asset"}:${family}:${record.id}`)) {
        ownSchedule += 1;
        continue;
      }
      if (liability) liabilities += 1;
      else assets += 1;
    }
  }
  return { assets, liabilities, ownSchedule };
}

// ---------------------------------------------------------------------------
// Preferences

const updateFieldSet: ReadonlySet<string> = new Set(Object.values(updateFieldsByFamily).flat());

function distinctTexts(values: readonly unknown[], keep: (value: string) => boolean): string[] {
  const seen = new Set<string>();
  const result: string[] = [];
  for (const value of values) {
    if (typeof value !== "string" || !keep(value) || seen.has(value)) continue;
    seen.add(value);
    result.push(value);
  }
  return result;
}

/** Repairs stored preferences; undefined when nothing usable remains. */
export function normalizeUpdatePreferences(value: unknown): UpdatePreferences | undefined {
  if (!isRecord(value)) return undefined;
  const result: { local_ai?: LocalAiUpdatePreferences; manual?: ManualUpdatePreferences } = {};

  if (isRecord(value.local_ai)) {
    const stored = value.local_ai;
    const rules = normalizeMatchingRules(stored.matchingRules);
    if (typeof stored.additionalInformation === "string" || rules.length > 0) {
      result.local_ai = {
        additionalInformation: typeof stored.additionalInformation === "string" ? stored.additionalInformation.slice(0, 4000) : "",
        ...(Array.isArray(stored.matchingRules) ? { matchingRules: rules } : {}),
      };
    }
  }

  if (isRecord(value.manual)) {
    const columns = isRecord(value.manual.columnOrderByFamily) ? value.manual.columnOrderByFamily : {};
    const rows = isRecord(value.manual.rowOrderByFamily) ? value.manual.rowOrderByFamily : {};
    const columnOrderByFamily: Record<string, string[]> = {};
    const rowOrderByFamily: Record<string, string[]> = {};
    for (const family of allFamilies) {
      const storedColumns = Object.prototype.hasOwnProperty.call(columns, family) ? columns[family] : undefined;
      const storedRows = Object.prototype.hasOwnProperty.call(rows, family) ? rows[family] : undefined;
      if (Array.isArray(storedColumns)) columnOrderByFamily[family] = distinctTexts(storedColumns, (text) => updateFieldSet.has(text));
      if (Array.isArray(storedRows)) rowOrderByFamily[family] = distinctTexts(storedRows, (text) => text !== "");
    }
    const hasColumns = Object.keys(columnOrderByFamily).length > 0;
    const hasRows = Object.keys(rowOrderByFamily).length > 0;
    if (hasColumns || hasRows) {
      result.manual = {
        ...(hasColumns ? { columnOrderByFamily } : {}),
        ...(hasRows ? { rowOrderByFamily } : {}),
      };
    }
  }
  return result.local_ai !== undefined || result.manual !== undefined ? result : undefined;
}

/**
 * The first preferences overlaid with the second, block by block: the
 * second's additional information and rules win (rules are never
 * concatenated) and the manual orders merge family by family.
 */
export function mergeUpdatePreferences(
  first: UpdatePreferences | undefined,
  second: UpdatePreferences | undefined,
): UpdatePreferences | undefined {
  if (first === undefined || first === null) return second ?? undefined;
  if (second === undefined || second === null) return first;
  const merged: { -readonly [K in keyof UpdatePreferences]: UpdatePreferences[K] } = { ...first, ...second };
  if (first.local_ai !== undefined || second.local_ai !== undefined) {
    const rules = second.local_ai?.matchingRules ?? first.local_ai?.matchingRules;
    merged.local_ai = {
      ...first.local_ai,
      ...second.local_ai,
      additionalInformation: second.local_ai?.additionalInformation ?? first.local_ai?.additionalInformation ?? "",
      ...(rules !== undefined ? { matchingRules: rules } : {}),
    };
  }
  if (first.manual !== undefined || second.manual !== undefined) {
    const manual: { -readonly [K in keyof ManualUpdatePreferences]: ManualUpdatePreferences[K] } = {
      ...first.manual,
      ...second.manual,
    };
    if (first.manual?.columnOrderByFamily !== undefined || second.manual?.columnOrderByFamily !== undefined) {
      manual.columnOrderByFamily = { ...first.manual?.columnOrderByFamily, ...second.manual?.columnOrderByFamily };
    }
    if (first.manual?.rowOrderByFamily !== undefined || second.manual?.rowOrderByFamily !== undefined) {
      manual.rowOrderByFamily = { ...first.manual?.rowOrderByFamily, ...second.manual?.rowOrderByFamily };
    }
    merged.manual = manual;
  }
  return merged;
}

function schedulesOf(document: VoreviDocument, target: UpdateTarget): UpdateSchedule[] {
  const reference = updateTargetReference(target);
  return (document.updateSchedules ?? []).filter((schedule) => updateTargetReference(schedule.target) === reference);
}

/** Effective preferences of a target: a legacy schedule's preferences under the entity's own. */
export function updatePreferencesFor(document: VoreviDocument, target: UpdateTarget): UpdatePreferences | undefined {
  const schedules = schedulesOf(document, target);
  const schedule = schedules.find((entry) => entry.status === "active") ?? schedules[0];
  return mergeUpdatePreferences(schedule?.methodPreferences, findUpdateTargetEntity(document, target)?.updatePreferences);
}

function withoutKey<T extends object>(record: T, key: string): T {
  const copy = { ...record } as Record<string, unknown>;
  delete copy[key];
  return copy as T;
}

function replaceEntity(
  document: VoreviDocument,
  collection: CollectionKey | "supports",
  id: string,
  update: (entity: Entity) => Entity,
): VoreviDocument {
  const records = recordsOf(document, collection);
  const index = records.findIndex((record) => record.id === id);
  if (index < 0) return document;
  const next = records.slice();
  next[index] = update(records[index]);
  return { ...document, [collection]: next } as VoreviDocument;
}

/** Stores preferences on the target entity and clears legacy schedule preferences of that target. */
export function setUpdatePreferences(
  document: VoreviDocument,
  target: UpdateTarget,
  preferences: UpdatePreferences | undefined,
): VoreviDocument {
  const entity = findUpdateTargetEntity(document, target);
  const collection = targetCollection(target);
  if (entity === undefined || collection === undefined) return document;
  const schedules = schedulesOf(document, target);
  const legacy = schedules.some((schedule) => schedule.methodPreferences !== undefined);
  if (!legacy && JSON.stringify(entity.updatePreferences) === JSON.stringify(preferences)) return document;
  let next = replaceEntity(document, collection, entity.id, (current) =>
    preferences === undefined ? withoutKey(current, "updatePreferences") : { ...current, updatePreferences: preferences },
  );
  if (legacy) {
    const reference = updateTargetReference(target);
    next = {
      ...next,
      updateSchedules: next.updateSchedules.map((schedule) =>
        updateTargetReference(schedule.target) === reference && schedule.methodPreferences !== undefined
          ? withoutKey(schedule, "methodPreferences")
          : schedule,
      ),
    };
  }
  return next;
}

// ---------------------------------------------------------------------------
// Update rows and value updates

function valueText(value: unknown): string {
  if (value === undefined || value === null) return "";
  return String(value);
}

/**
 * The updatable rows of a target, family by family in collection order. A
 * support lists every record it holds; an automatically tracked loan is not
 * eligible, nor (for a support) a record that has its own active schedule
 * unless `includeScheduled` is set.
 */
export function listUpdateItems(document: VoreviDocument, target: UpdateTarget, includeScheduled = false): UpdateItem[] {
  const scheduled = activeOwnReferences(document);
  const forSupport = target.kind === "support";
  const items: UpdateItem[] = [];
  for (const family of allFamilies) {
    if (!forSupport && target.family !== family) continue;
    const kind = isLiabilityFamily(family) ? "liability" : "asset";
    for (const record of recordsOf(document, familyCollections[family])) {
      if (forSupport ? record.supportId !== target.id : record.id !== target.id) continue;
      const itemTarget: UpdateTarget = { kind, family, id: String(record.id) };
      const reference = updateTargetReference(itemTarget);
      const identity: Record<string, string> = {};
      for (const field of updateIdentityFields) {
        const value = record[field];
        if (typeof value === "string" && value !== "") identity[field] = value;
      }
      const fields = updateFieldsByFamily[family];
      const values: Record<string, string> = {};
      for (const field of fields) values[field] = valueText(record[field]);
      const eligible = record.trackingMode !== "automatic" && (!forSupport || includeScheduled || !scheduled.has(reference));
      items.push({
        target: itemTarget,
        reference,
        name: textOf(record.name),
        currency: textOf(record.currency),
        identity,
        fields,
        values,
        eligible,
      });
    }
  }
  return items;
}

/**
 * Writes new values (and `updatedAt`) into one record; a loan is then
 * re-evaluated against the given document. Other records stay the same
 * objects; an unknown family or id leaves the document as it is.
 */
export function applyValueUpdate(
  document: VoreviDocument,
  family: Family,
  id: string,
  values: Readonly<Partial<Record<UpdateField, number | string>>>,
  updatedAt: string,
): VoreviDocument {
  if (!isFamily(family)) return document;
  return replaceEntity(document, familyCollections[family], id, (record) => {
    const updated = { ...record, ...values, updatedAt };
    if (family === "real_estate_loans") return evaluateRealEstateLoan(document, updated as unknown as Loan) as unknown as Entity;
    if (family === "personal_loans") return evaluatePersonalLoan(document, updated as unknown as Loan) as unknown as Entity;
    return updated;
  });
}

// ---------------------------------------------------------------------------
// Matching rules

const identityKeys = ["symbol", "ticker", "code", "isin"] as const;
const targetReferencePattern = /^(asset|liability):[a-z_]+:[^:\s]{1,200}$/;
const maximumRules = 500;

function isNonBlankText(value: unknown): value is string {
  return typeof value === "string" && value.trim() !== "";
}

/** The identity members that hold a non-blank text, trimmed and cut to 100 characters. */
export function sourceIdentityOf(identity: unknown): SourceIdentity {
  const result: { -readonly [K in keyof SourceIdentity]: SourceIdentity[K] } = {};
  if (!isRecord(identity)) return result;
  for (const key of identityKeys) {
    const value = identity[key];
    if (isNonBlankText(value)) result[key] = value.trim().slice(0, 100);
  }
  return result;
}

function signatureText(value: unknown): string {
  return typeof value === "string" ? value.trim().toLowerCase().replace(/\s+/g, " ") : "";
}

interface RuleSource {
  readonly sourceName: unknown;
  readonly sourceFamily: unknown;
  readonly sourceKind: unknown;
  readonly sourceIdentity: unknown;
}

/**
 * What makes two rules describe the same source position: their identity
 * codes (lower-cased, trimmed, inner white space collapsed) when any is
 * given, else their name treated the same way; plus family and kind.
 */
export function matchingRuleSignature(rule: RuleSource): string {
  const identity = isRecord(rule.sourceIdentity) ? rule.sourceIdentity : {};
  const codes = identityKeys.map((key) => signatureText(identity[key]));
  const first = codes.some((code) => code !== "") ? codes : signatureText(rule.sourceName);
  return JSON.stringify([first, rule.sourceFamily, rule.sourceKind]);
}

function isValidIdentity(value: unknown): boolean {
  if (!isRecord(value)) return false;
  return identityKeys.every((key) => {
    const member = value[key];
    return member === undefined || (isNonBlankText(member) && member.length <= 100);
  });
}

function cleanRule(value: unknown): MatchingRule | undefined {
  if (!isRecord(value)) return undefined;
  const { sourceName, sourceFamily, sourceKind, targetReference, sourceIdentity } = value;
  if (typeof sourceName !== "string") return undefined;
  const name = sourceName.trim();
  if (name === "" || name.length > 500) return undefined;
  if (!(isFamily(sourceFamily) || sourceFamily === "unknown")) return undefined;
  if (sourceKind !== "asset" && sourceKind !== "liability" && sourceKind !== "unknown") return undefined;
  if (typeof targetReference !== "string" || !targetReferencePattern.test(targetReference)) return undefined;
  if (!isValidIdentity(sourceIdentity)) return undefined;
  return {
    sourceName: name,
    sourceFamily: sourceFamily as MatchingRuleSourceFamily,
    sourceKind: sourceKind as MatchingRuleSourceKind,
    sourceIdentity: sourceIdentityOf(sourceIdentity),
    targetReference,
  };
}

/**
 * Valid rules of a stored or proposed list, from its last 500 elements; a
 * later rule replaces earlier ones for the same item or the same source.
 */
export function normalizeMatchingRules(value: unknown): MatchingRule[] {
  if (!Array.isArray(value)) return [];
  let rules: { rule: MatchingRule; signature: string }[] = [];
  for (const element of value.slice(-maximumRules)) {
    const rule = cleanRule(element);
    if (rule === undefined) continue;
    const signature = matchingRuleSignature(rule);
    rules = rules.filter((kept) => kept.rule.targetReference !== rule.targetReference && kept.signature !== signature);
    rules.push({ rule, signature });
  }
  return rules.map((entry) => entry.rule);
}

/** The eligible row a rule points to, when its family and kind agree (unless the rule says unknown). */
export function findMatchingRuleItem(rule: MatchingRule, items: readonly UpdateItem[]): UpdateItem | undefined {
  return items.find(
    (item) =>
      item.reference === rule.targetReference &&
      item.eligible &&
      (rule.sourceFamily === "unknown" || item.target.family === rule.sourceFamily) &&
      (rule.sourceKind === "unknown" || item.target.kind === rule.sourceKind),
  );
}

export interface MatchingObservation {
  readonly name: string;
  readonly family: string;
  readonly kind: string;
  readonly observedIdentity?: unknown;
}

/** True when the rule describes the observed source position. */
export function matchingRuleMatches(rule: MatchingRule, observation: MatchingObservation): boolean {
  return (
    matchingRuleSignature(rule) ===
    matchingRuleSignature({
      sourceName: observation.name,
      sourceFamily: observation.family,
      sourceKind: observation.kind,
      sourceIdentity: sourceIdentityOf(observation.observedIdentity),
    })
  );
}

function isSchedule(value: UpdateSchedule | UpdateTarget): value is UpdateSchedule {
  return isRecord((value as UpdateSchedule).target);
}

function withRules(preferences: UpdatePreferences | undefined, rules: readonly MatchingRule[]): UpdatePreferences {
  return {
    ...preferences,
    local_ai: {
      ...preferences?.local_ai,
      additionalInformation: preferences?.local_ai?.additionalInformation ?? "",
      matchingRules: rules,
    },
  };
}

/** Records rules on the target of a schedule (or on a target). */
export function addMatchingRules(
  document: VoreviDocument,
  scheduleOrTarget: UpdateSchedule | UpdateTarget,
  rules: readonly MatchingRule[],
): VoreviDocument {
  if (rules.length === 0) return document;
  const target = isSchedule(scheduleOrTarget) ? scheduleOrTarget.target : scheduleOrTarget;
  const preferences = updatePreferencesFor(document, target);
  const current = preferences?.local_ai?.matchingRules ?? [];
  const newReferences = new Set(rules.map((rule) => rule.targetReference));
  const newSignatures = new Set(rules.map((rule) => matchingRuleSignature(rule)));
  const kept = current.filter((rule) => !newReferences.has(rule.targetReference) && !newSignatures.has(matchingRuleSignature(rule)));
  const next = normalizeMatchingRules([...kept, ...rules]);
  if (JSON.stringify(next) === JSON.stringify(current)) return document;
  return setUpdatePreferences(document, target, withRules(preferences, next));
}

/** Drops the rules that point to an item from the target's preferences. */
export function removeMatchingRule(
  document: VoreviDocument,
  scheduleIdOrTarget: string | UpdateTarget,
  targetReference: string,
): VoreviDocument {
  const target = resolveScheduleTarget(document, scheduleIdOrTarget);
  if (target === undefined) return document;
  const preferences = updatePreferencesFor(document, target);
  const rules = preferences?.local_ai?.matchingRules ?? [];
  if (!rules.some((rule) => rule.targetReference === targetReference)) return document;
  return setUpdatePreferences(
    document,
    target,
    withRules(
      preferences,
      rules.filter((rule) => rule.targetReference !== targetReference),
    ),
  );
}
