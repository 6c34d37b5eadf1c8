export const labelTableNames = [
  "realEstateCategoryLabels",
  "realEstatePropertyTypeLabels",
  "cashInvestmentTypeLabels",
  "otherAssetTypeLabels",
  "savingsAccountTypeLabels",
  "scpiOwnershipTypeLabels",
  "preciousMetalLabels",
  "preciousMetalFormatLabels",
  "loanKindLabels",
  "rateKindLabels",
  "paymentFrequencyLabels",
  "expenseFrequencyLabels",
  "expenseCategoryLabels",
  "allocationGroupingLabels",
  "evolutionViewLabels",
  "evolutionPeriodLabels",
  "supportNatureLabels",
] as const;

export type LabelTableName = (typeof labelTableNames)[number];

/** One locale's own label texts: the tables it has own texts for, and its no-support label. */
export type LocaleLabelSources = {
  readonly [N in LabelTableName]?: { readonly [value: string]: string };
} & { readonly noSupportLabel: string };
