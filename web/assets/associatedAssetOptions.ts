// The assets a loan can be associated with, as the loan dialog lists them.

import { assetFamilies, familyCollections } from "../document/constants";
import { metalPriceKey } from "../document/money";
import type { AnyAsset, AssetFamily, AssetRef, PreciousMetalAsset, RealEstateAsset, ScpiAsset, VoreviDocument } from "../document/types";
import { preciousMetalValue } from "../document/valuation";
import { labelCollator } from "../dialogs/supportOptions";
import { preciousMetalLabels, realEstatePropertyTypeLabels, scpiOwnershipTypeLabels } from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import { labelOf, t } from "./texts";

export interface AssociatedAssetOption extends AssetRef {
  readonly familyLabel: string;
  readonly shortLabel: string;
  readonly label: string;
  readonly supportName: string;
  readonly depositaryName: string;
  readonly depositaryImage: string;
  readonly currency: string;
  readonly balance: number;
}

const familyTitleKeys: Readonly<Record<AssetFamily, MessageKey>> = {
  real_estate: "realEstate.title",
  scpi: "scpi.title",
  securities: "securities.title",
  crypto: "crypto.title",
  precious_metals: "preciousMetals.title",
  savings: "savings.title",
  cash_investments: "cashInvestments.title",
  other_assets: "otherAssets.title",
};

function firstNonEmpty(...values: (string | undefined)[]): string {
  return values.map((value) => (value ?? "").trim()).find((value) => value !== "") ?? "";
}

function describe(document: VoreviDocument, family: AssetFamily, asset: AnyAsset, locale: Locale, title: string) {
  const record = asset as unknown as Record<string, unknown>;
  const text = (field: string) => (typeof record[field] === "string" ? (record[field] as string) : "");
  const number = (field: string) => (typeof record[field] === "number" ? (record[field] as number) : 0);
  switch (family) {
    case "real_estate": {
      const typeLabel = labelOf(realEstatePropertyTypeLabels, locale, (asset as RealEstateAsset).propertyType);
      const shortLabel = firstNonEmpty(asset.name, typeLabel);
      return { shortLabel, label: `${title} - ${typeLabel} - ${shortLabel}`, balance: number("currentValue") };
    }
    case "scpi": {
      const shortLabel = firstNonEmpty(asset.name, text("code"), title);
      const ownership = labelOf(scpiOwnershipTypeLabels, locale, (asset as ScpiAsset).ownershipType);
      return { shortLabel, label: `${title} - ${ownership} - ${shortLabel}`, balance: number("shareCount") * number("resaleValuePerShare") };
    }
    case "securities":
    case "crypto": {
      const shortLabel = firstNonEmpty(asset.name, text("symbol"), title);
      return { shortLabel, label: `${title} - ${shortLabel}`, balance: number("quantity") * number("currentValue") };
    }
    case "precious_metals": {
      const metal = asset as PreciousMetalAsset;
      const shortLabel = firstNonEmpty(asset.name, labelOf(preciousMetalLabels, locale, metal.metal));
      const prices = document.preciousMetalPrices ?? {};
      const key = metalPriceKey(metal.metal, metal.currency);
      const price = Object.prototype.hasOwnProperty.call(prices, key) ? prices[key].pricePerGram : 0;
      return { shortLabel, label: `${title} - ${shortLabel}`, balance: preciousMetalValue(metal, price) };
    }
    case "savings":
    case "cash_investments": {
      const shortLabel = firstNonEmpty(asset.name, title);
      return { shortLabel, label: `${title} - ${shortLabel}`, balance: number("balance") };
    }
    case "other_assets": {
      const shortLabel = firstNonEmpty(asset.name, title);
      return { shortLabel, label: `${title} - ${shortLabel}`, balance: number("quantity") * number("currentValue") };
    }
  }
}

/** One option per asset of the given families, sorted by label (ignoring case and accents). */
export function associatedAssetOptions(document: VoreviDocument, locale: Locale, families: readonly AssetFamily[] = assetFamilies): AssociatedAssetOption[] {
  const options: AssociatedAssetOption[] = [];
  for (const family of families) {
    const title = t(locale, familyTitleKeys[family]);
    for (const asset of document[familyCollections[family]] as readonly AnyAsset[]) {
      const support = document.supports.find((entry) => entry.id === asset.supportId);
      const depositary = support === undefined ? undefined : document.depositaries.find((entry) => entry.id === support.depositaryId);
      options.push({
        family,
        id: asset.id,
        familyLabel: title,
        ...describe(document, family, asset, locale, title),
        supportName: support?.name ?? t(locale, "accounts.none"),
        depositaryName: depositary?.name ?? "",
        depositaryImage: depositary?.imageDataUrl ?? "",
        currency: asset.currency,
      });
    }
  }
  const collator = labelCollator(locale);
  return options.sort((a, b) => collator.compare(a.label, b.label));
}

/** The options a loan dialog receives: real-estate loans only real estate and SCPI, personal loans every asset. */
export function loanAssetOptions(document: VoreviDocument, locale: Locale, loanFamily: "real_estate_loans" | "personal_loans"): AssociatedAssetOption[] {
  return associatedAssetOptions(document, locale, loanFamily === "real_estate_loans" ? ["real_estate", "scpi"] : assetFamilies);
}
