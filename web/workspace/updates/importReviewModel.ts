// What the import review screen says about a review: the counts and the
// headline, each item's attention texts and summary line, and which items
// start expanded. Pure functions over the review model.

import { isFamily, updateFieldsByFamily } from "../../document";
import type { Family, UpdateField, VoreviDocument } from "../../document/types";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { identityFieldOf, importItemIssues, type IssueReason } from "../../imports/applyReview";
import { changedImportFields, importItemWillChange, type ImportItem, type ImportReview, type SupportObservationService } from "../../imports/review";
import type { ImportProperty, ImportResult } from "../../imports/importValidation";
import { updateFieldLabel } from "./ManualUpdateDialog";
import { familyTitle } from "./updateCentreModel";
import { importDialogText, type ImportDialogTextKey } from "./importDialogTexts";

export interface ReviewCounts {
  readonly modify: number;
  readonly add: number;
  readonly remove: number;
  readonly applying: number;
}

export function reviewCounts(review: ImportReview, support?: SupportObservationService): ReviewCounts {
  const applying = review.items.filter(importItemWillChange);
  const supportChanges = review.support !== undefined && support !== undefined && support.hasChanges(review.support);
  const modify = applying.filter((item) => item.interpretation === "existing").length + (supportChanges ? 1 : 0);
  const add = applying.filter((item) => item.interpretation === "new").length;
  const remove = applying.filter((item) => item.interpretation === "deletion").length;
  return { modify, add, remove, applying: applying.length + (supportChanges ? 1 : 0) };
}

/** "No changes were detected.", "No changes to save." or the count of affected items. */
export function reviewHeadline(locale: Locale, review: ImportReview, support?: SupportObservationService): string {
  const counts = reviewCounts(review, support);
  const supportChanges = review.support !== undefined && support !== undefined && support.hasChanges(review.support);
  const nothing =
    counts.applying === 0 &&
    !review.items.some((item) => item.interpretation !== "existing") &&
    !review.items.some((item) => changedImportFields(item).length > 0) &&
    !supportChanges &&
    !review.partial &&
    review.items.every((item) => Object.keys(item.values).length > 0);
  if (nothing) return importDialogText(locale, "noChangesDetected");
  if (counts.applying === 0) return importDialogText(locale, "noChangesToSave");
  return importDialogText(locale, "manyAffected", { count: counts.applying });
}

/** Items shown open at first: everything but updates, and updates that neither apply nor carry values. */
export function initiallyExpanded(review: ImportReview): Set<string> {
  return new Set(
    review.items
      .filter((item) => item.interpretation !== "existing" || (!importItemWillChange(item) && Object.keys(item.values).length === 0))
      .map((item) => item.key),
  );
}

/** The catalogue's label of the field that identifies a position of each family (the entity dialogs' own). */
const identifierLabelKeys: Readonly<Record<Exclude<Family, "scpi">, string>> = {
  securities: "securities.symbol",
  crypto: "crypto.code",
  real_estate: "realEstate.type",
  savings: "savings.type",
  cash_investments: "cashInvestments.type",
  other_assets: "otherAssets.type",
  precious_metals: "preciousMetals.metal",
  real_estate_loans: "realEstateLoans.loanKind",
  personal_loans: "realEstateLoans.loanKind",
};

/** The label of a family's identifier: "SCPI code" for SCPI, else the family's own field label. */
export function identifierLabel(locale: Locale, family: Family): string {
  return family === "scpi" ? importDialogText(locale, "scpiCode") : uiText(locale, identifierLabelKeys[family]);
}

/** The label of an issue's field. */
export function issueFieldLabel(locale: Locale, item: ImportItem, field: string): string {
  if (field === "family") return importDialogText(locale, "family");
  if (field === "name") return importDialogText(locale, "name");
  if (field === "currency" || field === "currencyConfirmation") return importDialogText(locale, "currency");
  if (field === "identity") return isFamily(item.family) ? identifierLabel(locale, item.family) : importDialogText(locale, "identifier");
  return updateFieldLabel(locale, field as UpdateField);
}

const issueTextKeys: Readonly<Record<Exclude<IssueReason, "missing">, ImportDialogTextKey>> = {
  invalidCode: "issueInvalidCode",
  invalidCurrency: "issueInvalidCurrency",
  invalidName: "issueInvalidName",
  invalidNumber: "issueInvalidNumber",
  invalidDate: "issueInvalidDate",
  invalidChoice: "issueInvalidChoice",
  currencyConversion: "issueCurrencyConversion",
};

/** The text beside a field with an issue ("Needs completion" for a missing one). */
export function issueText(locale: Locale, reason: IssueReason): string {
  return reason === "missing" ? importDialogText(locale, "needsCompletion") : importDialogText(locale, issueTextKeys[reason]);
}

function numberText(locale: Locale, value: number, digits: number): string {
  return new Intl.NumberFormat(locale, { maximumFractionDigits: digits }).format(value);
}

function sourceAmount(locale: Locale, value: string, currency: string | null): string {
  const number = Number(value);
  const shown = value.trim() !== "" && Number.isFinite(number) ? numberText(locale, number, 12) : value;
  return `${shown} ${currency ?? importDialogText(locale, "unknownCurrency")}`;
}

/** The conversion line under a monetary value, with its tone. */
export function conversionLine(locale: Locale, item: ImportItem, field: string): { text: string; warning: boolean; rate?: string } | undefined {
  const record = item.monetaryValues[field];
  if (record === undefined) return undefined;
  if (record.status === "assumed") return { text: importDialogText(locale, "assumed", { currency: item.currency }), warning: false };
  if (record.status === "blocked") {
    return { text: importDialogText(locale, "blocked", { source: sourceAmount(locale, record.sourceValue, record.sourceCurrency), currency: item.currency }), warning: true };
  }
  if (record.status === "converted") {
    const target = `${item.values[field] ?? ""} ${item.currency}`;
    const text = importDialogText(locale, "automatic", { source: sourceAmount(locale, record.sourceValue, record.sourceCurrency), target });
    const reference = record.reference;
    if (reference === null) return { text, warning: false };
    const quote = `1 ${reference.from} = ${numberText(locale, reference.rate, 12)} ${reference.to}`;
    const updated = reference.updatedAt ? new Intl.DateTimeFormat(locale, { dateStyle: "short", timeStyle: "short" }).format(new Date(reference.updatedAt)) : "—";
    return { text, warning: false, rate: importDialogText(locale, "portfolioRate", { quote, date: updated }) };
  }
  return undefined;
}

function detectionOf(result: ImportResult | undefined, item: ImportItem) {
  if (result === undefined || item.detectionIndex === null) return undefined;
  return result.detections[item.detectionIndex];
}

const fieldLabels = (locale: Locale, fields: readonly string[]) => [...new Set(fields.map((field) => updateFieldLabel(locale, field as UpdateField)))].join(", ");

/** One text per property whose calculation disagrees with the AI's value or could not be checked. */
export function calculationTexts(locale: Locale, properties: readonly Pick<ImportProperty, "field" | "calculationIssue">[]): string[] {
  return properties.flatMap((property) => {
    const issue = property.calculationIssue;
    if (issue == null) return [];
    const field = updateFieldLabel(locale, property.field as UpdateField) || property.field;
    return [importDialogText(locale, issue === "result-mismatch" ? "calcMismatch" : "calcUnverified", { field })];
  });
}

/** The item's attention texts, in their order. */
export function attentionTexts(locale: Locale, item: ImportItem, result: ImportResult | undefined): string[] {
  const texts: string[] = [];
  const issues = importItemIssues(item);
  const missing = [...new Set(issues.filter((issue) => issue.reason === "missing").map((issue) => issueFieldLabel(locale, item, issue.field)))];
  const other = [...new Set(issues.filter((issue) => issue.reason !== "missing").map((issue) => issueFieldLabel(locale, item, issue.field)))];
  if (missing.length > 0) texts.push(importDialogText(locale, "required", { fields: missing.join(", ") }));
  if (other.length > 0) texts.push(importDialogText(locale, "toCorrect", { fields: other.join(", ") }));
  for (const field of Object.keys(item.monetaryValues)) {
    const line = conversionLine(locale, item, field);
    if (line?.warning === true) texts.push(line.text);
  }
  const detection = detectionOf(result, item);
  if (detection !== undefined && isFamily(item.family)) {
    const familyFields = updateFieldsByFamily[item.family] as readonly string[];
    const byField = new Map(detection.properties.map((property) => [property.field, property]));
    const absent = familyFields.filter((field) => !byField.has(field) || byField.get(field)?.status === "absent");
    const unreadable = familyFields.filter((field) => byField.get(field)?.status === "unreadable");
    if (absent.length > 0) texts.push(importDialogText(locale, "notDetected") + fieldLabels(locale, absent));
    if (unreadable.length > 0) texts.push(importDialogText(locale, "unreadable") + fieldLabels(locale, unreadable));
    const issuesOfDetection = (detection as { validationIssues?: unknown[] }).validationIssues ?? [];
    if (issuesOfDetection.length > 0 && absent.length === 0 && unreadable.length === 0) texts.push(importDialogText(locale, "omitted"));
    texts.push(...calculationTexts(locale, detection.properties));
  }
  for (const warning of item.warnings) {
    if (warning === "partial-source") continue;
    if (warning === "not-detected" || warning === "uncertain-absence") texts.push(importDialogText(locale, "partialAccount"));
    else if (warning === "match-ambiguous") texts.push(importDialogText(locale, "mismatchKnown"));
    else if (warning === "excluded-position") texts.push(importDialogText(locale, "needsReview"));
    else texts.push(warning);
  }
  return [...new Set(texts)];
}

export function consequence(locale: Locale, item: ImportItem): string {
  if (item.interpretation === "unidentified") return importDialogText(locale, "mustReview");
  if (!item.apply) return importDialogText(locale, "keptUnchanged");
  if (item.interpretation === "new") return importDialogText(locale, "willAdd");
  if (item.interpretation === "deletion") return importDialogText(locale, "willDelete");
  return importDialogText(locale, "willChange");
}

/** The one-line summary beside the item's name. */
export function summaryLine(locale: Locale, item: ImportItem, result: ImportResult | undefined): string {
  if (item.interpretation === "existing") {
    const changed = changedImportFields(item).length;
    if (changed > 0) return importDialogText(locale, "manyChanged", { count: changed });
    const detection = detectionOf(result, item);
    const recognized = new Set(detection?.properties.filter((property) => property.status === "recognized").map((property) => property.field) ?? []);
    if (isFamily(item.family) && updateFieldsByFamily[item.family].every((field) => recognized.has(field))) return importDialogText(locale, "noChanges");
    return importDialogText(locale, Object.keys(item.values).length > 0 ? "noChangesAmong" : "noValues");
  }
  if (item.interpretation === "new" && isFamily(item.family)) {
    const field = updateFieldsByFamily[item.family].find((candidate) => item.values[candidate] !== undefined);
    if (field !== undefined) {
      const value = item.values[field] ?? "";
      const monetary = Object.hasOwn(item.monetaryValues, field) || !["quantity", "shareCount", "valuationDate"].includes(field);
      return `${familyTitle(locale, item.family)} · ${updateFieldLabel(locale, field)}: ${value === "" ? "—" : value}${monetary && item.currency !== "" ? ` ${item.currency}` : ""}`;
    }
  }
  if (item.interpretation === "deletion" && item.detectionIndex === null) return `${importDialogText(locale, "notFound")} · ${consequence(locale, item)}`;
  return consequence(locale, item);
}

/** The item's shown name: the matched position's for updates and deletions, else the detected one. */
export function itemName(locale: Locale, document: VoreviDocument, item: ImportItem, positions: ReadonlyMap<string, string>): string {
  void document;
  if ((item.interpretation === "existing" || item.interpretation === "deletion") && item.reference !== null) {
    const name = positions.get(item.reference);
    if (name !== undefined && name !== "") return name;
  }
  return item.name.trim() !== "" ? item.name : importDialogText(locale, "unknown");
}

export function identityField(item: ImportItem): string | undefined {
  return isFamily(item.family) ? identityFieldOf(item.family) : undefined;
}
