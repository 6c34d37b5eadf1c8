// What the workspace does to an entity dialog's draft before storing it, and
// the missing-value warnings a dialog shows before it hands the draft over.
// Pure functions: a draft in, a cleaned record out.

import { familyCollections } from "../document/constants";
import { evaluatePersonalLoan, evaluateRealEstateLoan } from "../document/loans";
import type {
  AnyAsset,
  AssetFamily,
  CashInvestmentAsset,
  CryptoAsset,
  IncomeExpense,
  Loan,
  OtherAsset,
  PreciousMetalAsset,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  ValuationContext,
  VoreviDocument,
} from "../document/types";
import {
  cashInvestmentTypeLabels,
  otherAssetTypeLabels,
  preciousMetalLabels,
  realEstatePropertyTypeLabels,
  savingsAccountTypeLabels,
} from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import { labelOf, t } from "./texts";

/** The family keys of the dialogs' message keys ("assetDialog.add.<key>", "<key>.missingFields"). */
export const familyKeys = {
  real_estate: "realEstate",
  scpi: "scpi",
  securities: "securities",
  crypto: "crypto",
  precious_metals: "preciousMetals",
  savings: "savings",
  cash_investments: "cashInvestments",
  other_assets: "otherAssets",
  real_estate_loans: "realEstateLoans",
  personal_loans: "personalLoans",
} as const;

export type AssetFamilyKey = (typeof familyKeys)[AssetFamily];

/** Read as a number, 0 when not a number, then at least 0. */
export function nonNegative(value: unknown): number {
  const number = typeof value === "number" ? value : Number(value);
  return Number.isFinite(number) ? Math.max(0, number) : 0;
}

function trimmed(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}

function upper(value: unknown): string {
  return trimmed(value).toUpperCase();
}

function firstNonEmpty(...values: string[]): string {
  return values.find((value) => value !== "") ?? "";
}

function newId(): string {
  return crypto.randomUUID();
}

/** Each row keeps its id (a new one when empty), a trimmed type, a currency (the asset's when empty, upper case) and a non-negative amount. */
export function normalizeIncomeExpenses(rows: readonly IncomeExpense[] | undefined, assetCurrency: string): IncomeExpense[] {
  return (rows ?? []).map((row) => ({
    ...row,
    id: trimmed(row.id) === "" ? newId() : row.id,
    type: trimmed(row.type),
    currency: (trimmed(row.currency) === "" ? assetCurrency : row.currency).trim().toUpperCase(),
    amount: nonNegative(row.amount),
  }));
}

export interface SaveRuleContext {
  readonly locale: Locale;
  /** The current time as an ISO 8601 text. */
  readonly now: string;
}

/** The workspace's save rules of an asset family, applied to a dialog's draft. */
export function cleanAssetForSave(family: AssetFamily, draft: AnyAsset, { locale, now }: SaveRuleContext): AnyAsset {
  const currency = upper(draft.currency);
  const common = { notes: trimmed(draft.notes), currency, updatedAt: now };
  switch (family) {
    case "real_estate": {
      const asset = draft as RealEstateAsset;
      return {
        ...asset,
        ...common,
        name: firstNonEmpty(trimmed(asset.name), labelOf(realEstatePropertyTypeLabels, locale, asset.propertyType)),
        netRentalIncomeReceived: nonNegative(asset.netRentalIncomeReceived),
        rentalIncome: nonNegative(asset.rentalIncome),
        incomeExpenses: normalizeIncomeExpenses(asset.incomeExpenses, currency),
      } satisfies RealEstateAsset;
    }
    case "securities": {
      const asset = draft as SecuritiesAsset;
      const symbol = upper(asset.symbol);
      const risk = Math.trunc(Number(asset.riskIndicator));
      return {
        ...asset,
        ...common,
        symbol,
        importTicker: upper(asset.importTicker),
        name: firstNonEmpty(trimmed(asset.name), symbol),
        netDividendsReceived: nonNegative(asset.netDividendsReceived),
        yieldRate: nonNegative(asset.yieldRate),
        riskIndicator: Number.isFinite(risk) ? Math.min(7, Math.max(0, risk)) : 0,
      } satisfies SecuritiesAsset;
    }
    case "crypto": {
      const asset = draft as CryptoAsset;
      const code = trimmed(asset.code).toLowerCase();
      return {
        ...asset,
        ...common,
        code,
        name: firstNonEmpty(trimmed(asset.name), trimmed(asset.code), t(locale, "crypto.title")),
        quantity: nonNegative(asset.quantity),
        yieldRate: nonNegative(asset.yieldRate),
        symbol: upper(asset.symbol),
      } satisfies CryptoAsset;
    }
    case "precious_metals": {
      const asset = draft as PreciousMetalAsset;
      const purity = Number(asset.purity);
      return {
        ...asset,
        ...common,
        name: firstNonEmpty(trimmed(asset.name), labelOf(preciousMetalLabels, locale, asset.metal)),
        description: trimmed(asset.description),
        weight: nonNegative(asset.weight),
        purity: Number.isFinite(purity) ? Math.min(1000, Math.max(0, purity)) : 0,
        quantity: Math.trunc(nonNegative(asset.quantity)),
        purchasePricePerUnit: nonNegative(asset.purchasePricePerUnit),
      } satisfies PreciousMetalAsset;
    }
    case "scpi": {
      const asset = draft as ScpiAsset;
      return {
        ...asset,
        ...common,
        code: trimmed(asset.code),
        name: firstNonEmpty(trimmed(asset.name), trimmed(asset.code), t(locale, "scpi.title")),
        shareCount: nonNegative(asset.shareCount),
        distributionRate: nonNegative(asset.distributionRate),
        netDividendsReceived: nonNegative(asset.netDividendsReceived),
        incomeExpenses: normalizeIncomeExpenses(asset.incomeExpenses, currency),
      } satisfies ScpiAsset;
    }
    case "savings": {
      const asset = draft as SavingsAccountAsset;
      return {
        ...asset,
        ...common,
        name: firstNonEmpty(trimmed(asset.name), labelOf(savingsAccountTypeLabels, locale, asset.accountType)),
        interestRate: nonNegative(asset.interestRate),
        depositAmount: nonNegative(asset.depositAmount),
        withdrawalAmount: nonNegative(asset.withdrawalAmount),
      } satisfies SavingsAccountAsset;
    }
    case "cash_investments": {
      const asset = draft as CashInvestmentAsset;
      return {
        ...asset,
        ...common,
        name: firstNonEmpty(trimmed(asset.name), labelOf(cashInvestmentTypeLabels, locale, asset.investmentType)),
        interestRate: nonNegative(asset.interestRate),
        depositAmount: nonNegative(asset.depositAmount),
        withdrawalAmount: nonNegative(asset.withdrawalAmount),
      } satisfies CashInvestmentAsset;
    }
    case "other_assets": {
      const asset = draft as OtherAsset;
      return {
        ...asset,
        ...common,
        name: firstNonEmpty(trimmed(asset.name), labelOf(otherAssetTypeLabels, locale, asset.assetType)),
        description: trimmed(asset.description),
        quantity: nonNegative(asset.quantity),
        purchasePrice: nonNegative(asset.purchasePrice),
        currentValue: nonNegative(asset.currentValue),
        rentalIncome: nonNegative(asset.rentalIncome),
        yieldRate: nonNegative(asset.yieldRate),
      } satisfies OtherAsset;
    }
  }
}

/** Evaluates a loan with the engine of its family. */
export function evaluateLoan(context: ValuationContext, loan: Loan): Loan {
  return loan.family === "personal_loans" ? evaluatePersonalLoan(context, loan) : evaluateRealEstateLoan(context, loan);
}

/** The loan save rules: trimmed texts, the family's title for an empty name, currency upper case, then evaluated. */
export function cleanLoanForSave(draft: Loan, context: ValuationContext, { locale, now }: SaveRuleContext): Loan {
  const title = draft.family === "personal_loans" ? t(locale, "personalLoans.title") : t(locale, "realEstateLoans.title");
  const cleaned: Loan = {
    ...draft,
    name: firstNonEmpty(trimmed(draft.name), title),
    description: trimmed(draft.description),
    notes: trimmed(draft.notes),
    currency: upper(draft.currency),
    updatedAt: now,
  };
  return evaluateLoan(context, cleaned);
}

/** The collection with `record` in place of the item with its id, or appended. */
export function upsertById<T extends { readonly id: string }>(items: readonly T[], record: T): T[] {
  let found = false;
  const next = items.map((item) => {
    if (item.id !== record.id) return item;
    found = true;
    return record;
  });
  return found ? next : [...next, record];
}

/** The document with a cleaned asset stored in its family's collection. */
export function storeAsset(document: VoreviDocument, family: AssetFamily, asset: AnyAsset): VoreviDocument {
  const key = familyCollections[family];
  return { ...document, [key]: upsertById(document[key] as readonly AnyAsset[], asset) };
}

/** The document with a loan cleaned, evaluated against this very document, and stored. */
export function storeLoan(document: VoreviDocument, loan: Loan, rules: SaveRuleContext): VoreviDocument {
  const cleaned = cleanLoanForSave(loan, document, rules);
  const key = familyCollections[loan.family];
  return { ...document, [key]: upsertById(document[key], cleaned) };
}

interface WarningRule {
  readonly missing: (draft: Record<string, unknown>) => boolean;
  readonly key: MessageKey;
}

const atMostZero = (field: string) => (draft: Record<string, unknown>) => !(Number(draft[field]) > 0);

/** The missing-value checks of each asset family, in the order they are listed. */
export const missingValueRules: Readonly<Record<AssetFamily, readonly WarningRule[]>> = {
  real_estate: [{ missing: atMostZero("currentValue"), key: "realEstate.missingCurrentValue" }],
  scpi: [
    { missing: atMostZero("shareCount"), key: "scpi.missingShareCount" },
    { missing: atMostZero("resaleValuePerShare"), key: "scpi.missingResaleValue" },
  ],
  securities: [
    { missing: atMostZero("quantity"), key: "securities.missingQuantity" },
    { missing: atMostZero("currentValue"), key: "securities.missingCurrentValue" },
  ],
  crypto: [
    { missing: atMostZero("quantity"), key: "crypto.missingQuantity" },
    { missing: atMostZero("currentValue"), key: "crypto.missingCurrentValue" },
  ],
  precious_metals: [
    { missing: atMostZero("weight"), key: "preciousMetals.missingWeight" },
    { missing: atMostZero("quantity"), key: "preciousMetals.missingQuantity" },
  ],
  savings: [{ missing: atMostZero("balance"), key: "savings.missingBalance" }],
  cash_investments: [{ missing: atMostZero("balance"), key: "cashInvestments.missingBalance" }],
  other_assets: [
    { missing: atMostZero("quantity"), key: "otherAssets.missingQuantity" },
    { missing: atMostZero("currentValue"), key: "otherAssets.missingCurrentValue" },
  ],
};

/** The message keys of the values the draft lacks, in the family's order. */
export function missingValueWarnings(family: AssetFamily, draft: AnyAsset): MessageKey[] {
  const record = draft as unknown as Record<string, unknown>;
  return missingValueRules[family].filter((rule) => rule.missing(record)).map((rule) => rule.key);
}

/** Title, question and button of a family's incomplete-save warning. */
export function incompleteSaveTexts(family: AssetFamily, locale: Locale) {
  const key = familyKeys[family];
  return {
    title: t(locale, `${key}.missingFields` as MessageKey),
    question: t(locale, `${key}.confirmIncomplete` as MessageKey),
    confirm: t(locale, `${key}.continueIncomplete` as MessageKey),
  };
}
