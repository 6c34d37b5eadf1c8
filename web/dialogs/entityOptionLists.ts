// The option lists of the entity dialogs: the stored values in list order,
// their labels in the interface language, and the order they are shown in.

import {
  cashInvestmentTypeLabels,
  loanKindLabels,
  otherAssetTypeLabels,
  paymentFrequencyLabels,
  preciousMetalFormatLabels,
  preciousMetalLabels,
  rateKindLabels,
  realEstateCategoryLabels,
  realEstatePropertyTypeLabels,
  savingsAccountTypeLabels,
  scpiOwnershipTypeLabels,
  type LabelTable,
} from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import { labelCollator } from "./supportOptions";

interface OptionListDefinition {
  readonly values: readonly string[];
  /** Without a table the values are their own labels. */
  readonly labels?: LabelTable;
  readonly shown: "list" | "label";
}

const optionListDefinitions = {
  propertyTypes: {
    values: ["apartment", "house", "building", "parking", "land", "commercial", "other"],
    labels: realEstatePropertyTypeLabels,
    shown: "list",
  },
  realEstateCategories: {
    values: ["primary_residence", "secondary_residence", "rental", "other"],
    labels: realEstateCategoryLabels,
    shown: "list",
  },
  savingsAccountTypes: {
    values: ["current_account", "joint_account", "cash_account", "savings_book", "term_account", "life_insurance", "retirement_plan", "liquidity"],
    labels: savingsAccountTypeLabels,
    shown: "label",
  },
  cashInvestmentTypes: {
    values: ["crowdlending", "crowdfunding", "broker_cash", "money_market_funds", "short_term_bonds", "other"],
    labels: cashInvestmentTypeLabels,
    shown: "label",
  },
  otherAssetTypes: {
    values: ["other", "jewelry", "pokemon_cards", "watch", "artwork", "gemstones", "private_equity", "wine", "collectible_banknote", "collectible_coin", "classic_car"],
    labels: otherAssetTypeLabels,
    shown: "label",
  },
  scpiOwnershipTypes: {
    values: ["full_ownership", "bare_ownership", "usufruct"],
    labels: scpiOwnershipTypeLabels,
    shown: "list",
  },
  metals: {
    values: ["gold", "silver", "platinum", "palladium", "rhodium", "osmium"],
    labels: preciousMetalLabels,
    shown: "label",
  },
  metalFormats: {
    values: ["ingot", "small_bar", "coin", "bar", "jewel", "other"],
    labels: preciousMetalFormatLabels,
    shown: "label",
  },
  weightUnits: {
    values: ["g", "kg", "oz"],
    shown: "list",
  },
  loanKinds: {
    values: ["amortizing", "bullet", "bridge", "deferred_amortization", "stepped", "other"],
    labels: loanKindLabels,
    shown: "list",
  },
  rateKinds: {
    values: ["fixed", "variable", "mixed"],
    labels: rateKindLabels,
    shown: "list",
  },
  loanPaymentFrequencies: {
    values: ["monthly", "quarterly", "semi_annual", "annual"],
    labels: paymentFrequencyLabels,
    shown: "list",
  },
} as const satisfies Record<string, OptionListDefinition>;

export type EntityOptionListName = keyof typeof optionListDefinitions;

export interface EntityOption {
  readonly value: string;
  readonly label: string;
}

/** The options of one list in the order they are shown, labelled in `locale`. */
export function entityOptions(list: EntityOptionListName, locale: Locale): EntityOption[] {
  const definition: OptionListDefinition = optionListDefinitions[list];
  const labels = definition.labels?.[locale];
  const options = definition.values.map((value) => ({
    value,
    label: labels && Object.prototype.hasOwnProperty.call(labels, value) ? labels[value] : value,
  }));
  if (definition.shown === "label") {
    const collator = labelCollator(locale);
    options.sort((a, b) => collator.compare(a.label, b.label));
  }
  return options;
}

/** The stored values of one list, in list order. */
export function entityOptionValues(list: EntityOptionListName): readonly string[] {
  return optionListDefinitions[list].values;
}

/** Message key of an asset dialog's title: "assetDialog.add." or "assetDialog.edit." and the family key. */
export function assetDialogTitleKey(familyKey: string, isNew: boolean): string {
  return `assetDialog.${isNew ? "add" : "edit"}.${familyKey}`;
}

/** Message key of a liability dialog's title. */
export function liabilityDialogTitleKey(familyKey: string, isNew: boolean): string {
  return `liabilityDialog.${isNew ? "add" : "edit"}.${familyKey}`;
}
