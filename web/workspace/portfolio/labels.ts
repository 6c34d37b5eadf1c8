// The localised type labels an item is searched by and shows in its details.

import {
  cashInvestmentTypeLabels,
  loanKindLabels,
  otherAssetTypeLabels,
  preciousMetalFormatLabels,
  preciousMetalLabels,
  rateKindLabels,
  realEstateCategoryLabels,
  realEstatePropertyTypeLabels,
  savingsAccountTypeLabels,
  scpiOwnershipTypeLabels,
} from "../../i18n/labels";
import type { Locale } from "../../i18n/locales";
import type { PortfolioItem } from "./portfolioItems";

type Table = { readonly [locale: string]: Readonly<Record<string, string>> | undefined };

function label(table: unknown, locale: Locale, value: unknown): string {
  const map = (table as Table)[locale];
  return typeof value === "string" && map !== undefined && Object.prototype.hasOwnProperty.call(map, value) ? map[value] : "";
}

/** The type labels of an item in the interface language (none for securities and crypto). */
export function itemTypeLabels(item: PortfolioItem, locale: Locale): string[] {
  const record = item.record as unknown as Record<string, unknown>;
  switch (item.section.family) {
    case "savings":
      return [label(savingsAccountTypeLabels, locale, record.accountType)];
    case "cash_investments":
      return [label(cashInvestmentTypeLabels, locale, record.investmentType)];
    case "real_estate":
      return [label(realEstatePropertyTypeLabels, locale, record.propertyType), label(realEstateCategoryLabels, locale, record.category)];
    case "scpi":
      return [label(scpiOwnershipTypeLabels, locale, record.ownershipType)];
    case "precious_metals":
      return [label(preciousMetalLabels, locale, record.metal), label(preciousMetalFormatLabels, locale, record.format)];
    case "other_assets":
      return [label(otherAssetTypeLabels, locale, record.assetType)];
    case "real_estate_loans":
    case "personal_loans":
      return [label(loanKindLabels, locale, record.loanKind)];
    default:
      return [];
  }
}

export function rateKindLabel(locale: Locale, value: unknown): string {
  return label(rateKindLabels, locale, value);
}
