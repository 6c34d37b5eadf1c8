// The manual update of one position, or of every position of a support at
// once: the rows a grid edits (one per position, one column per update field
// of its family), the order the user gave them (kept per family in the
// target's manual preferences), and the check and write of the edited rows.
// The grid edits its own copy; the caller checks the rows again against the
// document of the moment and writes them in one change.

import { isIsoDate, listUpdateItems, applyValueUpdate, updatePreferencesFor, setUpdatePreferences, allFamilies } from "../document";
import type { Family, ManualUpdatePreferences, UpdateField, UpdatePreferences, UpdateTarget, VoreviDocument } from "../document/types";
import { formatDecimalValue, parseDecimalInput } from "../i18n/decimalText";
import type { Locale } from "../i18n/locales";

export interface ManualUpdateRow {
  readonly target: UpdateTarget;
  readonly name: string;
  readonly currency: string;
  /** The position's identity keys that hold a non-empty text. */
  readonly detail: Readonly<Record<string, string>>;
  readonly fields: readonly UpdateField[];
  /** Each field's value in the document when the rows were built ("" when absent). */
  readonly initialValues: Readonly<Record<string, string>>;
  /** The values being edited, as typed. */
  readonly values: Readonly<Record<string, string>>;
}

const nonMonetaryFields: ReadonlySet<UpdateField> = new Set<UpdateField>(["quantity", "shareCount", "valuationDate"]);

/** Whether the field is an amount in the position's currency. */
export function isMonetaryUpdateField(field: UpdateField): boolean {
  return !nonMonetaryFields.has(field);
}

const referenceOf = (target: UpdateTarget): string => `${target.kind}:${target.family ?? ""}:${target.id}`;
const familyOf = (row: ManualUpdateRow): Family => row.target.family as Family;
const familyRank = (family: Family | undefined): number => (family === undefined ? -1 : allFamilies.indexOf(family));

/** The target's manual preferences as stored (a legacy schedule's under the entity's own). */
export function effectiveManualPreferences(document: VoreviDocument, target: UpdateTarget): ManualUpdatePreferences | undefined {
  return updatePreferencesFor(document, target)?.manual;
}

/**
 * The saved order applied to rows built in family and collection order:
 * columns become the saved fields of the family (each once, in the saved
 * order) followed by its other fields; rows stay grouped by family, the ids
 * of the saved row order first in that order, the others after them.
 */
export function applyManualOrder(rows: readonly ManualUpdateRow[], manual: ManualUpdatePreferences | undefined): ManualUpdateRow[] {
  if (manual === undefined) return [...rows];
  const columns = manual.columnOrderByFamily ?? {};
  const ordered = rows.map((row) => {
    const saved = Object.hasOwn(columns, familyOf(row)) ? columns[familyOf(row)] : undefined;
    if (saved === undefined) return row;
    const own = new Set<string>(row.fields);
    const first = [...new Set(saved)].filter((field): field is UpdateField => own.has(field));
    const rest = row.fields.filter((field) => !first.includes(field));
    return { ...row, fields: [...first, ...rest] };
  });
  const rowOrders = manual.rowOrderByFamily ?? {};
  const position = (row: ManualUpdateRow): number => {
    const saved = Object.hasOwn(rowOrders, familyOf(row)) ? rowOrders[familyOf(row)] : undefined;
    const index = saved?.indexOf(row.target.id) ?? -1;
    return index < 0 ? Number.MAX_SAFE_INTEGER : index;
  };
  return ordered
    .map((row, index) => ({ row, index }))
    .sort((a, b) => familyRank(familyOf(a.row)) - familyRank(familyOf(b.row)) || position(a.row) - position(b.row) || a.index - b.index)
    .map((entry) => entry.row);
}

/**
 * The rows of a target: one for a position (none for an automatically
 * tracked loan or an absent one), those of its positions for a support
 * (positions with an active schedule of their own only with
 * `includeScheduled`), in the saved order.
 */
export function manualUpdateRows(
  document: VoreviDocument,
  target: UpdateTarget,
  manual: ManualUpdatePreferences | undefined = effectiveManualPreferences(document, target),
  includeScheduled = false,
): ManualUpdateRow[] {
  if (target.kind === "support" && !document.supports.some((support) => support.id === target.id)) return [];
  const rows = listUpdateItems(document, target, includeScheduled)
    .filter((item) => item.eligible)
    .map((item) => ({
      target: item.target,
      name: item.name,
      currency: item.currency,
      detail: item.identity,
      fields: item.fields,
      initialValues: item.values,
      values: item.values,
    }));
  return applyManualOrder(rows, manual);
}

/** A value is a date for `valuationDate`, else a decimal number at least 0 ("0x10" is none). */
export function isValidManualValue(field: UpdateField, text: string): boolean {
  if (field === "valuationDate") return isIsoDate(text);
  const number = parseDecimalInput(text);
  return number !== undefined && number >= 0;
}

/** The rows with every number shown as the interface language writes it, for the grid's entries. */
export function localizeManualRows(rows: readonly ManualUpdateRow[], locale: Locale): ManualUpdateRow[] {
  return rows.map((row) => ({ ...row, values: mapNumberValues(row, (text) => {
    const value = parseDecimalInput(text);
    return value === undefined ? text : formatDecimalValue(value, undefined, locale);
  }) }));
}

/**
 * The grid's rows as the document holds numbers again: each typed number read in the interface language; a text
 * that is not one becomes empty, which no check accepts.
 */
export function canonicalManualRows(rows: readonly ManualUpdateRow[], locale: Locale): ManualUpdateRow[] {
  return rows.map((row) => ({ ...row, values: mapNumberValues(row, (text) => {
    const value = parseDecimalInput(text, locale);
    return value === undefined ? "" : String(value);
  }) }));
}

function mapNumberValues(row: ManualUpdateRow, change: (text: string) => string): Record<string, string> {
  const values: Record<string, string> = { ...row.values };
  for (const field of row.fields) if (field !== "valuationDate" && Object.hasOwn(values, field)) values[field] = change(values[field]);
  return values;
}

/**
 * True only when the rows are exactly the rows the document gives the target
 * now (same positions, same fields, each with the value the document holds)
 * and every typed value is valid.
 */
export function validateManualUpdate(document: VoreviDocument, target: UpdateTarget, rows: readonly ManualUpdateRow[], includeScheduled = false): boolean {
  const current = manualUpdateRows(document, target, effectiveManualPreferences(document, target), includeScheduled);
  if (rows.length !== current.length) return false;
  const byReference = new Map(current.map((row) => [referenceOf(row.target), row] as const));
  const seen = new Set<string>();
  for (const row of rows) {
    const reference = referenceOf(row.target);
    const now = byReference.get(reference);
    if (now === undefined || seen.has(reference)) return false;
    seen.add(reference);
    const fields = new Set(row.fields);
    if (fields.size !== row.fields.length || fields.size !== now.fields.length || !now.fields.every((field) => fields.has(field))) return false;
    for (const field of now.fields) {
      if (row.initialValues[field] !== now.initialValues[field]) return false;
      if (!isValidManualValue(field, row.values[field] ?? "")) return false;
    }
  }
  return true;
}

/**
 * The document with every field of every row written (changed or not) under
 * one timestamp; unchanged when validation fails or a row is a support.
 */
export function applyManualUpdate(
  document: VoreviDocument,
  target: UpdateTarget,
  rows: readonly ManualUpdateRow[],
  includeScheduled = false,
  now: string = new Date().toISOString(),
): VoreviDocument {
  if (!validateManualUpdate(document, target, rows, includeScheduled)) return document;
  if (rows.some((row) => row.target.kind === "support")) return document;
  let next = document;
  for (const row of rows) {
    const values: Partial<Record<UpdateField, number | string>> = {};
    for (const field of row.fields) values[field] = field === "valuationDate" ? (row.values[field] ?? "") : Number(row.values[field]);
    next = applyValueUpdate(next, familyOf(row), row.target.id, values, now);
  }
  return next;
}

/** For each family present: its fields in the current column order and its position ids in the current row order. */
export function manualOrderPreferences(rows: readonly ManualUpdateRow[]): ManualUpdatePreferences {
  const columnOrderByFamily: Record<string, readonly string[]> = {};
  const rowOrderByFamily: Record<string, string[]> = {};
  for (const row of rows) {
    const family = familyOf(row);
    if (!Object.hasOwn(columnOrderByFamily, family)) columnOrderByFamily[family] = [...row.fields];
    (rowOrderByFamily[family] ??= []).push(row.target.id);
  }
  return { columnOrderByFamily, rowOrderByFamily };
}

/**
 * The caller's write of an accepted grid: checked again, written, and the
 * grid's order stored as the `manual` part of the target's preferences.
 * Unchanged when the rows no longer fit the document.
 */
export function writeManualUpdate(
  document: VoreviDocument,
  target: UpdateTarget,
  rows: readonly ManualUpdateRow[],
  includeScheduled: boolean,
  now: string = new Date().toISOString(),
): VoreviDocument {
  if (!validateManualUpdate(document, target, rows, includeScheduled)) return document;
  const written = applyManualUpdate(document, target, rows, includeScheduled, now);
  if (written === document) return document;
  const preferences: UpdatePreferences = { ...updatePreferencesFor(written, target), manual: manualOrderPreferences(rows) };
  return setUpdatePreferences(written, target, preferences);
}

/** Moves the row at `from` to the place of the row at `to`; refused (same rows back) across families or onto itself. */
export function moveManualRow(rows: readonly ManualUpdateRow[], from: number, to: number): readonly ManualUpdateRow[] {
  const moving = rows[from];
  const other = rows[to];
  if (from === to || moving === undefined || other === undefined) return rows;
  if (moving.target.kind === "support" || other.target.kind === "support" || familyOf(moving) !== familyOf(other)) return rows;
  const next = rows.filter((_, index) => index !== from);
  next.splice(to, 0, moving);
  return next;
}

/** Moves a column of one family to the place of another of its columns, in every row of that family. */
export function moveManualColumn(rows: readonly ManualUpdateRow[], family: Family, field: UpdateField, onto: UpdateField): readonly ManualUpdateRow[] {
  if (field === onto) return rows;
  return rows.map((row) => {
    if (familyOf(row) !== family) return row;
    const from = row.fields.indexOf(field);
    const to = row.fields.indexOf(onto);
    if (from < 0 || to < 0) return row;
    const fields = row.fields.filter((entry) => entry !== field);
    fields.splice(to, 0, field);
    return { ...row, fields };
  });
}

/** The row with one value retyped. */
export function setManualValue(rows: readonly ManualUpdateRow[], index: number, field: UpdateField, text: string): readonly ManualUpdateRow[] {
  return rows.map((row, position) => (position === index ? { ...row, values: { ...row.values, [field]: text } } : row));
}
