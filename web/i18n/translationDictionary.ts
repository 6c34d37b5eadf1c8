// The translation dictionary used by locale completion: for each of the twelve
// locales other than English and French, a map from an exact English text to
// its translation. Keys are matched exactly (case, punctuation, spaces and
// placeholders count); a translation keeps its English text's placeholders.

import type { Locale } from "./locales";
import { csDictionary } from "./dictionary/cs";
import { daDictionary } from "./dictionary/da";
import { deDictionary } from "./dictionary/de";
import { esDictionary } from "./dictionary/es";
import { hrDictionary } from "./dictionary/hr";
import { itDictionary } from "./dictionary/it";
import { ltDictionary } from "./dictionary/lt";
import { nlDictionary } from "./dictionary/nl";
import { plDictionary } from "./dictionary/pl";
import { ptDictionary } from "./dictionary/pt";
import { roDictionary } from "./dictionary/ro";
import { svDictionary } from "./dictionary/sv";

export type DictionaryLocale = Exclude<Locale, "en" | "fr">;

/** The twelve locales that have a dictionary, in locale-table order. */
export const dictionaryLocales: readonly DictionaryLocale[] = ["de", "it", "hr", "lt", "es", "pt", "nl", "pl", "ro", "cs", "sv", "da"];

/** One dictionary entry: the English text and its translation. */
export type DictionaryEntry = readonly [english: string, translation: string];

const sources: { readonly [L in DictionaryLocale]: readonly DictionaryEntry[] } = {
  de: deDictionary,
  it: itDictionary,
  hr: hrDictionary,
  lt: ltDictionary,
  es: esDictionary,
  pt: ptDictionary,
  nl: nlDictionary,
  pl: plDictionary,
  ro: roDictionary,
  cs: csDictionary,
  sv: svDictionary,
  da: daDictionary,
};

export const translationDictionary: { readonly [L in DictionaryLocale]: ReadonlyMap<string, string> } = Object.freeze({
  de: new Map(sources.de),
  it: new Map(sources.it),
  hr: new Map(sources.hr),
  lt: new Map(sources.lt),
  es: new Map(sources.es),
  pt: new Map(sources.pt),
  nl: new Map(sources.nl),
  pl: new Map(sources.pl),
  ro: new Map(sources.ro),
  cs: new Map(sources.cs),
  sv: new Map(sources.sv),
  da: new Map(sources.da),
});

/** The raw entry lists, for checks that every locale holds the same English texts. */
export const translationDictionarySources = sources;
