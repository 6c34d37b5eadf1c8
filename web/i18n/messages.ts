// The shared message catalogue: one flat table of key to text for each of the
// fourteen locales, assembled when the locale is first loaded
// (`loadLocaleCatalog`; the page awaits its active locale before the first
// render and a new locale before switching to it), and the lookup `message`.
// There is deliberately no fallback at lookup time: a key missing from the
// catalogue (or a locale not loaded yet) gives no text, never the key, another
// locale's text or the English text.

import type { MessageTable } from "./catalog/types";
import { completeLocaleRecord, dictionaryLocales, loadTranslationDictionary, translateEnglishText } from "./completeLocaleRecord";
import { supportedLocales, type Locale } from "./locales";
import type { MessageKey } from "./messageKeys";
import { fillMessage } from "./plural";
import type { PlaceholderValues } from "./placeholders";
export { fillPlaceholders, type PlaceholderValues } from "./placeholders";
export type { MessageTable } from "./catalog/types";
export type { MessageKey } from "./messageKeys";

type LocaleTables = { readonly [L in Locale]?: MessageTable };

/** The source tables of one locale, as `catalog/<locale>/index.ts` exports them. */
interface LocaleCatalogModule {
  readonly mainMessages: MessageTable;
  readonly debtAnalysisMessages?: MessageTable;
  readonly fileEncryptionMessages?: MessageTable;
  readonly investmentGoalMessages?: MessageTable;
  readonly commonMessages?: MessageTable;
}

// Each locale's texts are a chunk of their own, fetched when the locale is
// first needed: the page loads only the active locale (and English, which the
// completed tables are made from) before its first render.
const catalogModules: { readonly [L in Locale]: () => Promise<LocaleCatalogModule> } = {
  fr: () => import("./catalog/fr"),
  en: () => import("./catalog/en"),
  de: () => import("./catalog/de"),
  it: () => import("./catalog/it"),
  hr: () => import("./catalog/hr"),
  lt: () => import("./catalog/lt"),
  es: () => import("./catalog/es"),
  pt: () => import("./catalog/pt"),
  nl: () => import("./catalog/nl"),
  pl: () => import("./catalog/pl"),
  ro: () => import("./catalog/ro"),
  cs: () => import("./catalog/cs"),
  sv: () => import("./catalog/sv"),
  da: () => import("./catalog/da"),
};

/**
 * The source tables of `locales` (English is always added: the completed
 * tables are made from it), fetched with their chunks.
 */
export async function loadCatalogSources(locales: readonly Locale[]): Promise<CatalogSources> {
  const wanted = supportedLocales.filter((locale) => locale === "en" || locales.includes(locale));
  const modules = await Promise.all(wanted.map((locale) => catalogModules[locale]()));
  const pick = (name: keyof LocaleCatalogModule) => {
    const tables: { [L in Locale]?: MessageTable } = {};
    wanted.forEach((locale, index) => {
      const table = modules[index]?.[name];
      if (table !== undefined) tables[locale] = table;
    });
    return tables;
  };
  return {
    mainMessages: pick("mainMessages"),
    debtAnalysisMessages: pick("debtAnalysisMessages"),
    fileEncryptionMessages: pick("fileEncryptionMessages"),
    investmentGoalMessages: pick("investmentGoalMessages"),
    commonMessages: pick("commonMessages"),
  };
}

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
 * union per locale (of `locales`, every locale unless told). Every table of the result has a null prototype and is
 * frozen.
 */
export function assembleCatalog(
  sources: CatalogSources,
  locales: readonly Locale[] = supportedLocales,
): { readonly [L in Locale]: MessageTable } {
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
  for (const locale of locales) {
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

// The assembled tables of the locales loaded so far.
const loadedCatalog: { [L in Locale]?: MessageTable } = Object.create(null) as { [L in Locale]?: MessageTable };
const pendingLoads = new Map<Locale, Promise<void>>();

/** Whether the texts of `locale` are loaded, so that `message` answers for it. */
export function isLocaleLoaded(locale: Locale): boolean {
  return loadedCatalog[locale] !== undefined;
}

/**
 * Loads and assembles the texts of `locale` (once; later calls share the
 * first load). A failed load can be tried again.
 */
export function loadLocaleCatalog(locale: Locale): Promise<void> {
  if (isLocaleLoaded(locale)) return Promise.resolve();
  let pending = pendingLoads.get(locale);
  if (pending === undefined) {
    pending = Promise.all([loadCatalogSources([locale]), loadTranslationDictionary(locale)]).then(
      ([sources]) => {
        const assembled = assembleCatalog(sources, [locale, "en"]);
        for (const loaded of [locale, "en"] as const) loadedCatalog[loaded] ??= assembled[loaded];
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

/** The assembled, frozen table of a loaded locale (undefined until it is loaded). */
export function loadedLocaleTable(locale: Locale): MessageTable | undefined {
  return loadedCatalog[locale];
}

/** Loads the texts of every locale (tests and tools that read them all). */
export async function loadAllLocaleCatalogs(): Promise<void> {
  await Promise.all(supportedLocales.map((locale) => loadLocaleCatalog(locale)));
}

/**
 * The text of `key` in `locale`, or undefined when the catalogue has no such
 * key or the locale's texts are not loaded yet (`loadLocaleCatalog`).
 * Placeholders are left as written; fill them with `fillPlaceholders`.
 */
export function message(locale: Locale, key: MessageKey | (string & {})): string | undefined {
  const table: MessageTable | undefined = loadedCatalog[locale];
  return table === undefined ? undefined : table[key];
}

/** Looks a key up in one bound locale and fills its placeholders and plural blocks; undefined for an unknown key. */
export type Translator = (key: MessageKey | (string & {}), values?: PlaceholderValues) => string | undefined;

/** Binds the current locale once, so views look their texts up by key only. */
export function createTranslator(locale: Locale): Translator {
  return (key, values) => {
    const text = message(locale, key);
    return text === undefined || values === undefined ? text : fillMessage(locale, text, values);
  };
}
