// Numeric grounding: every number in a read answer must come from the user's
// request, the current read evidence, the host's derived relations, or simple
// arithmetic on numbers already explained; every number in a write
// confirmation must come from the request or the write results.

import type { AiChatMessage } from "../local-ai/chatTypes";
import { toBcp47Locale } from "../i18n/locales";
import { isRecord } from "./jsonValues";
import { latestSnapshotEntries } from "./toolCatalogue";

export interface NumberLiteral {
  literal: string;
  value: number;
}

export interface ReadResult {
  tool: string;
  result: unknown;
}

const separatorCache = new Map<string, { decimal: string; group: string }>();

/** The decimal and group separators the platform uses for a locale. */
export function localeNumberSeparators(locale: string): { decimal: string; group: string } {
  const cached = separatorCache.get(locale);
  if (cached) return cached;
  const parts = new Intl.NumberFormat(toBcp47Locale(locale) ?? locale).formatToParts(12345.6);
  const separators = {
    decimal: parts.find((part) => part.type === "decimal")?.value ?? ".",
    group: parts.find((part) => part.type === "group")?.value ?? ",",
  };
  separatorCache.set(locale, separators);
  return separators;
}

/** [year, month, day] of a valid "YYYY-MM-DD" text (optionally followed by "T…"), else undefined. */
export function isoDateParts(text: string): [number, number, number] | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})(T.*)?$/s.exec(text);
  if (!match) return undefined;
  const head = text.slice(0, 10);
  const midnight = new Date(`${head}T00:00:00.000Z`);
  if (Number.isNaN(midnight.getTime()) || midnight.toISOString().slice(0, 10) !== head) return undefined;
  if (text.length > 10 && Number.isNaN(Date.parse(text))) return undefined;
  return [Number(match[1]), Number(match[2]), Number(match[3])];
}

const numberPattern = /[-+\u2212]?\d+(?:[.,\u00A0\u202F ]\d+)*/g;
const datePattern = /\b\d{4}-\d{2}-\d{2}\b/g;

function readNumber(literal: string, locale: string | undefined): number | undefined {
  let text = literal.replace(/[\u00A0\u202F ]/g, "").replace("\u2212", "-");
  const hasPoint = text.includes(".");
  const hasComma = text.includes(",");
  if (hasPoint && hasComma) {
    if (text.lastIndexOf(".") > text.lastIndexOf(",")) text = text.replace(/,/g, "");
    else text = text.replace(/\./g, "").replace(",", ".");
  } else if (locale !== undefined) {
    const { decimal, group } = localeNumberSeparators(locale);
    text = text.split(group).join("").replace(decimal, ".");
  } else if (/^[-+]?\d{1,3}(?:,\d{3})+$/.test(text)) {
    text = text.replace(/,/g, "");
  } else {
    text = text.replace(",", ".");
  }
  const value = Number(text);
  return Number.isFinite(value) && text !== "" ? value : undefined;
}

const spaceMarks = /([\u00A0\u202F ])/;
const noBreakSpaces = ["\u00A0", "\u202F"];

/** True when a space-like character is the locale's group separator (either no-break space stands for the other). */
function groupsDigits(mark: string, locale: string | undefined): boolean {
  if (locale === undefined) return noBreakSpaces.includes(mark);
  const { group } = localeNumberSeparators(locale);
  return mark === group || (noBreakSpaces.includes(mark) && noBreakSpaces.includes(group));
}

/**
 * Cuts a matched literal at every space-like character that does not group
 * digits: only the locale's group separator joins, and only between a head of
 * one to three digits (or an earlier group) and a group of exactly three
 * digits, so "10 20" stays two numbers.
 */
function splitAtSpaces(literal: string, locale: string | undefined): string[] {
  const pieces = literal.split(spaceMarks);
  if (pieces.length === 1) return pieces;
  const literals: string[] = [];
  let current = pieces[0];
  for (let index = 1; index < pieces.length; index += 2) {
    const mark = pieces[index];
    const piece = pieces[index + 1];
    const joins =
      groupsDigits(mark, locale) && /(?:^[-+\u2212]?\d{1,3}|[\u00A0\u202F ]\d{3})$/.test(current) && /^\d{3}(?!\d)/.test(piece);
    if (joins) current += mark + piece;
    else {
      literals.push(current);
      current = piece;
    }
  }
  literals.push(current);
  return literals;
}

/** The numbers of a text: valid ISO dates first (year, month, day), then the others in text order. */
export function extractNumbers(text: string, locale?: string): NumberLiteral[] {
  const dates: NumberLiteral[] = [];
  const rest = text.replace(datePattern, (match) => {
    const parts = isoDateParts(match);
    if (parts === undefined) return match;
    for (const part of parts) dates.push({ literal: String(part), value: part });
    return " ";
  });
  const numbers: NumberLiteral[] = [];
  for (const match of rest.matchAll(numberPattern)) {
    for (const literal of splitAtSpaces(match[0], locale)) {
      const value = readNumber(literal, locale);
      if (value !== undefined) numbers.push({ literal, value });
    }
  }
  return [...dates, ...numbers];
}

function isIdentifierMember(name: string): boolean {
  return name === "id" || name === "ids" || name.endsWith("Id") || name.endsWith("Ids") || name.endsWith("Token");
}

/** Appends every number found in a value (identifier and token members excepted). */
export function collectEvidenceNumbers(value: unknown, list: number[], depth = 0): number[] {
  if (depth > 128) return list;
  if (typeof value === "number") {
    if (Number.isFinite(value)) list.push(value);
  } else if (typeof value === "string") {
    if (/^\d{4}-\d{2}-\d{2}(?:T.*)?$/s.test(value)) {
      const parts = isoDateParts(value);
      if (parts !== undefined) list.push(...parts);
    } else {
      for (const literal of extractNumbers(value)) list.push(literal.value);
    }
  } else if (Array.isArray(value)) {
    for (const item of value) collectEvidenceNumbers(item, list, depth + 1);
  } else if (isRecord(value)) {
    for (const [name, member] of Object.entries(value)) {
      if (!isIdentifierMember(name)) collectEvidenceNumbers(member, list, depth + 1);
    }
  }
  return list;
}

const roundingFormats = [0, 1, 2, 3, 4].map(
  (digits) =>
    new Intl.NumberFormat("en-US", { maximumFractionDigits: digits, minimumFractionDigits: 0, useGrouping: false }),
);

/** True when the claim is the evidence, or the evidence rounded half away from zero to 0 to 4 decimals. */
export function numbersMatch(claim: number, evidence: number): boolean {
  const distance = Math.abs(claim - evidence);
  if (distance < 1e-9) return true;
  // A rounding moves a value by at most half a unit.
  if (!Number.isFinite(evidence) || !(distance <= 0.5 + 1e-9)) return false;
  return roundingsOf(evidence).includes(claim);
}

// Roundings are asked for the same evidence values many times in one check.
const roundingCache = new Map<number, number[]>();

function roundingsOf(evidence: number): number[] {
  let roundings = roundingCache.get(evidence);
  if (roundings === undefined) {
    if (roundingCache.size >= 10_000) roundingCache.clear();
    roundings = roundingFormats.map((format) => Number(format.format(evidence)));
    roundingCache.set(evidence, roundings);
  }
  return roundings;
}

function matchesAny(claim: number, values: readonly number[]): boolean {
  return values.some((value) => numbersMatch(claim, value));
}

/** True when the claim matches a value of an ascending list (only values within half a unit can match). */
function matchesSorted(claim: number, sorted: readonly number[]): boolean {
  let low = 0;
  let high = sorted.length;
  const from = claim - 0.5 - 1e-9;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sorted[middle] < from) low = middle + 1;
    else high = middle;
  }
  for (let index = low; index < sorted.length && sorted[index] <= claim + 0.5 + 1e-9; index += 1) {
    if (numbersMatch(claim, sorted[index])) return true;
  }
  return false;
}

/** The values that simple arithmetic on accepted claims gives (halves, doubles, pairwise results), ascending. */
function simpleRelations(accepted: readonly number[]): number[] {
  const values: number[] = [];
  for (const a of accepted) {
    values.push(a / 2, 2 * a);
    for (const b of accepted) {
      if (numbersMatch(a, b)) continue;
      values.push(a + b, a - b, a * b);
      if (b !== 0) values.push(a / b, (a / b) * 100);
    }
  }
  return values.filter(Number.isFinite).sort((x, y) => x - y);
}

function findSubsetSum(target: number, claims: readonly number[], accepted: readonly number[]): number[] | undefined {
  const candidates = claims.filter((claim) => {
    if (!Number.isFinite(claim) || claim <= 0 || numbersMatch(claim, target)) return false;
    const smallWhole = Number.isInteger(claim) && claim >= 1 && claim <= 20;
    return !smallWhole || matchesAny(claim, accepted);
  });
  const chosen: number[] = [];
  const search = (start: number, sum: number): number[] | undefined => {
    if (chosen.length >= 2 && Math.abs(sum - target) < 1e-9 && chosen.some((claim) => !matchesAny(claim, accepted))) {
      return [...chosen];
    }
    if (chosen.length === 3) return undefined;
    for (let index = start; index < candidates.length; index += 1) {
      chosen.push(candidates[index]);
      const found = search(index + 1, sum + candidates[index]);
      chosen.pop();
      if (found) return found;
    }
    return undefined;
  };
  return search(0, 0);
}

/** The claims explained by the evidence, arithmetic on explained claims, or a split of a requested number. */
export function groundNumericClaims(
  claims: readonly number[],
  percentageClaims: readonly number[],
  isEvidence: (claim: number) => boolean,
  requestNumbers: readonly number[],
): number[] {
  const accepted: number[] = claims.filter(isEvidence);
  for (;;) {
    let changed = false;
    const distinctAccepted = [...new Set(accepted)];
    const relations = simpleRelations(distinctAccepted);
    const percentages = percentageClaims.filter((percentage) => matchesAny(percentage, distinctAccepted));
    const shares = distinctAccepted
      .flatMap((base) => percentages.map((percentage) => (base * percentage) / 100))
      .filter(Number.isFinite)
      .sort((x, y) => x - y);
    const newlyAccepted: number[] = [];
    for (const claim of claims) {
      if (matchesAny(claim, distinctAccepted) || newlyAccepted.includes(claim)) continue;
      if (matchesSorted(claim, relations) || matchesSorted(claim, shares)) {
        newlyAccepted.push(claim);
        changed = true;
      }
    }
    accepted.push(...newlyAccepted);
    for (const target of requestNumbers) {
      const subset = findSubsetSum(target, claims, accepted);
      if (subset) {
        accepted.push(...subset);
        changed = true;
      }
    }
    if (!changed) return accepted;
  }
}

function withoutListNumbering(text: string): string {
  return text.replace(/^[ \t]*\d+[.)][ \t]*/gm, "");
}

function distinct(values: readonly number[]): number[] {
  const seen: number[] = [];
  for (const value of values) if (!seen.some((other) => Object.is(other, value))) seen.push(value);
  return seen;
}

/** {tool, result} of every tool message that carries current portfolio evidence. */
export function evidenceFromToolMessages(messages: readonly AiChatMessage[]): ReadResult[] {
  const evidence: ReadResult[] = [];
  for (const message of messages) {
    if (message.role !== "tool") continue;
    let parsed: unknown;
    try {
      parsed = JSON.parse(message.content);
    } catch {
      continue;
    }
    if (isRecord(parsed) && parsed.currentPortfolioEvidence === true && typeof parsed.sourceTool === "string") {
      evidence.push({ tool: parsed.sourceTool, result: parsed.result });
    }
  }
  return evidence;
}

const nonEvidenceTools = new Set(["get_tool_contract", "get_reference_data", "get_mcp_status"]);

/** The distinct numbers of a read answer that nothing explains, in order of first appearance. */
export function findUngroundedNumbers(
  answer: string,
  request: string,
  readResults: readonly ReadResult[],
  derivedRelations: unknown,
  replayedEvidence: readonly ReadResult[],
  locale?: string,
): number[] {
  const requestNumbers = extractNumbers(request, locale).map((literal) => literal.value);
  const evidence = [...requestNumbers];
  const current = latestSnapshotEntries(readResults);
  if (current.length > 0) {
    const reference = current[current.length - 1].result;
    const replayed = latestSnapshotEntries([...replayedEvidence, { tool: "", result: reference }]).slice(0, -1);
    for (const entry of [...current, ...replayed]) {
      if (nonEvidenceTools.has(entry.tool) || !isRecord(entry.result)) continue;
      collectEvidenceNumbers(entry.result.data, evidence);
      collectEvidenceNumbers(entry.result.derived, evidence);
      collectEvidenceNumbers(entry.result.referenceDate, evidence);
    }
  }
  if (derivedRelations !== undefined && derivedRelations !== null) collectEvidenceNumbers(derivedRelations, evidence);
  const text = withoutListNumbering(answer);
  const claims = extractNumbers(text, locale).map((literal) => literal.value);
  const percentageClaims: number[] = [];
  for (const match of text.matchAll(/[-+\u2212]?\d+(?:[.,\u00A0\u202F ]\d+)*(?=\s*%)/g)) {
    const value = readNumber(match[0], locale);
    if (value !== undefined) percentageClaims.push(value);
  }
  const accepted = groundNumericClaims(claims, percentageClaims, (claim) => matchesAny(claim, evidence), requestNumbers);
  return distinct(claims.filter((claim) => !matchesAny(claim, accepted)));
}

/** The distinct numbers of a write confirmation found neither in the request nor in the write results. */
export function findUngroundedMutationNumbers(
  answer: string,
  request: string,
  writeResults: readonly unknown[],
  locale?: string,
): number[] {
  const evidence = extractNumbers(request, locale).map((literal) => literal.value);
  for (const result of writeResults) {
    if (isRecord(result)) collectEvidenceNumbers(result.data, evidence);
  }
  const claims = extractNumbers(withoutListNumbering(answer), locale).map((literal) => literal.value);
  return distinct(claims.filter((claim) => !matchesAny(claim, evidence)));
}
