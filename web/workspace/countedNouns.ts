// A number with its noun in the form the interface language's plural rules
// ask for (`pluralForm`): "1 support", "2 supports"; "2 rachunki", "5
// rachunków"; the nouns the portfolio's rows count.

import { toBcp47Locale, type Locale } from "../i18n/locales";
import { pluralForm } from "../i18n/plural";
import { numberFormat } from "./portfolio/valueFormatter";
import { updateCentreTexts, type CountedNoun } from "./updates/updateCentreTexts";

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
  return `${numberFormat(toBcp47Locale(locale), {}).format(count)} ${pluralForm(locale, count, noun)}`;
}
