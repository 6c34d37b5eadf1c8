// Locale completion: turns a text table written in full only in English (and
// French, and sometimes a few other languages) into one with a value for each
// of the fourteen locales, filling the gaps from the built-in translation
// dictionary. Both operations are pure. A completed record holds English and
// French at once; the value of a dictionary locale is made at its first read
// and kept from then on, once that locale's dictionary is loaded (the page
// loads it with the locale, before it shows any text of it).

import { supportedLocales, type Locale } from "./locales";
import { isDictionaryLoaded, translationDictionary, type DictionaryLocale } from "./translationDictionary";
import { isRecord } from "../shared/objects";

export {
  dictionaryLocales,
  isDictionaryLoaded,
  loadTranslationDictionary,
  translationDictionary,
  type DictionaryLocale,
} from "./translationDictionary";

/** A value of a locale record: a text, a list, a record of named values, or a scalar. */
export type LocaleValue =
  | string
  | number
  | boolean
  | null
  | undefined
  | readonly LocaleValue[]
  | { readonly [name: string]: LocaleValue };

/** Values by locale code; any subset of codes (others are ignored by completion). */
export type PartialLocaleRecord<T> = { readonly [code: string]: T | undefined };

/** Exactly the fourteen locales, in table order. */
export type CompletedLocaleRecord<T> = { readonly [L in Locale]: T };

/**
 * Names that are the same in every language when a whole text equals one of
 * them. A longer text that contains one of them is translated like any other.
 */
export const neverTranslatedTexts: ReadonlySet<string> = new Set(["Nestkeep", "Nestkeep Ostrel", "OSTREL"]);

function ownEntry(record: unknown, key: string): unknown {
  return isRecord(record) && Object.prototype.hasOwnProperty.call(record, key)
    ? (record as Record<string, unknown>)[key]
    : undefined;
}

function translateText(text: string, locale: DictionaryLocale): string {
  if (neverTranslatedTexts.has(text)) return text;
  // Before the locale's dictionary is loaded a text stays English (see lazyLocaleRecord).
  return (translationDictionary[locale] as ReadonlyMap<string, string> | undefined)?.get(text) ?? text;
}

/**
 * Translates an English value of any shape into one dictionary locale: every
 * text is replaced by its exact-match dictionary entry (or stays English when
 * there is none); lists and records keep their shape, keys and order.
 */
export function translateEnglishText<T>(value: T, locale: DictionaryLocale): T;
export function translateEnglishText(value: unknown, locale: DictionaryLocale): unknown {
  if (typeof value === "string") return translateText(value, locale);
  if (Array.isArray(value)) return value.map((element) => translateEnglishText(element, locale));
  if (isRecord(value)) {
    // Object.fromEntries defines own properties, so a name such as
    // "__proto__" stays a plain key and never touches a prototype.
    return Object.fromEntries(Object.entries(value).map(([name, element]) => [name, translateEnglishText(element, locale)]));
  }
  return value;
}

/**
 * Completes one value for a dictionary locale. An own text wins only when it
 * differs from the English one (an own text equal to the English text counts
 * as untranslated; an empty own text differs and wins). The English value
 * fixes the shape: list lengths and record keys, in their order.
 */
export function completeLocaleValue(english: unknown, own: unknown, locale: DictionaryLocale): unknown {
  if (typeof english === "string") {
    return typeof own === "string" && own !== english ? own : translateText(english, locale);
  }
  if (Array.isArray(english)) {
    const ownList: readonly unknown[] = Array.isArray(own) ? own : [];
    return english.map((element, index) => completeLocaleValue(element, ownList[index], locale));
  }
  if (isRecord(english)) {
    const ownRecord = isRecord(own) ? own : {};
    return Object.fromEntries(
      Object.entries(english).map(([name, element]) => [name, completeLocaleValue(element, ownEntry(ownRecord, name), locale)]),
    );
  }
  if (english === undefined) return own;
  return own !== undefined && own !== null ? own : english;
}

/**
 * Completes a record of values by locale to exactly the fourteen locales, in
 * table order. English is taken as it is; French is its own value taken whole
 * (no completion key by key), else the English value; every other locale is
 * completed against English with the translation dictionary. Entries for codes
 * outside the locale table are dropped.
 */
export function completeLocaleRecord<T>(record: PartialLocaleRecord<T>): CompletedLocaleRecord<T>;
export function completeLocaleRecord(record: PartialLocaleRecord<unknown>): CompletedLocaleRecord<unknown> {
  const english = ownEntry(record, "en");
  const french = ownEntry(record, "fr");
  return lazyLocaleRecord((locale) => {
    if (locale === "en") return english;
    if (locale === "fr") return french !== undefined ? french : english;
    return completeLocaleValue(english, ownEntry(record, locale), locale);
  });
}

/**
 * A record of the fourteen locales, in table order, whose values `make`
 * computes at their first read. English and French are made at once; a
 * dictionary locale's value is kept from its first read after that locale's
 * dictionary is loaded (read earlier, it is made again at each read, with the
 * texts the dictionary cannot give yet left in English).
 */
export function lazyLocaleRecord<T>(make: (locale: Locale) => T): CompletedLocaleRecord<T> {
  // A null prototype: a name such as "toString" is never a locale of the record.
  const record = Object.create(null) as { [L in Locale]: T };
  for (const locale of supportedLocales) {
    if (locale === "en" || locale === "fr") {
      record[locale] = make(locale);
      continue;
    }
    let kept: { readonly value: T } | undefined;
    Object.defineProperty(record, locale, {
      enumerable: true,
      get: () => {
        if (kept !== undefined) return kept.value;
        const value = make(locale);
        if (isDictionaryLoaded(locale)) kept = { value };
        return value;
      },
    });
  }
  return record;
}
