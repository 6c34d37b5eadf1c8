// The translation dictionary used by locale completion: for each of the twelve
// locales other than English and French, a map from an exact English text to
// its translation. Keys are matched exactly (case, punctuation, spaces and
// placeholders count); a translation keeps its English text's placeholders.
// Each locale's list is a chunk of its own, loaded with the locale
// (`loadTranslationDictionary`, called by `loadLocaleCatalog`).

import type { Locale } from "./locales";

export type DictionaryLocale = Exclude<Locale, "en" | "fr">;

/** The twelve locales that have a dictionary, in locale-table order. */
export const dictionaryLocales: readonly DictionaryLocale[] = ["de", "it", "hr", "lt", "es", "pt", "nl", "pl", "ro", "cs", "sv", "da"];

/** One dictionary entry: the English text and its translation. */
export type DictionaryEntry = readonly [english: string, translation: string];

const dictionaryModules: { readonly [L in DictionaryLocale]: () => Promise<readonly DictionaryEntry[]> } = {
  de: () => import("./dictionary/de").then((module) => module.deDictionary),
  it: () => import("./dictionary/it").then((module) => module.itDictionary),
  hr: () => import("./dictionary/hr").then((module) => module.hrDictionary),
  lt: () => import("./dictionary/lt").then((module) => module.ltDictionary),
  es: () => import("./dictionary/es").then((module) => module.esDictionary),
  pt: () => import("./dictionary/pt").then((module) => module.ptDictionary),
  nl: () => import("./dictionary/nl").then((module) => module.nlDictionary),
  pl: () => import("./dictionary/pl").then((module) => module.plDictionary),
  ro: () => import("./dictionary/ro").then((module) => module.roDictionary),
  cs: () => import("./dictionary/cs").then((module) => module.csDictionary),
  sv: () => import("./dictionary/sv").then((module) => module.svDictionary),
  da: () => import("./dictionary/da").then((module) => module.daDictionary),
};

const loadedSources = Object.create(null) as { [L in DictionaryLocale]: readonly DictionaryEntry[] };
const loadedMaps = Object.create(null) as { [L in DictionaryLocale]: ReadonlyMap<string, string> };
const pendingLoads = new Map<DictionaryLocale, Promise<void>>();

/**
 * The dictionary of each locale loaded so far (a locale not loaded yet has no
 * entry here). Completion reads it at lookup of a completed value.
 */
export const translationDictionary: { readonly [L in DictionaryLocale]: ReadonlyMap<string, string> } = loadedMaps;

/** The raw entry lists of the loaded locales, for checks that every locale holds the same English texts. */
export const translationDictionarySources: { readonly [L in DictionaryLocale]: readonly DictionaryEntry[] } = loadedSources;

function isDictionaryLocale(locale: Locale): locale is DictionaryLocale {
  return (dictionaryLocales as readonly Locale[]).includes(locale);
}

/** Whether completion can translate into `locale` (always for English and French, which need no dictionary). */
export function isDictionaryLoaded(locale: Locale): boolean {
  return !isDictionaryLocale(locale) || loadedMaps[locale] !== undefined;
}

/** Loads the dictionary of `locale` (once; nothing to load for English and French). */
export function loadTranslationDictionary(locale: Locale): Promise<void> {
  if (!isDictionaryLocale(locale) || loadedMaps[locale] !== undefined) return Promise.resolve();
  let pending = pendingLoads.get(locale);
  if (pending === undefined) {
    pending = dictionaryModules[locale]().then(
      (entries) => {
        loadedSources[locale] = entries;
        loadedMaps[locale] = new Map(entries);
        pendingLoads.delete(locale);
      },
      (error: unknown) => {
        pendingLoads.delete(locale);
        throw error;
      },
    );
    pendingLoads.set(locale, pending);
  }
  return pending;
}
