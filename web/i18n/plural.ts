// Counted texts. A text that names a number of things writes its forms in a
// plural block, as ICU message syntax does:
//
//   "{count, plural, one {# month} other {# months}}"
//   "Mai sunt aproximativ {months, plural, one {o lună} few {# luni} other {# de luni}}"
//
// The form is chosen by `Intl.PluralRules` of the interface language for the
// number given under the block's name (`zero`, `one`, `two`, `few`, `many`,
// `other`; an exact `=N` form wins over the category). Each language writes
// the forms its rules use and always `other`. Inside a form "#" is the number
// written for the locale, and "{name}" placeholders are filled as anywhere
// else. A text without a block is filled as it is.

import { toBcp47Locale, type Locale } from "./locales";
import { fillPlaceholders, type PlaceholderValues } from "./placeholders";

/** The plural categories a form may be written for. */
export const pluralCategories = ["zero", "one", "two", "few", "many", "other"] as const;
export type PluralCategory = (typeof pluralCategories)[number];

/** The forms of one counted word or text, by plural category; `other` is required. */
export type PluralForms = { readonly [C in Exclude<PluralCategory, "other">]?: string } & { readonly other: string };

const rulesByLocale = new Map<Locale, Intl.PluralRules>();
const numberFormatByLocale = new Map<Locale, Intl.NumberFormat>();

function rules(locale: Locale): Intl.PluralRules {
  let found = rulesByLocale.get(locale);
  if (found === undefined) {
    found = new Intl.PluralRules(toBcp47Locale(locale));
    rulesByLocale.set(locale, found);
  }
  return found;
}

function numberFormat(locale: Locale): Intl.NumberFormat {
  let found = numberFormatByLocale.get(locale);
  if (found === undefined) {
    found = new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 2 });
    numberFormatByLocale.set(locale, found);
  }
  return found;
}

/** The plural category of `count` in `locale` ("other" for a value that is not a finite number). */
export function pluralCategory(locale: Locale, count: number): PluralCategory {
  return Number.isFinite(count) ? rules(locale).select(count) : "other";
}

/** The form of `forms` that `count` takes in `locale` (`other` when the category has no form of its own). */
export function pluralForm(locale: Locale, count: number, forms: PluralForms): string {
  const category = pluralCategory(locale, count);
  return (category === "other" ? undefined : forms[category]) ?? forms.other;
}

/** One plural block of a text: where it stands, the number's name and its forms. */
export interface PluralBlock {
  readonly start: number;
  readonly end: number;
  readonly name: string;
  /** Forms by selector: a category or "=N". */
  readonly forms: Readonly<Record<string, string>>;
}

const blockStart = /\{([a-z][A-Za-z0-9]*),\s*plural,/g;
const selectorPattern = /^\s*(zero|one|two|few|many|other|=\d+)\s*\{/;

/** The end (exclusive) of the braced text opened at `open`, or -1 when it is not closed. */
function closingBrace(text: string, open: number): number {
  let depth = 0;
  for (let index = open; index < text.length; index += 1) {
    if (text[index] === "{") depth += 1;
    else if (text[index] === "}") {
      depth -= 1;
      if (depth === 0) return index + 1;
    }
  }
  return -1;
}

/**
 * The plural blocks of `text`, in order. A block that is not well formed
 * (an unknown selector, an unclosed brace, no `other` form) throws: texts are
 * checked by the catalogue tests, so a malformed one is a fault in the text.
 */
export function pluralBlocks(text: string): PluralBlock[] {
  const blocks: PluralBlock[] = [];
  blockStart.lastIndex = 0;
  let match: RegExpExecArray | null;
  while ((match = blockStart.exec(text)) !== null) {
    const forms: Record<string, string> = {};
    let position = match.index + match[0].length;
    for (;;) {
      const rest = text.slice(position);
      const closing = /^\s*\}/.exec(rest);
      if (closing !== null) {
        position += closing[0].length;
        break;
      }
      const selector = selectorPattern.exec(rest);
      if (selector === null) throw new Error(`malformed plural block in ${JSON.stringify(text)}`);
      const open = position + selector[0].length - 1;
      const close = closingBrace(text, open);
      if (close < 0) throw new Error(`unclosed plural form in ${JSON.stringify(text)}`);
      forms[selector[1]] = text.slice(open + 1, close - 1);
      position = close;
    }
    if (forms.other === undefined) throw new Error(`plural block without an "other" form in ${JSON.stringify(text)}`);
    blocks.push({ start: match.index, end: position, name: match[1], forms });
    blockStart.lastIndex = position;
  }
  return blocks;
}

/** The number a value stands for: a number as it is, a plain numeral string read, anything else NaN. */
function countOf(value: string | number | undefined): number {
  if (typeof value === "number") return value;
  if (typeof value === "string" && /^-?\d+(\.\d+)?$/.test(value.trim())) return Number(value);
  return Number.NaN;
}

/**
 * Fills a catalogue text for `locale`: each plural block is replaced by the
 * form its number takes ("#" written for the locale, or the value as given
 * when it is already a formatted string), then every "{name}" placeholder is
 * filled (numbers written for the locale only inside blocks; elsewhere as
 * given, like `fillPlaceholders`). Pass counts as numbers.
 */
export function fillMessage(locale: Locale, text: string, values: PlaceholderValues = {}): string {
  const blocks = pluralBlocks(text);
  if (blocks.length === 0) return fillPlaceholders(text, values);
  let result = "";
  let position = 0;
  for (const block of blocks) {
    result += fillPlaceholders(text.slice(position, block.start), values);
    const value = Object.prototype.hasOwnProperty.call(values, block.name) ? values[block.name] : undefined;
    const count = countOf(value);
    const exact = Number.isFinite(count) ? block.forms[`=${count}`] : undefined;
    const category = pluralCategory(locale, count);
    const form = exact ?? (category === "other" ? undefined : block.forms[category]) ?? block.forms.other;
    const written = typeof value === "number" ? numberFormat(locale).format(value) : value === undefined ? "#" : String(value);
    result += form
      .split("#")
      .map((part) => fillPlaceholders(part, values))
      .join(written);
    position = block.end;
  }
  return result + fillPlaceholders(text.slice(position), values);
}

/** Whether `text` holds at least one plural block. */
export function isCountedText(text: string): boolean {
  blockStart.lastIndex = 0;
  return blockStart.test(text);
}

const simplePlaceholder = /\{([a-z][A-Za-z0-9]*)\}/g;

/**
 * The names a text's values fill, sorted and once each: its "{name}"
 * placeholders, the number of each plural block and the placeholders of the
 * block's forms. (The catalogue checks compare them across locales.)
 */
export function placeholderNames(text: string): string[] {
  const names = new Set<string>();
  const blocks = pluralBlocks(text);
  let outside = "";
  let position = 0;
  for (const block of blocks) {
    outside += text.slice(position, block.start) + " ";
    names.add(block.name);
    for (const form of Object.values(block.forms)) for (const match of form.matchAll(simplePlaceholder)) names.add(match[1]);
    position = block.end;
  }
  outside += text.slice(position);
  for (const match of outside.matchAll(simplePlaceholder)) names.add(match[1]);
  return [...names].sort();
}

/** The text with its placeholders and plural blocks taken out (a brace left in it is a stray one). */
export function withoutMessageSyntax(text: string): string {
  const blocks = pluralBlocks(text);
  let result = "";
  let position = 0;
  for (const block of blocks) {
    result += text.slice(position, block.start);
    for (const form of Object.values(block.forms)) result += " " + form.replace(simplePlaceholder, "");
    position = block.end;
  }
  return (result + text.slice(position)).replace(simplePlaceholder, "");
}
