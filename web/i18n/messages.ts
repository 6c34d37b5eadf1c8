// The shared message catalogue: one flat table of key to text for each of the
// fourteen locales, assembled once when this module loads, and the lookup
// `message`. There is deliberately no fallback at lookup time: a key missing
// from the catalogue gives no text, never the key, another locale's text or
// the English text.

import type { MessageTable } from "./catalog/types";
import { completeLocaleRecord, dictionaryLocales, translateEnglishText } from "./completeLocaleRecord";
import { supportedLocales, type Locale } from "./locales";
import type { MessageKey } from "./messageKeys";
import * as csCatalog from "./catalog/cs";
import * as daCatalog from "./catalog/da";
import * as deCatalog from "./catalog/de";
import * as enCatalog from "./catalog/en";
import * as esCatalog from "./catalog/es";
import * as frCatalog from "./catalog/fr";
import * as hrCatalog from "./catalog/hr";
import * as itCatalog from "./catalog/it";
import * as ltCatalog from "./catalog/lt";
import * as nlCatalog from "./catalog/nl";
import * as plCatalog from "./catalog/pl";
import * as ptCatalog from "./catalog/pt";
import * as roCatalog from "./catalog/ro";
import * as svCatalog from "./catalog/sv";

export type { MessageTable } from "./catalog/types";
export type { MessageKey } from "./messageKeys";

type LocaleTables = { readonly [L in Locale]?: MessageTable };

/** Own texts of every group not kept in one of the tables below (995 keys, all fourteen locales). */
export const mainMessages: { readonly [L in Locale]: MessageTable } = {
  fr: frCatalog.mainMessages,
  en: enCatalog.mainMessages,
  de: deCatalog.mainMessages,
  it: itCatalog.mainMessages,
  hr: hrCatalog.mainMessages,
  lt: ltCatalog.mainMessages,
  es: esCatalog.mainMessages,
  pt: ptCatalog.mainMessages,
  nl: nlCatalog.mainMessages,
  pl: plCatalog.mainMessages,
  ro: roCatalog.mainMessages,
  cs: csCatalog.mainMessages,
  sv: svCatalog.mainMessages,
  da: daCatalog.mainMessages,
};

/**
 * The debt analysis texts: own in ten locales; ro, cs, sv and da are completed
 * from the dictionary, except the level "Watch", whose English text is also an
 * asset type and so cannot be translated by the dictionary for both uses.
 */
export const debtAnalysisMessages: LocaleTables = {
  fr: frCatalog.debtAnalysisMessages,
  en: enCatalog.debtAnalysisMessages,
  de: deCatalog.debtAnalysisMessages,
  it: itCatalog.debtAnalysisMessages,
  hr: hrCatalog.debtAnalysisMessages,
  lt: ltCatalog.debtAnalysisMessages,
  es: esCatalog.debtAnalysisMessages,
  pt: ptCatalog.debtAnalysisMessages,
  nl: nlCatalog.debtAnalysisMessages,
  pl: plCatalog.debtAnalysisMessages,
  ro: roCatalog.debtAnalysisMessages,
  cs: csCatalog.debtAnalysisMessages,
  sv: svCatalog.debtAnalysisMessages,
  da: daCatalog.debtAnalysisMessages,
};

/** The file-encryption texts: English and French in full, eight locales with their eleven essential texts. */
export const fileEncryptionMessages: LocaleTables = {
  fr: frCatalog.fileEncryptionMessages,
  en: enCatalog.fileEncryptionMessages,
  de: deCatalog.fileEncryptionMessages,
  it: itCatalog.fileEncryptionMessages,
  hr: hrCatalog.fileEncryptionMessages,
  lt: ltCatalog.fileEncryptionMessages,
  es: esCatalog.fileEncryptionMessages,
  pt: ptCatalog.fileEncryptionMessages,
  nl: nlCatalog.fileEncryptionMessages,
  pl: plCatalog.fileEncryptionMessages,
};

/** The investment-goal texts: English and French in full, own texts of the other locales laid over the dictionary. */
export const investmentGoalMessages: LocaleTables = {
  fr: frCatalog.investmentGoalMessages,
  en: enCatalog.investmentGoalMessages,
  de: deCatalog.investmentGoalMessages,
  it: itCatalog.investmentGoalMessages,
  hr: hrCatalog.investmentGoalMessages,
  lt: ltCatalog.investmentGoalMessages,
  es: esCatalog.investmentGoalMessages,
  pt: ptCatalog.investmentGoalMessages,
  nl: nlCatalog.investmentGoalMessages,
  pl: plCatalog.investmentGoalMessages,
  ro: roCatalog.investmentGoalMessages,
  cs: csCatalog.investmentGoalMessages,
  sv: svCatalog.investmentGoalMessages,
  da: daCatalog.investmentGoalMessages,
};

/** Texts shared by several subsystems, written in English and French only. */
export const commonMessages: LocaleTables = {
  fr: frCatalog.commonMessages,
  en: enCatalog.commonMessages,
};

function overlay(base: MessageTable | undefined, own: MessageTable | undefined): MessageTable {
  return { ...base, ...own };
}

/** The source tables the catalogue is assembled from; their key sets do not overlap. */
export interface CatalogSources {
  readonly mainMessages: { readonly [L in Locale]?: MessageTable };
  readonly debtAnalysisMessages: LocaleTables;
  readonly fileEncryptionMessages: LocaleTables;
  readonly investmentGoalMessages: LocaleTables;
  readonly commonMessages: LocaleTables;
}

/** Locales whose file-encryption table holds a few own texts laid over the English one. */
const partialEncryptionLocales = ["de", "it", "es", "pt", "nl", "pl", "hr", "lt"] as const;

/**
 * Assembles the catalogue from its source tables: completion of the debt,
 * file-encryption and shared tables, the dictionary translation of the
 * investment-goal table with the locale's own texts laid over it, and the
 * union per locale. Every table of the result has a null prototype and is
 * frozen.
 */
export function assembleCatalog(sources: CatalogSources): { readonly [L in Locale]: MessageTable } {
  const debt = completeLocaleRecord<MessageTable>(sources.debtAnalysisMessages);

  // English and French as they are; the eight locales with a few own texts
  // get them written over the English table, and completion then replaces the
  // English texts that remain by their dictionary translations.
  const encryptionSources: { [code: string]: MessageTable | undefined } = {
    en: sources.fileEncryptionMessages.en,
    fr: sources.fileEncryptionMessages.fr,
  };
  for (const locale of partialEncryptionLocales) {
    encryptionSources[locale] = overlay(sources.fileEncryptionMessages.en, sources.fileEncryptionMessages[locale]);
  }
  const encryption = completeLocaleRecord<MessageTable>(encryptionSources);

  // Own investment-goal texts win over the dictionary even where they equal the English text.
  const goals: { [L in Locale]?: MessageTable } = {
    en: sources.investmentGoalMessages.en,
    fr: sources.investmentGoalMessages.fr,
  };
  for (const locale of dictionaryLocales) {
    goals[locale] = overlay(translateEnglishText(sources.investmentGoalMessages.en ?? {}, locale), sources.investmentGoalMessages[locale]);
  }

  const common = completeLocaleRecord<MessageTable>(sources.commonMessages);

  const catalog = Object.create(null) as { [L in Locale]: MessageTable };
  for (const locale of supportedLocales) {
    // A null prototype keeps inherited names ("toString", "__proto__") from
    // ever answering a lookup.
    const table = Object.assign(
      Object.create(null) as { [key: string]: string },
      sources.mainMessages[locale],
      debt[locale],
      encryption[locale],
      goals[locale],
      common[locale],
    );
    catalog[locale] = Object.freeze(table);
  }
  return Object.freeze(catalog);
}

/** The assembled catalogue: for each locale, every key of the interface to its text. */
export const messageCatalog: { readonly [L in Locale]: MessageTable } = assembleCatalog({
  mainMessages,
  debtAnalysisMessages,
  fileEncryptionMessages,
  investmentGoalMessages,
  commonMessages,
});

/**
 * The text of `key` in `locale`, or undefined when the catalogue has no such
 * key. Placeholders are left as written; fill them with `fillPlaceholders`.
 */
export function message(locale: Locale, key: MessageKey | (string & {})): string | undefined {
  const table: MessageTable | undefined = messageCatalog[locale];
  return table === undefined ? undefined : table[key];
}

/** Values for the "{name}" placeholders of a text, already formatted for the locale. */
export type PlaceholderValues = { readonly [name: string]: string | number | undefined };

const placeholderPattern = /\{([a-z][A-Za-z0-9]*)\}/g;

/**
 * Replaces each "{name}" of `text` by its value, in one pass over the text as
 * written: a value is inserted literally (a "$&" or a brace in it means
 * nothing), inserted values are never scanned again, and a placeholder with
 * no value stays as written.
 */
export function fillPlaceholders(text: string, values: PlaceholderValues): string {
  return text.replace(placeholderPattern, (whole: string, name: string) => {
    const value = Object.prototype.hasOwnProperty.call(values, name) ? values[name] : undefined;
    return value === undefined ? whole : String(value);
  });
}

/** Looks a key up in one bound locale and fills its placeholders; undefined for an unknown key. */
export type Translator = (key: MessageKey | (string & {}), values?: PlaceholderValues) => string | undefined;

/** Binds the current locale once, so views look their texts up by key only. */
export function createTranslator(locale: Locale): Translator {
  return (key, values) => {
    const text = message(locale, key);
    return text === undefined || values === undefined ? text : fillPlaceholders(text, values);
  };
}
