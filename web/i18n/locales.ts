// The fourteen locales of the user interface, in their fixed order.
//
// A locale is identified everywhere (settings, catalogues, document defaults,
// formatting) by its two-letter lower-case code. The order below is the one
// used wherever all locales are enumerated: French first, English second; it
// is deliberately not alphabetical.
//
// Every Intl formatter (numbers, currencies, percentages, dates, collation)
// and every locale-aware lower-casing must be created with `toBcp47Locale` of
// the current locale, never with the bare code.

export const supportedLocales = [
  "fr",
  "en",
  "de",
  "it",
  "hr",
  "lt",
  "es",
  "pt",
  "nl",
  "pl",
  "ro",
  "cs",
  "sv",
  "da",
] as const;

export type Locale = (typeof supportedLocales)[number];

export interface LocaleDefinition {
  readonly locale: Locale;
  /** The language's name in that language, for the language selector. */
  readonly label: string;
  /** One fixed region per language; no regional variants. */
  readonly bcp47: string;
  /** ISO 4217 primary currency of a new portfolio. */
  readonly currency: string;
  /** ISO 3166-1 alpha-2 reference country of a new portfolio's wealth analysis. */
  readonly country: string;
  /** Name given to a new portfolio. */
  readonly portfolioName: string;
}

const localeTable: readonly LocaleDefinition[] = Object.freeze([
  { locale: "fr", label: "Français", bcp47: "fr-FR", currency: "EUR", country: "FR", portfolioName: "Portefeuille Nestkeep" },
  { locale: "en", label: "English", bcp47: "en-US", currency: "USD", country: "US", portfolioName: "Nestkeep portfolio" },
  { locale: "de", label: "Deutsch", bcp47: "de-DE", currency: "EUR", country: "DE", portfolioName: "Nestkeep-Portfolio" },
  { locale: "it", label: "Italiano", bcp47: "it-IT", currency: "EUR", country: "IT", portfolioName: "Portafoglio Nestkeep" },
  { locale: "hr", label: "Hrvatski", bcp47: "hr-HR", currency: "EUR", country: "HR", portfolioName: "Nestkeep portfelj" },
  { locale: "lt", label: "Lietuvių", bcp47: "lt-LT", currency: "EUR", country: "LT", portfolioName: "Nestkeep portfelis" },
  { locale: "es", label: "Español", bcp47: "es-ES", currency: "EUR", country: "ES", portfolioName: "Cartera Nestkeep" },
  { locale: "pt", label: "Português", bcp47: "pt-PT", currency: "EUR", country: "PT", portfolioName: "Carteira Nestkeep" },
  { locale: "nl", label: "Nederlands", bcp47: "nl-NL", currency: "EUR", country: "NL", portfolioName: "Nestkeep-portefeuille" },
  { locale: "pl", label: "Polski", bcp47: "pl-PL", currency: "PLN", country: "PL", portfolioName: "Portfel Nestkeep" },
  { locale: "ro", label: "Română", bcp47: "ro-RO", currency: "RON", country: "RO", portfolioName: "Portofoliu Nestkeep" },
  { locale: "cs", label: "Čeština", bcp47: "cs-CZ", currency: "CZK", country: "CZ", portfolioName: "Portfolio Nestkeep" },
  { locale: "sv", label: "Svenska", bcp47: "sv-SE", currency: "SEK", country: "SE", portfolioName: "Nestkeep-portfölj" },
  { locale: "da", label: "Dansk", bcp47: "da-DK", currency: "DKK", country: "DK", portfolioName: "Nestkeep-portefølje" },
].map((row) => Object.freeze(row as LocaleDefinition)));

const byCode: ReadonlyMap<string, LocaleDefinition> = new Map(localeTable.map((row) => [row.locale, row]));

export interface LocaleOption {
  readonly locale: Locale;
  readonly label: string;
}

/** The fourteen locales with their own-language labels, in table order. */
export const localeOptions: readonly LocaleOption[] = Object.freeze(
  localeTable.map((row) => Object.freeze({ locale: row.locale, label: row.label })),
);

/** True only for a text exactly equal to one of the fourteen codes (case-sensitive, no trimming). */
export function isSupportedLocale(value: unknown): value is Locale {
  return typeof value === "string" && byCode.has(value);
}

export function toBcp47Locale(locale: Locale): string;
export function toBcp47Locale(locale: string): string | undefined;
export function toBcp47Locale(locale: string): string | undefined {
  return byCode.get(locale)?.bcp47;
}

export function defaultCurrencyForLocale(locale: Locale): string;
export function defaultCurrencyForLocale(locale: string): string | undefined;
export function defaultCurrencyForLocale(locale: string): string | undefined {
  return byCode.get(locale)?.currency;
}

export function defaultCountryForLocale(locale: Locale): string;
export function defaultCountryForLocale(locale: string): string | undefined;
export function defaultCountryForLocale(locale: string): string | undefined {
  return byCode.get(locale)?.country;
}

export function defaultPortfolioName(locale: Locale): string;
export function defaultPortfolioName(locale: string): string | undefined;
export function defaultPortfolioName(locale: string): string | undefined {
  return byCode.get(locale)?.portfolioName;
}

interface NavigatorLike {
  readonly languages?: readonly string[];
  readonly language?: string;
}

function currentNavigator(): NavigatorLike | undefined {
  return typeof navigator === "undefined" ? undefined : (navigator as NavigatorLike);
}

/** The browser's preferred languages, or the single UI language when that list is empty. */
function preferredLanguages(): readonly string[] {
  const nav = currentNavigator();
  if (!nav) return [];
  if (Array.isArray(nav.languages) && nav.languages.length > 0) return nav.languages;
  return typeof nav.language === "string" && nav.language !== "" ? [nav.language] : [];
}

/**
 * Chooses a supported locale from an ordered list of language tags: the first
 * entry whose primary subtag (before "-" or "_", trimmed, lower-cased) is a
 * supported code wins; otherwise "en".
 */
export function detectLocale(languages?: readonly string[]): Locale {
  const list = languages ?? preferredLanguages();
  for (const entry of list) {
    if (typeof entry !== "string") continue;
    const primary = entry.trim().toLowerCase().split(/[-_]/, 1)[0];
    if (isSupportedLocale(primary)) return primary;
  }
  return "en";
}

/**
 * The settings' default locale when the settings file holds no valid one: only
 * the user-interface language is examined, lower-cased, cut to its first two
 * characters; anything unsupported gives "en". Separators are not looked at,
 * so "fil-PH" gives "en" and "es-419" gives "es".
 */
export function defaultSettingsLocale(uiLanguage?: string): Locale {
  const language = uiLanguage ?? currentNavigator()?.language;
  if (typeof language !== "string") return "en";
  const head = language.toLowerCase().slice(0, 2);
  return isSupportedLocale(head) ? head : "en";
}
