// A number with its noun in the form the locale's plural rules ask for
// ("1 support", "2 supports"; "2 rachunki", "5 rachunków"), and the nouns the
// portfolio's cards count.

import { toBcp47Locale, type Locale } from "../i18n/locales";
import { updateCentreTexts, type CountedNoun } from "./updates/updateCentreTexts";

export type { CountedNoun };

/** The form of `noun` for `count`: the plural category of the locale (`Intl.PluralRules`), "other" when a form is missing. */
export function countedNoun(noun: CountedNoun, count: number, locale: Locale): string {
  let category: string;
  try {
    category = new Intl.PluralRules(toBcp47Locale(locale)).select(count);
  } catch {
    category = count === 1 ? "one" : "other";
  }
  if (category === "one") return noun.one;
  const form = category === "few" ? noun.few : category === "many" ? noun.many : undefined;
  return form ?? noun.other;
}

/** Supports (the accounts and envelopes at an institution) as a counted noun. */
const supportNouns: Readonly<Record<Locale, CountedNoun>> = {
  fr: { one: "support", other: "supports" },
  en: { one: "support", other: "supports" },
  de: { one: "Konto", other: "Konten" },
  it: { one: "conto", other: "conti" },
  hr: { one: "račun", few: "računa", other: "računa" },
  lt: { one: "sąskaita", few: "sąskaitos", many: "sąskaitos", other: "sąskaitų" },
  es: { one: "cuenta", other: "cuentas" },
  pt: { one: "conta", other: "contas" },
  nl: { one: "rekening", other: "rekeningen" },
  pl: { one: "rachunek", few: "rachunki", many: "rachunków", other: "rachunku" },
  ro: { one: "cont", few: "conturi", other: "de conturi" },
  cs: { one: "účet", few: "účty", many: "účtu", other: "účtů" },
  sv: { one: "konto", other: "konton" },
  da: { one: "konto", other: "konti" },
};

export type CountedThing = "supports" | "assets" | "liabilities";

/** "1 support", "3 assets", "2 Verbindlichkeiten": the count in the locale's digits and its noun. */
export function countLabel(thing: CountedThing, count: number, locale: Locale): string {
  const noun = thing === "supports" ? supportNouns[locale] : updateCentreTexts[locale][thing];
  return `${new Intl.NumberFormat(toBcp47Locale(locale)).format(count)} ${countedNoun(noun, count, locale)}`;
}
