// Valuation rules: gross and net value of every asset, the share of each
// loan's remaining principal that weighs on each asset, annual passive
// incomes before and after loan payments, net and gross wealth, and the
// valuation snapshot. Every amount is in the context's primary currency.
//
// In the ordinary mode an amount that cannot be converted (missing exchange
// rate or metal price) counts as 0, so totals are partial; in strict mode it
// becomes not-a-number and is left out of the totals.

import { toPrimaryCurrency, withStrictConversion } from "./conversion";
import { isIsoDate } from "./dates";
import { emptyTextMap, ownValue, setOwn } from "./internal";
import { evaluatePersonalLoan, evaluateRealEstateLoan, paymentsPerYear } from "./loans";
import { convertAmount, metalPriceKey, roundToCents } from "./money";
import type {
  AnyAsset,
  AssetFamily,
  CashInvestmentAsset,
  CryptoAsset,
  IncomeExpense,
  IncomeFrequency,
  LiabilityFamily,
  Loan,
  OtherAsset,
  PreciousMetalAsset,
  PreciousMetalPrice,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  SnapshotAssetEntry,
  SnapshotLiabilityEntry,
  SnapshotOwnerEntry,
  Support,
  ValuationContext,
  ValuationSnapshot,
  VoreviDocument,
  WeightUnit,
} from "./types";

export { toPrimaryCurrency, withStrictConversion } from "./conversion";

/** Key of an asset in allocation and income maps: family, a colon and the id. */
export function assetKey(family: string, id: string): string {
  return `${family}:${id}`;
}

/** Grams of a weight: kilograms x 1000, troy ounces x 31.1034768, anything else as grams. */
export function weightInGrams(weight: number, weightUnit: WeightUnit | string): number {
  if (weightUnit === "kg") return weight * 1000;
  if (weightUnit === "oz") return weight * 31.1034768;
  return weight;
}

/** grams x quantity x price per gram x purity / 1000 (purity in parts per thousand). */
export function preciousMetalValue(
  asset: Pick<PreciousMetalAsset, "weight" | "weightUnit" | "quantity" | "purity">,
  pricePerGram: number,
): number {
  return (weightInGrams(asset.weight, asset.weightUnit) * asset.quantity * pricePerGram * asset.purity) / 1000;
}

/** Purchase cost of a metal position, in the asset's currency. */
export function preciousMetalPurchaseCost(asset: Pick<PreciousMetalAsset, "quantity" | "purchasePricePerUnit">): number {
  return asset.quantity * asset.purchasePricePerUnit;
}

function unavailable(context: ValuationContext): number {
  return context.strictCurrencyConversion === true ? Number.NaN : 0;
}

function metalPriceInPrimary(context: ValuationContext, metal: string): number | undefined {
  const record = ownValue(context.preciousMetalPrices, metalPriceKey(metal, context.primaryCurrency));
  const price = record?.pricePerGram;
  return typeof price === "number" && Number.isFinite(price) && price > 0 ? price : undefined;
}

// ---------------------------------------------------------------------------
// Collections

interface FamilyCollection {
  readonly family: AssetFamily;
  readonly assets: readonly AnyAsset[];
}

function assetCollections(context: ValuationContext): FamilyCollection[] {
  return [
    { family: "real_estate", assets: context.realEstateAssets ?? [] },
    { family: "scpi", assets: context.scpiAssets ?? [] },
    { family: "securities", assets: context.securitiesAssets ?? [] },
    { family: "crypto", assets: context.cryptoAssets ?? [] },
    { family: "precious_metals", assets: context.preciousMetalAssets ?? [] },
    { family: "savings", assets: context.savingsAccountAssets ?? [] },
    { family: "cash_investments", assets: context.cashInvestmentAssets ?? [] },
    { family: "other_assets", assets: context.otherAssets ?? [] },
  ];
}

/** Gross value of one asset of a family, in the primary currency. */
export function grossAssetValue(context: ValuationContext, family: AssetFamily, asset: AnyAsset): number {
  switch (family) {
    case "real_estate": {
      const record = asset as RealEstateAsset;
      return toPrimaryCurrency(context, record.currentValue, record.currency);
    }
    case "scpi": {
      const record = asset as ScpiAsset;
      return toPrimaryCurrency(context, record.shareCount * record.resaleValuePerShare, record.currency);
    }
    case "securities":
    case "crypto":
    case "other_assets": {
      const record = asset as SecuritiesAsset | CryptoAsset | OtherAsset;
      return toPrimaryCurrency(context, record.quantity * record.currentValue, record.currency);
    }
    case "precious_metals": {
      const record = asset as PreciousMetalAsset;
      const price = metalPriceInPrimary(context, record.metal);
      return price === undefined ? unavailable(context) : preciousMetalValue(record, price);
    }
    case "savings":
    case "cash_investments": {
      const record = asset as SavingsAccountAsset | CashInvestmentAsset;
      return toPrimaryCurrency(context, record.balance, record.currency);
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Loans and debt allocation

interface EvaluatedLoan {
  readonly loan: Loan;
  /** The family of the collection that holds the loan. */
  readonly family: LiabilityFamily;
  /** Associations with a non-empty family and id. */
  readonly kept: readonly { readonly family: string; readonly id: string }[];
}

function evaluatedLoans(context: ValuationContext): EvaluatedLoan[] {
  const result: EvaluatedLoan[] = [];
  const add = (loan: Loan, family: LiabilityFamily, evaluate: (context: ValuationContext, loan: Loan) => Loan): void => {
    const evaluated = evaluate(context, loan);
    const kept = (loan.associatedAssets ?? []).filter(
      (entry) => typeof entry.id === "string" && entry.id !== "" && typeof entry.family === "string" && (entry.family as string) !== "",
    );
    result.push({ loan: evaluated, family, kept });
  };
  for (const loan of context.realEstateLoanLiabilities ?? []) add(loan, "real_estate_loans", evaluateRealEstateLoan);
  for (const loan of context.personalLoanLiabilities ?? []) add(loan, "personal_loans", evaluatePersonalLoan);
  return result;
}

function allocationFrom(loans: readonly EvaluatedLoan[]): Map<string, number> {
  const allocation = new Map<string, number>();
  for (const { loan, kept } of loans) {
    if (kept.length === 0) continue;
    const share = loan.remainingPrincipalInPrimaryCurrency / kept.length;
    for (const entry of kept) {
      const key = assetKey(entry.family, entry.id);
      allocation.set(key, (allocation.get(key) ?? 0) + share);
    }
  }
  return allocation;
}

/** Part of loan principal that weighs on each asset, keyed by `assetKey`. */
export function debtAllocationByAsset(context: ValuationContext): Map<string, number> {
  return allocationFrom(evaluatedLoans(context));
}

/** Gross value minus the asset's allocated debt; not clamped. */
export function netOfAllocatedDebt(
  context: ValuationContext,
  family: string,
  id: string,
  grossValue: number,
  allocation: ReadonlyMap<string, number> = debtAllocationByAsset(context),
): number {
  return grossValue - (allocation.get(assetKey(family, id)) ?? 0);
}

function familyNetValue(context: ValuationContext, family: AssetFamily, allocation: ReadonlyMap<string, number>): number {
  const collection = assetCollections(context).find((entry) => entry.family === family);
  let total = 0;
  for (const asset of collection?.assets ?? []) {
    total += netOfAllocatedDebt(context, family, asset.id, grossAssetValue(context, family, asset), allocation);
  }
  return total;
}

export function realEstateNetValue(context: ValuationContext): number {
  return familyNetValue(context, "real_estate", debtAllocationByAsset(context));
}

export function scpiNetValue(context: ValuationContext): number {
  return familyNetValue(context, "scpi", debtAllocationByAsset(context));
}

function totalNetValue(context: ValuationContext, allocation: ReadonlyMap<string, number>): number {
  let total = 0;
  for (const { family } of assetCollections(context)) total += familyNetValue(context, family, allocation);
  return total;
}

/** Sum of every asset's net value. */
export function totalAssetsNetValue(context: ValuationContext): number {
  return totalNetValue(context, debtAllocationByAsset(context));
}

/** Gross wealth: every asset's gross value, no debt subtracted. */
export function grossAssetsValue(context: ValuationContext): number {
  let total = 0;
  for (const { family, assets } of assetCollections(context)) {
    for (const asset of assets) total += grossAssetValue(context, family, asset);
  }
  return total;
}

function unallocatedFrom(loans: readonly EvaluatedLoan[]): number {
  let total = 0;
  for (const { loan } of loans) if ((loan.associatedAssets ?? []).length === 0) total += loan.remainingPrincipalInPrimaryCurrency;
  return total;
}

/** Remaining principal of the loans that no asset carries. */
export function unallocatedDebtTotal(context: ValuationContext): number {
  return unallocatedFrom(evaluatedLoans(context));
}

function remainingOf(context: ValuationContext, loans: readonly Loan[] | undefined, evaluate: typeof evaluateRealEstateLoan): number {
  let total = 0;
  for (const loan of loans ?? []) total += evaluate(context, loan).remainingPrincipalInPrimaryCurrency;
  return total;
}

export function realEstateLoansRemaining(context: ValuationContext): number {
  return remainingOf(context, context.realEstateLoanLiabilities, evaluateRealEstateLoan);
}

export function personalLoansRemaining(context: ValuationContext): number {
  return remainingOf(context, context.personalLoanLiabilities, evaluatePersonalLoan);
}

/** Net wealth: the assets' net values minus the loans that no asset carries. */
export function netVorevi(context: ValuationContext): number {
  const loans = evaluatedLoans(context);
  return totalNetValue(context, allocationFrom(loans)) - unallocatedFrom(loans);
}

// ---------------------------------------------------------------------------
// Incomes

/** Occurrences a year of an income frequency; 12 for anything unknown. */
export function occurrencesPerYear(frequency: IncomeFrequency | string): number {
  switch (frequency) {
    case "daily":
      return 365;
    case "weekly":
      return 52;
    case "biweekly":
      return 26;
    case "quarterly":
      return 4;
    case "semiannual":
      return 2;
    case "annual":
      return 1;
    default:
      return 12;
  }
}

/** max(0, amount) x occurrences a year; an amount that is not a number counts as 0. */
export function annualizeAmount(amount: unknown, frequency: IncomeFrequency | string): number {
  const value = typeof amount === "number" ? amount : Number(amount);
  return Math.max(0, Number.isNaN(value) ? 0 : value) * occurrencesPerYear(frequency);
}

/** Annual charges of income-expense rows in the primary currency. */
export function annualExpensesTotal(context: ValuationContext, rows: readonly IncomeExpense[] | undefined): number {
  let total = 0;
  for (const row of rows ?? []) total += toPrimaryCurrency(context, annualizeAmount(row.amount, row.frequency), row.currency);
  return total;
}

export interface LoanPaymentRow {
  /** The evaluated loan. */
  readonly liability: Loan;
  /** The asset's share of one payment, in the loan's currency. */
  readonly paymentAmount: number;
  /** That share over a year, in the primary currency. */
  readonly annualAmount: number;
}

function paymentRow(context: ValuationContext, loan: Loan): LoanPaymentRow {
  const share = loan.paymentAmount / Math.max(1, (loan.associatedAssets ?? []).length);
  return {
    liability: loan,
    paymentAmount: share,
    annualAmount: toPrimaryCurrency(context, share, loan.currency) * paymentsPerYear(loan.paymentFrequency),
  };
}

function carries(loan: Loan, family: string, id: string): boolean {
  return (loan.associatedAssets ?? []).some((entry) => entry.family === family && entry.id === id);
}

/** One row per loan associated with the asset: its share of the payment, insurance included. */
export function associatedLoanPayments(context: ValuationContext, family: string, id: string): LoanPaymentRow[] {
  const rows: LoanPaymentRow[] = [];
  for (const loan of context.realEstateLoanLiabilities ?? []) {
    if (carries(loan, family, id)) rows.push(paymentRow(context, evaluateRealEstateLoan(context, loan)));
  }
  for (const loan of context.personalLoanLiabilities ?? []) {
    if (carries(loan, family, id)) rows.push(paymentRow(context, evaluatePersonalLoan(context, loan)));
  }
  return rows;
}

function sumAnnual(rows: readonly LoanPaymentRow[] | undefined): number {
  let total = 0;
  for (const row of rows ?? []) total += row.annualAmount;
  return total;
}

export function associatedLoanAnnualPayments(context: ValuationContext, family: string, id: string): number {
  return sumAnnual(associatedLoanPayments(context, family, id));
}

function positiveRate(rate: number): number {
  return Math.max(0, rate);
}

export function realEstateIncomeBeforeLoans(context: ValuationContext, asset: RealEstateAsset): number {
  return (
    toPrimaryCurrency(context, annualizeAmount(asset.rentalIncome, asset.incomeFrequency), asset.currency) -
    annualExpensesTotal(context, asset.incomeExpenses)
  );
}

export function realEstateNetIncome(context: ValuationContext, asset: RealEstateAsset): number {
  return realEstateIncomeBeforeLoans(context, asset) - associatedLoanAnnualPayments(context, "real_estate", asset.id);
}

export function scpiIncomeBeforeLoans(context: ValuationContext, asset: ScpiAsset): number {
  const gross = (asset.shareCount * asset.resaleValuePerShare * positiveRate(asset.distributionRate)) / 100;
  return toPrimaryCurrency(context, gross, asset.currency) - annualExpensesTotal(context, asset.incomeExpenses);
}

export function scpiNetIncome(context: ValuationContext, asset: ScpiAsset): number {
  return scpiIncomeBeforeLoans(context, asset) - associatedLoanAnnualPayments(context, "scpi", asset.id);
}

export function securitiesIncome(context: ValuationContext, asset: SecuritiesAsset): number {
  return toPrimaryCurrency(context, (asset.quantity * asset.currentValue * positiveRate(asset.yieldRate)) / 100, asset.currency);
}

export function cryptoIncome(context: ValuationContext, asset: CryptoAsset): number {
  return toPrimaryCurrency(context, (asset.quantity * asset.currentValue * positiveRate(asset.yieldRate)) / 100, asset.currency);
}

export function savingsAccountIncome(context: ValuationContext, asset: SavingsAccountAsset): number {
  return toPrimaryCurrency(context, (asset.balance * positiveRate(asset.interestRate)) / 100, asset.currency);
}

export function cashInvestmentIncome(context: ValuationContext, asset: CashInvestmentAsset): number {
  return toPrimaryCurrency(context, (asset.balance * positiveRate(asset.interestRate)) / 100, asset.currency);
}

export function otherAssetIncome(context: ValuationContext, asset: OtherAsset): number {
  if (asset.incomeMode === "rent") {
    return toPrimaryCurrency(context, annualizeAmount(asset.rentalIncome, asset.incomeFrequency), asset.currency);
  }
  return toPrimaryCurrency(context, (asset.quantity * asset.currentValue * positiveRate(asset.yieldRate)) / 100, asset.currency);
}

function isResidence(asset: RealEstateAsset): boolean {
  return asset.category === "primary_residence" || asset.category === "secondary_residence";
}

/** Everything a whole-document valuation computes once: evaluated loans, allocation, payment rows. */
interface ValuationIndex {
  readonly loans: readonly EvaluatedLoan[];
  readonly allocation: ReadonlyMap<string, number>;
  readonly paymentRows: ReadonlyMap<string, readonly LoanPaymentRow[]>;
}

function buildIndex(context: ValuationContext): ValuationIndex {
  const loans = evaluatedLoans(context);
  const paymentRows = new Map<string, LoanPaymentRow[]>();
  for (const { loan } of loans) {
    const associations = loan.associatedAssets ?? [];
    if (associations.length === 0) continue;
    const row = paymentRow(context, loan);
    const seen = new Set<string>();
    for (const entry of associations) {
      const key = assetKey(entry.family, entry.id);
      if (seen.has(key)) continue; // one row per loan
      seen.add(key);
      const rows = paymentRows.get(key);
      if (rows === undefined) paymentRows.set(key, [row]);
      else rows.push(row);
    }
  }
  return { loans, allocation: allocationFrom(loans), paymentRows };
}

/**
 * Annual income of an asset before the payments of its loans, by family
 * (undefined for precious metals, which give none).
 */
export function assetIncomeBeforeLoans(context: ValuationContext, family: AssetFamily, asset: AnyAsset): number | undefined {
  switch (family) {
    case "real_estate":
      return realEstateIncomeBeforeLoans(context, asset as RealEstateAsset);
    case "scpi":
      return scpiIncomeBeforeLoans(context, asset as ScpiAsset);
    case "securities":
      return securitiesIncome(context, asset as SecuritiesAsset);
    case "crypto":
      return cryptoIncome(context, asset as CryptoAsset);
    case "savings":
      return savingsAccountIncome(context, asset as SavingsAccountAsset);
    case "cash_investments":
      return cashInvestmentIncome(context, asset as CashInvestmentAsset);
    case "other_assets":
      return otherAssetIncome(context, asset as OtherAsset);
    default:
      return undefined;
  }
}

/** Net annual income of an asset: rentals and SCPI after their loan payments (undefined for precious metals). */
function assetNetIncome(context: ValuationContext, family: AssetFamily, asset: AnyAsset, index: ValuationIndex): number | undefined {
  const income = assetIncomeBeforeLoans(context, family, asset);
  if (income === undefined) return undefined;
  if (family === "real_estate" || family === "scpi") return income - sumAnnual(index.paymentRows.get(assetKey(family, asset.id)));
  return income;
}

function passiveIncomeTotal(context: ValuationContext, index: ValuationIndex): number {
  let total = 0;
  for (const { family, assets } of assetCollections(context)) {
    for (const asset of assets) {
      if (family === "real_estate" && isResidence(asset as RealEstateAsset)) continue;
      total += assetNetIncome(context, family, asset, index) ?? 0;
    }
  }
  return total;
}

/**
 * Annual net passive income: rental properties (not residences) and SCPI
 * after their loan payments, plus securities, crypto, savings, cash
 * investments and other assets. Precious metals give none.
 */
export function totalAnnualPassiveIncome(context: ValuationContext): number {
  return passiveIncomeTotal(context, buildIndex(context));
}

// ---------------------------------------------------------------------------
// Snapshot

function roundFigure(value: number, strict: boolean): number {
  return strict && !Number.isFinite(value) ? Number.NaN : roundToCents(value);
}

function finiteOrZero(value: number): number {
  return Number.isFinite(value) ? value : 0;
}

interface OwnerShareSource {
  readonly shares: readonly { readonly ownerId: string; readonly percentage: number }[];
}

function sharesFor(
  supportId: string,
  supportsById: ReadonlyMap<string, Support>,
  primaryShares: OwnerShareSource["shares"],
): OwnerShareSource["shares"] {
  const support = supportsById.get(supportId);
  if (support !== undefined && (support.ownerships ?? []).length > 0) return support.ownerships;
  return primaryShares;
}

/**
 * Every asset with its net value and income, every loan that no asset
 * carries, and every owner's share, in the primary currency. The date only
 * labels the result; automatically tracked loans are evaluated at the
 * context's `historicalCalculationDate` or today.
 */
export function computeValuationSnapshot(context: ValuationContext, date: string, strict = false): ValuationSnapshot {
  const valuation = strict ? withStrictConversion(context) : context;
  const index = buildIndex(valuation);

  const assetEntries: SnapshotAssetEntry[] = [];
  const assetSupports: string[] = [];
  const incomeEntries: { readonly income: number; readonly supportId: string }[] = [];
  // Unrounded total of the incomes: the ordinary snapshot's passive income.
  let passiveIncomeExact = 0;
  for (const { family, assets } of assetCollections(valuation)) {
    for (const asset of assets) {
      const value = roundFigure(
        netOfAllocatedDebt(valuation, family, asset.id, grossAssetValue(valuation, family, asset), index.allocation),
        strict,
      );
      if (family === "precious_metals") {
        assetEntries.push({ id: asset.id, family, value });
      } else {
        const residence = family === "real_estate" && isResidence(asset as RealEstateAsset);
        const exactIncome = residence ? 0 : (assetNetIncome(valuation, family, asset, index) ?? 0);
        passiveIncomeExact += exactIncome;
        const income = roundFigure(exactIncome, strict);
        assetEntries.push({ id: asset.id, family, value, passiveIncomeAnnualNet: income });
        incomeEntries.push({ income, supportId: asset.supportId });
      }
      assetSupports.push(asset.supportId);
    }
  }

  const liabilities: SnapshotLiabilityEntry[] = [];
  for (const { loan, family } of index.loans) {
    if ((loan.associatedAssets ?? []).length > 0) continue;
    liabilities.push({
      id: loan.id,
      family,
      value: roundFigure(Math.max(0, loan.remainingPrincipalInPrimaryCurrency), strict),
    });
  }

  // Owner shares
  const supportsById = new Map((valuation.supports ?? []).map((support) => [support.id, support] as const));
  const primaryOwnerId = typeof valuation.primaryOwnerId === "string" ? valuation.primaryOwnerId : "";
  // Whatever no support shares out belongs entirely to the primary owner.
  const primaryShares = primaryOwnerId !== "" ? [{ ownerId: primaryOwnerId, percentage: 100 }] : [];
  const netValues = new Map<string, number>();
  const incomes = new Map<string, number>();
  const credit = (target: Map<string, number>, ownerId: string, amount: number): void => {
    target.set(ownerId, (target.get(ownerId) ?? 0) + amount);
  };
  assetEntries.forEach((entry, position) => {
    const value = finiteOrZero(entry.value);
    for (const share of sharesFor(assetSupports[position], supportsById, primaryShares)) {
      credit(netValues, share.ownerId, (value * share.percentage) / 100);
    }
  });
  let liabilityTotal = 0;
  for (const entry of liabilities) liabilityTotal += finiteOrZero(entry.value);
  if (primaryOwnerId !== "") credit(netValues, primaryOwnerId, -liabilityTotal);

  let incomeTotal = 0;
  for (const entry of incomeEntries) {
    const income = finiteOrZero(entry.income);
    incomeTotal += income;
    for (const share of sharesFor(entry.supportId, supportsById, primaryShares)) {
      credit(incomes, share.ownerId, (income * share.percentage) / 100);
    }
  }
  const owners = valuation.owners ?? [];
  let credited = 0;
  for (const owner of owners) credited += incomes.get(owner.id) ?? 0;
  if (primaryOwnerId !== "" && Math.abs(incomeTotal - credited) > 0.000001) {
    // Income shared to owners that no longer exist goes to the primary owner.
    credit(incomes, primaryOwnerId, incomeTotal - credited);
  }
  const ownerEntries: SnapshotOwnerEntry[] = owners.map((owner) => ({
    ownerId: owner.id,
    netValue: roundFigure(netValues.get(owner.id) ?? 0, strict),
    passiveIncomeAnnualNet: roundFigure(incomes.get(owner.id) ?? 0, strict),
  }));

  let assetTotal = 0;
  for (const entry of assetEntries) assetTotal += finiteOrZero(entry.value);
  const passiveIncome = strict ? incomeTotal : passiveIncomeExact;
  return {
    date,
    totalValue: roundToCents(assetTotal - liabilityTotal),
    passiveIncomeAnnualNet: roundToCents(passiveIncome),
    assets: assetEntries,
    liabilities,
    owners: ownerEntries,
  };
}

/**
 * The strict valuation of the document's current properties at a date, as
 * the journal records it: automatic loans are evaluated at that date and a
 * metal without a price in the primary currency is valued through a price in
 * another currency that the document's rates can convert.
 */
export function valuationAtDate(document: VoreviDocument, date: string): ValuationSnapshot {
  if (!isIsoDate(date)) throw new Error(`Invalid journal date: ${String(date)}`);
  const prices = emptyTextMap<PreciousMetalPrice>();
  for (const [key, price] of Object.entries(document.preciousMetalPrices ?? {})) setOwn(prices, key, price);
  const primary = document.primaryCurrency;
  const context: ValuationContext = { ...document, historicalCalculationDate: date, preciousMetalPrices: prices };
  const sortedPrices = Object.values(document.preciousMetalPrices ?? {}).sort((a, b) =>
    a.currency < b.currency ? -1 : a.currency > b.currency ? 1 : 0,
  );
  for (const asset of document.preciousMetalAssets ?? []) {
    if (metalPriceInPrimary(context, asset.metal) !== undefined) continue;
    for (const price of sortedPrices) {
      if (price.metal !== asset.metal || !(price.pricePerGram > 0)) continue;
      const converted = convertAmount(price.pricePerGram, price.currency, primary, document.exchangeRates);
      if (converted.status !== "available" || !Number.isFinite(converted.value) || converted.value <= 0) continue;
      setOwn(prices, metalPriceKey(asset.metal, primary), { ...price, currency: primary, pricePerGram: converted.value });
      break;
    }
  }
  return { ...computeValuationSnapshot(context, date, true), availability: "available" };
}
