// The update centre's domain: which schedules need the user now, the list
// as the page shows it (filter, search, order), the counts of the summary
// and of the navigation badge, and the document changes its actions make
// (save, confirm, stop, delete a schedule; a schedule-bound manual save; the
// smart import's additional information and a scheduled import's apply).
//
// Every function is pure; one that takes a document returns the very same
// document when nothing changes (no empty undo step).

import { maximumImportHintCharacters } from "./importContract";
import { isIsoDate } from "../document/dates";
import {
  confirmUpdateOccurrence,
  findUpdateTargetEntity,
  rescheduleUpdate,
  resolveScheduleTarget,
  resolveUpdateTarget,
  setUpdatePreferences,
  updatePreferencesFor,
  updateTargetReference,
} from "../document/schedules";
import type { UpdateFrequency, UpdateMethod, UpdateSchedule, UpdateTarget, VoreviDocument } from "../document/types";
import { applyImportReview, type ApplyImportOptions, type ApplyResult } from "./applyReview";
import { writeManualUpdate, type ManualUpdateRow } from "./manualUpdate";
import type { ImportReview } from "./review";
import { scheduleState } from "./scheduleState";

export { dueUpdateCount, scheduleState, type ScheduleState } from "./scheduleState";

export type UpdateListFilter = "all" | "attention" | "upcoming";

/** The local calendar month ("YYYY-MM") of an instant; undefined when it is not one. */
function localMonth(instant: string | null): string | undefined {
  if (instant === null) return undefined;
  const time = Date.parse(instant);
  if (Number.isNaN(time)) return undefined;
  const date = new Date(time);
  return `${String(date.getFullYear()).padStart(4, "0")}-${String(date.getMonth() + 1).padStart(2, "0")}`;
}

export interface UpdateCentreSummary {
  readonly due: number;
  readonly upcoming: number;
  readonly confirmedThisMonth: number;
}

export function updateCentreSummary(schedules: readonly UpdateSchedule[], today: string): UpdateCentreSummary {
  let due = 0;
  let upcoming = 0;
  let confirmedThisMonth = 0;
  const month = today.slice(0, 7);
  for (const schedule of schedules) {
    const state = scheduleState(schedule, today);
    if (state === "due") due += 1;
    else if (state === "upcoming") upcoming += 1;
    if (localMonth(schedule.lastConfirmedAt) === month) confirmedThisMonth += 1;
  }
  return { due, upcoming, confirmedThisMonth };
}

function lowerCase(text: string, localeTag: string): string {
  try {
    return text.toLocaleLowerCase(localeTag);
  } catch {
    return text.toLowerCase();
  }
}

/**
 * The listed schedules: those the filter keeps whose target name contains
 * the search (both lower-cased for the locale), by next occurrence (none
 * last), then target name for the locale, then id.
 */
export function visibleSchedules(
  schedules: readonly UpdateSchedule[],
  options: { readonly filter: UpdateListFilter; readonly search: string; readonly today: string; readonly localeTag: string },
): UpdateSchedule[] {
  const { filter, today, localeTag } = options;
  const search = lowerCase(options.search, localeTag);
  let collator: Intl.Collator;
  try {
    collator = new Intl.Collator(localeTag);
  } catch {
    collator = new Intl.Collator();
  }
  return schedules
    .filter((schedule) => {
      const state = scheduleState(schedule, today);
      if (filter === "attention" && state !== "due") return false;
      if (filter === "upcoming" && state !== "upcoming") return false;
      return lowerCase(schedule.targetName, localeTag).includes(search);
    })
    .sort((a, b) => {
      const left = a.nextOccurrence ?? "9999-12-31";
      const right = b.nextOccurrence ?? "9999-12-31";
      if (left !== right) return left < right ? -1 : 1;
      const byName = collator.compare(a.targetName, b.targetName);
      if (byName !== 0) return byName;
      return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
    });
}

// ---------------------------------------------------------------------------
// Changes

export interface ScheduleChoice {
  readonly target: UpdateTarget;
  readonly date: string;
  readonly frequency: UpdateFrequency;
  readonly method: UpdateMethod;
  /** The schedule being edited; absent for a new one. */
  readonly scheduleId?: string;
}

/**
 * Saves a schedule: unchanged when the target no longer resolves, the date is
 * not a calendar day, or another schedule (any status) has the same target;
 * else the edited schedule rescheduled with its name refreshed, or a new
 * active schedule appended under `newId`.
 */
export function saveUpdateSchedule(document: VoreviDocument, choice: ScheduleChoice, newId: () => string): VoreviDocument {
  const resolved = resolveUpdateTarget(document, choice.target);
  if (resolved === undefined || !isIsoDate(choice.date)) return document;
  const schedules = document.updateSchedules ?? [];
  const reference = updateTargetReference(choice.target);
  if (schedules.some((schedule) => schedule.id !== choice.scheduleId && updateTargetReference(schedule.target) === reference)) return document;
  const index = choice.scheduleId === undefined ? -1 : schedules.findIndex((schedule) => schedule.id === choice.scheduleId);
  if (index >= 0) {
    const current = schedules[index]!;
    if (updateTargetReference(current.target) !== reference) return document;
    const rescheduled = rescheduleUpdate(current, choice.date, choice.frequency, choice.method);
    const named = rescheduled.targetName === resolved.name ? rescheduled : { ...rescheduled, targetName: resolved.name };
    if (named === current) return document;
    const next = schedules.slice();
    next[index] = named;
    return { ...document, updateSchedules: next };
  }
  if (choice.scheduleId !== undefined) return document;
  const created: UpdateSchedule = {
    id: newId(),
    target: choice.target,
    targetName: resolved.name,
    anchorDate: choice.date,
    nextOccurrence: choice.date,
    frequency: choice.frequency,
    method: choice.method,
    status: "active",
    lastConfirmedAt: null,
  };
  return { ...document, updateSchedules: [...schedules, created] };
}

function replaceSchedule(document: VoreviDocument, id: string, change: (schedule: UpdateSchedule) => UpdateSchedule | undefined): VoreviDocument {
  const schedules = document.updateSchedules ?? [];
  const index = schedules.findIndex((schedule) => schedule.id === id);
  if (index < 0) return document;
  const changed = change(schedules[index]!);
  if (changed === schedules[index]) return document;
  const next = schedules.slice();
  if (changed === undefined) next.splice(index, 1);
  else next[index] = changed;
  return { ...document, updateSchedules: next };
}

/** Confirms the due occurrence of a schedule at today (unchanged when it is not due). */
export function confirmSchedule(document: VoreviDocument, id: string, today: string, now?: string): VoreviDocument {
  return replaceSchedule(document, id, (schedule) => confirmUpdateOccurrence(schedule, today, now));
}

export function stopSchedule(document: VoreviDocument, id: string): VoreviDocument {
  return replaceSchedule(document, id, (schedule) =>
    schedule.status === "stopped" && schedule.nextOccurrence === null ? schedule : { ...schedule, status: "stopped", nextOccurrence: null },
  );
}

/** Removes a schedule; the support, asset or loan stays. */
export function deleteSchedule(document: VoreviDocument, id: string): VoreviDocument {
  return replaceSchedule(document, id, () => undefined);
}

/** The schedule of that id when it is active, manual and for that very target. */
function manualSchedule(document: VoreviDocument, scheduleId: string, target: UpdateTarget): UpdateSchedule | undefined {
  const schedule = (document.updateSchedules ?? []).find((entry) => entry.id === scheduleId);
  if (schedule === undefined || schedule.status !== "active" || schedule.method !== "manual") return undefined;
  return updateTargetReference(schedule.target) === updateTargetReference(target) ? schedule : undefined;
}

/**
 * A manual update opened from a schedule: written (with the grid's order
 * kept) only when the schedule is active, manual and for that target, and
 * the rows still fit the document (positions scheduled on their own left
 * out); unchanged otherwise.
 */
export function writeScheduledManualUpdate(
  document: VoreviDocument,
  scheduleId: string,
  target: UpdateTarget,
  rows: readonly ManualUpdateRow[],
  now?: string,
): VoreviDocument {
  if (manualSchedule(document, scheduleId, target) === undefined) return document;
  return writeManualUpdate(document, target, rows, false, now);
}

/**
 * Stores the smart import's additional information of a target (a schedule
 * id stands for its target), cut to 4,000 characters; unchanged when the
 * target does not resolve or the text is the stored one.
 */
export function saveImportHints(document: VoreviDocument, scheduleIdOrTarget: string | UpdateTarget, text: string): VoreviDocument {
  const target = resolveScheduleTarget(document, scheduleIdOrTarget);
  if (target === undefined || findUpdateTargetEntity(document, target) === undefined) return document;
  if (resolveUpdateTarget(document, target) === undefined) return document;
  const information = text.slice(0, maximumImportHintCharacters);
  const preferences = updatePreferencesFor(document, target);
  if ((preferences?.local_ai?.additionalInformation ?? "") === information) return document;
  return setUpdatePreferences(document, target, {
    ...preferences,
    local_ai: { ...preferences?.local_ai, additionalInformation: information },
  });
}

/** A reviewed import of a schedule: "stale" without that schedule, else the review applied to it. */
export function applyScheduledImport(document: VoreviDocument, scheduleId: string, review: ImportReview, options: ApplyImportOptions = {}): ApplyResult {
  const schedule = (document.updateSchedules ?? []).find((entry) => entry.id === scheduleId);
  if (schedule === undefined) return { ok: false, reason: "stale" };
  return applyImportReview(document, schedule, review, options);
}
