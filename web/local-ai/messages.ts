// The local-AI message catalogue: every visible text of the assistant panel,
// the local-AI settings and model dialogs, the GPU calibration, the
// diagnostic report and the AI permissions, in the fourteen locales.
//
// English and French are complete records. Each other locale starts from the
// English record translated text by text with the application's dictionary
// and takes its own translation for the keys of `ownKeys`. Three tables are
// kept for every locale and looked up first: the compute backends, three
// single keys, and the examples, notifications and diagnostic report.

import { lazyLocaleRecord, translateEnglishText, type DictionaryLocale } from "../i18n/completeLocaleRecord";
import type { Locale } from "../i18n/locales";
import { czechLocalAiTexts } from "./messages/cs";
import { danishLocalAiTexts } from "./messages/da";
import { germanLocalAiTexts } from "./messages/de";
import { englishLocalAiMessages, type LocalAiMessageKey, type LocalAiRecord } from "./messages/en";
import { spanishLocalAiTexts } from "./messages/es";
import { frenchLocalAiMessages } from "./messages/fr";
import { croatianLocalAiTexts } from "./messages/hr";
import { italianLocalAiTexts } from "./messages/it";
import { lithuanianLocalAiTexts } from "./messages/lt";
import { dutchLocalAiTexts } from "./messages/nl";
import { polishLocalAiTexts } from "./messages/pl";
import { portugueseLocalAiTexts } from "./messages/pt";
import { romanianLocalAiTexts } from "./messages/ro";
import { swedishLocalAiTexts } from "./messages/sv";
import {
  backendKeys,
  ownKeys,
  reportKeys,
  type BackendKey,
  type LocaleLocalAiTexts,
  type ReportKey,
} from "./messages/types";

export type { LocalAiMessageKey } from "./messages/en";
export type SingleKey = "capabilityUnavailable" | "modelValidationInProgress" | "example4";
/** Every key `localAiMessage` answers: the record's keys and those only kept in the shared tables. */
export type LocalAiTextKey = LocalAiMessageKey | BackendKey | "capabilityUnavailable";

const englishTables: LocaleLocalAiTexts = {
  own: pick(englishLocalAiMessages, ownKeys),
  backend: {
    backendTitle: "Compute backend",
    backendAutomatic: "Automatic (recommended)",
    backendUnknown: "Availability unconfirmed",
    backendUnavailable: "Unavailable",
    backendLayerSettings: "GPU settings for",
    backendManualFailed: "The selected backend could not run this model. You can select Automatic in the model settings.",
  },
  capabilityUnavailable: "This local model does not support a capability required for this request.",
  modelValidationInProgress: englishLocalAiMessages.modelValidationInProgress,
  report: pick(englishLocalAiMessages, reportKeys),
};

const frenchTables: LocaleLocalAiTexts = {
  own: pick(frenchLocalAiMessages, ownKeys),
  backend: {
    backendTitle: "Moteur de calcul",
    backendAutomatic: "Automatique (recommandé)",
    backendUnknown: "Disponibilité non confirmée",
    backendUnavailable: "Indisponible",
    backendLayerSettings: "Réglages GPU pour",
    backendManualFailed:
      "Le moteur de calcul sélectionné n’a pas pu exécuter ce modèle. Vous pouvez choisir Automatique dans les paramètres du modèle.",
  },
  capabilityUnavailable: "Ce modèle local ne prend pas en charge une capacité nécessaire à cette demande.",
  modelValidationInProgress: frenchLocalAiMessages.modelValidationInProgress,
  report: pick(frenchLocalAiMessages, reportKeys),
};

/** The tables of every locale. */
export const localAiTables: { readonly [L in Locale]: LocaleLocalAiTexts } = {
  fr: frenchTables,
  en: englishTables,
  de: germanLocalAiTexts,
  it: italianLocalAiTexts,
  hr: croatianLocalAiTexts,
  lt: lithuanianLocalAiTexts,
  es: spanishLocalAiTexts,
  pt: portugueseLocalAiTexts,
  nl: dutchLocalAiTexts,
  pl: polishLocalAiTexts,
  ro: romanianLocalAiTexts,
  cs: czechLocalAiTexts,
  sv: swedishLocalAiTexts,
  da: danishLocalAiTexts,
};

function pick<K extends string>(record: { readonly [key: string]: string }, keys: readonly K[]): { readonly [P in K]: string } {
  const out = {} as Record<K, string>;
  for (const key of keys) out[key] = record[key]!;
  return out;
}

function otherLocaleRecord(locale: DictionaryLocale, texts: LocaleLocalAiTexts): LocalAiRecord {
  const record = {} as Record<LocalAiMessageKey, string>;
  for (const key of Object.keys(englishLocalAiMessages) as LocalAiMessageKey[]) {
    record[key] = translateEnglishText(englishLocalAiMessages[key] as string, locale);
  }
  for (const key of ownKeys) record[key] = texts.own[key];
  return Object.freeze(record);
}

/** The complete record of each locale. */
export const localAiMessages: { readonly [L in Locale]: LocalAiRecord } = Object.freeze(
  // A dictionary locale's record is made at its first read (see lazyLocaleRecord).
  lazyLocaleRecord((locale) =>
    locale === "en"
      ? englishLocalAiMessages
      : locale === "fr"
        ? frenchLocalAiMessages
        : otherLocaleRecord(locale as DictionaryLocale, localAiTables[locale]),
  ),
);

const backendKeySet: ReadonlySet<string> = new Set(backendKeys);
const reportKeySet: ReadonlySet<string> = new Set(reportKeys);

/**
 * The text of a key: the compute-backend table, then the three single keys,
 * then the report table, then the locale's record. No other locale is tried.
 */
export function localAiMessage(locale: Locale, key: LocalAiTextKey): string;
export function localAiMessage(locale: Locale, key: string): string | undefined;
export function localAiMessage(locale: Locale, key: string): string | undefined {
  const tables = localAiTables[locale];
  if (tables === undefined) return undefined;
  if (backendKeySet.has(key)) return tables.backend[key as BackendKey];
  if (key === "capabilityUnavailable") return tables.capabilityUnavailable;
  if (key === "modelValidationInProgress") return tables.modelValidationInProgress;
  if (key === "example4") return tables.report.example4;
  if (reportKeySet.has(key)) return tables.report[key as ReportKey];
  const record = localAiMessages[locale] as { readonly [key: string]: string };
  return Object.hasOwn(record, key) ? record[key] : undefined;
}

/** The text with its `{name}` placeholders filled (values inserted as given). */
export function localAiText(locale: Locale, key: LocalAiTextKey, values: Readonly<Record<string, string | number>> = {}): string {
  return localAiMessage(locale, key).replace(/\{([a-zA-Z]+)\}/g, (whole, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : whole,
  );
}
