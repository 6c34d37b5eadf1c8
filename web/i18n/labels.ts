// Display texts of the enumerated values stored in documents (property types,
// account types, metals, loan kinds, frequencies, categories, groupings,
// periods). Each table is indexed by locale, then by the stored (snake-case)
// value; a value that is not in the table gives no text.

import { completeLocaleRecord, lazyLocaleRecord } from "./completeLocaleRecord";
import { supportedLocales, type Locale } from "./locales";
import { type LabelTableName, type LocaleLabelSources, labelTableNames } from "./labels/types";
import { csLabels } from "./labels/cs";
import { daLabels } from "./labels/da";
import { deLabels } from "./labels/de";
import { enLabels } from "./labels/en";
import { esLabels } from "./labels/es";
import { frLabels } from "./labels/fr";
import { hrLabels } from "./labels/hr";
import { itLabels } from "./labels/it";
import { ltLabels } from "./labels/lt";
import { nlLabels } from "./labels/nl";
import { plLabels } from "./labels/pl";
import { ptLabels } from "./labels/pt";
import { roLabels } from "./labels/ro";
import { svLabels } from "./labels/sv";

export { labelTableNames, type LabelTableName } from "./labels/types";

/** Value to display text, for one locale. */
export type LabelMap = { readonly [value: string]: string };
/** A label table: every locale holds every value. */
export type LabelTable = { readonly [L in Locale]: LabelMap };

/** Own label texts by locale, as written (ro, cs, sv and da hold none). */
export const labelSources: { readonly [L in Locale]: LocaleLabelSources } = {
  fr: frLabels,
  en: enLabels,
  de: deLabels,
  it: itLabels,
  hr: hrLabels,
  lt: ltLabels,
  es: esLabels,
  pt: ptLabels,
  nl: nlLabels,
  pl: plLabels,
  ro: roLabels,
  cs: csLabels,
  sv: svLabels,
  da: daLabels,
};

const localesWithoutOwnLabels: ReadonlySet<Locale> = new Set<Locale>(["ro", "cs", "sv", "da"]);

function frozenMap(map: LabelMap | undefined): LabelMap {
  // A null prototype keeps a stored value such as "__proto__" or "toString"
  // from reaching an inherited member.
  return Object.freeze(Object.assign(Object.create(null) as { [value: string]: string }, map));
}

/**
 * Builds one label table from its own maps: each locale that may carry own
 * labels gets the English map with its own map written over it, and the
 * record is then completed (a text equal to the English one is replaced by
 * the dictionary translation). ro, cs, sv and da always take the dictionary.
 */
export function buildLabelTable(own: { readonly [L in Locale]?: LabelMap }): LabelTable {
  const english = own.en ?? {};
  const sources: { [code: string]: LabelMap } = {};
  for (const locale of supportedLocales) {
    if (localesWithoutOwnLabels.has(locale)) continue;
    sources[locale] = locale === "en" ? english : { ...english, ...own[locale] };
  }
  const completed = completeLocaleRecord<LabelMap>(sources);
  // A dictionary locale's labels are made at their first read (see lazyLocaleRecord).
  return Object.freeze(lazyLocaleRecord((locale) => frozenMap(completed[locale])));
}

function tableOf(name: LabelTableName): LabelTable {
  const own: { [L in Locale]?: LabelMap } = {};
  for (const locale of supportedLocales) {
    const map = labelSources[locale][name];
    if (map !== undefined) own[locale] = map;
  }
  return buildLabelTable(own);
}

/** Every label table by name, built once at load. */
export const labelTables: { readonly [N in LabelTableName]: LabelTable } = Object.freeze(
  Object.fromEntries(labelTableNames.map((name) => [name, tableOf(name)])) as { [N in LabelTableName]: LabelTable },
);

export const realEstateCategoryLabels = labelTables.realEstateCategoryLabels;
export const realEstatePropertyTypeLabels = labelTables.realEstatePropertyTypeLabels;
export const cashInvestmentTypeLabels = labelTables.cashInvestmentTypeLabels;
export const otherAssetTypeLabels = labelTables.otherAssetTypeLabels;
export const savingsAccountTypeLabels = labelTables.savingsAccountTypeLabels;
export const scpiOwnershipTypeLabels = labelTables.scpiOwnershipTypeLabels;
export const preciousMetalLabels = labelTables.preciousMetalLabels;
export const preciousMetalFormatLabels = labelTables.preciousMetalFormatLabels;
/** Loan kinds. */
export const loanKindLabels = labelTables.loanKindLabels;
/** Interest-rate kinds of loans. */
export const rateKindLabels = labelTables.rateKindLabels;
/** Frequencies of loan payments. */
export const paymentFrequencyLabels = labelTables.paymentFrequencyLabels;
/** Frequencies of recurring expenses. */
export const expenseFrequencyLabels = labelTables.expenseFrequencyLabels;
export const expenseCategoryLabels = labelTables.expenseCategoryLabels;
export const allocationGroupingLabels = labelTables.allocationGroupingLabels;
export const evolutionViewLabels = labelTables.evolutionViewLabels;
export const evolutionPeriodLabels = labelTables.evolutionPeriodLabels;
export const supportNatureLabels = labelTables.supportNatureLabels;

/** The name of the group of positions that belong to no support; own in every locale. */
export const noSupportLabel: { readonly [L in Locale]: string } = Object.freeze({
  fr: frLabels.noSupportLabel,
  en: enLabels.noSupportLabel,
  de: deLabels.noSupportLabel,
  it: itLabels.noSupportLabel,
  hr: hrLabels.noSupportLabel,
  lt: ltLabels.noSupportLabel,
  es: esLabels.noSupportLabel,
  pt: ptLabels.noSupportLabel,
  nl: nlLabels.noSupportLabel,
  pl: plLabels.noSupportLabel,
  ro: roLabels.noSupportLabel,
  cs: csLabels.noSupportLabel,
  sv: svLabels.noSupportLabel,
  da: daLabels.noSupportLabel,
});
