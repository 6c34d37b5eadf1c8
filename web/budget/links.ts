// Entries linked to the portfolio: a goal, an asset or a support invested in,
// a residence's charges, an asset's income, a loan's payment. Such an entry
// keeps its link and its schedule; its name, amount, currency and frequency
// follow the linked object whenever the budget is computed.

import {
  assetIncomeBeforeLoans,
  convertAmount,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  occurrencesPerYear,
  toPrimaryCurrency,
} from "../document";
import type {
  AnyAsset,
  AssetCollectionKey,
  AssetFamily,
  Budget,
  BudgetEntry,
  BudgetFrequency,
  ExpenseCategory,
  IncomeExpense,
  IncomeFrequency,
  InvestmentGoal,
  LiabilityFamily,
  Loan,
  RealEstateAsset,
  VoreviDocument,
} from "../document";
import { occurrencesInMonth } from "./calendar";
import { budgetAccountCurrency, documentIndex } from "./documentIndex";
import { activeGoalPlanner } from "./goals";
import type { BudgetGoalContribution, BudgetGoalPlanner } from "./goals";
import { assetExpenseOccurrenceKey, isLinkSet, roundBudgetCents } from "./model";

/** A stored entry with the values its link gives it, and flags for links that no longer hold. */
export type ResolvedBudgetEntry = BudgetEntry & {
  /** Loan entries: the loan's end; occurrences after it are not counted. */
  readonly endDate?: string;
  /** The linked goal, investment asset or support no longer exists. */
  readonly investmentTargetMissing?: boolean;
  /** The linked residence or income asset no longer exists or no longer qualifies. */
  readonly assetMissing?: boolean;
  /** The linked loan no longer exists. */
  readonly liabilityMissing?: boolean;
  /** Goal entries: the goal is paused or reached; the entry then has no occurrences and amount 0. */
  readonly goalPaused?: boolean;
  /** Goal entries: the goal currency, when its contribution could not be converted into the account's currency. */
  readonly currencyConversionMissing?: string;
};

/** Every entry of every budget resolved once for one document state, by budget and entry record. */
export type ResolvedBudgetEntries = ReadonlyMap<Budget, ReadonlyMap<BudgetEntry, ResolvedBudgetEntry>>;

export interface BudgetResolutionOptions {
  /** The goal planner to ask; the configured one by default. */
  readonly goalPlanner?: BudgetGoalPlanner;
}

function isResidence(asset: RealEstateAsset): boolean {
  return asset.category === "primary_residence" || asset.category === "secondary_residence";
}

// ---------------------------------------------------------------------------
// Option lists

export interface BudgetAssetOption {
  readonly id: string;
  readonly family: AssetFamily;
  readonly name: string;
  readonly currency: string;
  readonly supportId: string;
  readonly imageDataUrl?: string;
  readonly symbol?: string;
}

export interface BudgetIncomeAssetOption {
  readonly id: string;
  readonly family: AssetFamily;
  readonly name: string;
  readonly frequency: IncomeFrequency;
  /** Annual income before loan payments, primary currency. */
  readonly annualIncomeBeforeLoans: number;
  readonly imageDataUrl?: string;
  readonly symbol?: string;
}

interface AssetPresentation {
  readonly imageDataUrl?: string;
  readonly symbol?: string;
}

function presentation(family: AssetFamily, asset: Record<string, unknown>): AssetPresentation {
  const text = (value: unknown): string => (typeof value === "string" ? value : "");
  switch (family) {
    case "real_estate":
    case "precious_metals":
    case "other_assets":
      return { imageDataUrl: text(asset.imageDataUrl) };
    case "scpi":
      return { imageDataUrl: text(asset.imageDataUrl), symbol: text(asset.code) };
    case "crypto":
      return { imageDataUrl: text(asset.imageDataUrl), symbol: text(asset.symbol) || text(asset.code) };
    case "securities":
      return { symbol: text(asset.symbol) };
    default:
      return {};
  }
}

const optionFamilies: readonly (readonly [AssetFamily, AssetCollectionKey])[] = [
  ["real_estate", "realEstateAssets"],
  ["scpi", "scpiAssets"],
  ["securities", "securitiesAssets"],
  ["crypto", "cryptoAssets"],
  ["precious_metals", "preciousMetalAssets"],
  ["savings", "savingsAccountAssets"],
  ["cash_investments", "cashInvestmentAssets"],
  ["other_assets", "otherAssets"],
];

/**
 * Every asset of the document, family by family (real estate, SCPI,
 * securities, crypto, precious metals, savings accounts, cash investments,
 * other assets), each family in document order; savings accounts that carry a
 * budget are left out unless `includeBudgetedSavings`.
 */
export function budgetAssetOptions(document: VoreviDocument, includeBudgetedSavings = false): BudgetAssetOption[] {
  const budgeted = includeBudgetedSavings ? undefined : documentIndex(document).budgetByAccountId;
  const options: BudgetAssetOption[] = [];
  for (const [family, key] of optionFamilies) {
    for (const asset of (document[key] ?? []) as unknown as readonly Record<string, unknown>[]) {
      const id = asset.id as string;
      if (family === "savings" && budgeted !== undefined && budgeted.has(id)) continue;
      options.push({
        id,
        family,
        name: asset.name as string,
        currency: asset.currency as string,
        supportId: asset.supportId as string,
        ...presentation(family, asset),
      });
    }
  }
  return options;
}

type IncomeAsset = Record<string, unknown> & { readonly id: string; readonly name: string; readonly incomeFrequency: IncomeFrequency };

/** The income option of one asset, or undefined when the asset does not qualify. */
function incomeOptionFor(document: VoreviDocument, family: AssetFamily, asset: unknown): BudgetIncomeAssetOption | undefined {
  if (family === "real_estate") {
    const property = asset as RealEstateAsset;
    if (isResidence(property)) return undefined;
    if (!(property.rentalIncome > 0 || (property.incomeExpenses ?? []).some((line) => line.amount > 0))) return undefined;
    // A qualifying rental is offered even when its income before loans is 0 or negative.
  }
  const income = assetIncomeBeforeLoans(document, family, asset as AnyAsset);
  if (income === undefined) return undefined; // precious metals produce no income
  if (family !== "real_estate" && !(income > 0)) return undefined;
  const row = asset as IncomeAsset;
  return {
    id: row.id,
    family,
    name: row.name,
    frequency: row.incomeFrequency,
    annualIncomeBeforeLoans: income,
    ...presentation(family, row),
  };
}

const incomeFamilies: readonly (readonly [AssetFamily, AssetCollectionKey])[] = optionFamilies.filter(
  ([family]) => family !== "precious_metals",
);

/**
 * The assets whose income an entry can take: rental properties (not
 * residences) with a rent or a charge, then every SCPI, security, crypto,
 * savings account, cash investment and other asset with an income above 0,
 * each with its annual income before loans in the primary currency. Precious
 * metals never produce income.
 */
export function budgetIncomeAssetOptions(document: VoreviDocument): BudgetIncomeAssetOption[] {
  const options: BudgetIncomeAssetOption[] = [];
  for (const [family, key] of incomeFamilies) {
    for (const asset of document[key] ?? []) {
      const option = incomeOptionFor(document, family, asset);
      if (option !== undefined) options.push(option);
    }
  }
  return options;
}

// Options of single assets, looked up by the entries that link them; computed
// on demand so that resolving a few linked entries never values every asset.
const incomeOptionCache = new WeakMap<VoreviDocument, Map<string, BudgetIncomeAssetOption | null>>();

function familyIdKey(family: string, id: string): string {
  return `${family}\u0000${id}`;
}

function incomeOption(document: VoreviDocument, family: AssetFamily, id: string): BudgetIncomeAssetOption | undefined {
  let cache = incomeOptionCache.get(document);
  if (cache === undefined) {
    cache = new Map();
    incomeOptionCache.set(document, cache);
  }
  const key = familyIdKey(family, id);
  let option = cache.get(key);
  if (option === undefined) {
    const asset = documentIndex(document).asset(family, id);
    option = (asset === undefined ? undefined : incomeOptionFor(document, family, asset)) ?? null;
    cache.set(key, option);
  }
  return option ?? undefined;
}

function assetOption(document: VoreviDocument, family: AssetFamily, id: string): BudgetAssetOption | undefined {
  const asset = documentIndex(document).asset(family, id) as Record<string, unknown> | undefined;
  if (asset === undefined) return undefined;
  return {
    id: asset.id as string,
    family,
    name: asset.name as string,
    currency: asset.currency as string,
    supportId: asset.supportId as string,
    ...presentation(family, asset),
  };
}

/**
 * The residences a budget may still link for their charges: primary and
 * secondary residences with at least one positive expense line, minus those
 * another expense entry of the same budget already links (the entry being
 * edited, `excludedEntryId`, does not count). Other budgets may link them too.
 */
export function budgetResidenceOptions(
  document: VoreviDocument,
  budgetId: string,
  excludedEntryId?: string,
): RealEstateAsset[] {
  const budget = (document.budgets ?? []).find((item) => item.id === budgetId);
  const linked = new Set<string>();
  for (const entry of budget?.entries ?? []) {
    if (entry.id === excludedEntryId) continue;
    if (entry.kind === "expense" && entry.assetFamily === "real_estate" && isLinkSet(entry.assetId)) linked.add(entry.assetId);
  }
  return (document.realEstateAssets ?? []).filter(
    (asset) => isResidence(asset) && (asset.incomeExpenses ?? []).some((line) => line.amount > 0) && !linked.has(asset.id),
  );
}

/**
 * Default category of a loan payment: `other_expense` for personal loans;
 * for a real-estate loan `housing` when it finances a residence, else
 * `investment`.
 */
export function defaultLoanExpenseCategory(
  document: VoreviDocument,
  liabilityFamily: LiabilityFamily,
  liabilityId: string,
): ExpenseCategory {
  if (liabilityFamily === "personal_loans") return "other_expense";
  const loan = documentIndex(document).loan(liabilityFamily, liabilityId);
  const index = documentIndex(document);
  const financesResidence = (loan?.associatedAssets ?? []).some((ref) => {
    if (ref.family !== "real_estate") return false;
    const asset = index.asset("real_estate", ref.id) as RealEstateAsset | undefined;
    return asset !== undefined && isResidence(asset);
  });
  return financesResidence ? "housing" : "investment";
}

// ---------------------------------------------------------------------------
// Resolution

const loanCache = new WeakMap<VoreviDocument, Map<Loan, Loan>>();

function evaluatedLoan(document: VoreviDocument, family: LiabilityFamily, loan: Loan): Loan {
  let cache = loanCache.get(document);
  if (cache === undefined) {
    cache = new Map();
    loanCache.set(document, cache);
  }
  const known = cache.get(loan);
  if (known !== undefined) return known;
  const evaluated = family === "personal_loans" ? evaluatePersonalLoan(document, loan) : evaluateRealEstateLoan(document, loan);
  cache.set(loan, evaluated);
  return evaluated;
}

const goalContributionCache = new WeakMap<VoreviDocument, Map<BudgetGoalPlanner, Map<InvestmentGoal, BudgetGoalContribution>>>();

function goalContribution(document: VoreviDocument, goal: InvestmentGoal, planner: BudgetGoalPlanner): BudgetGoalContribution {
  let byPlanner = goalContributionCache.get(document);
  if (byPlanner === undefined) {
    byPlanner = new Map();
    goalContributionCache.set(document, byPlanner);
  }
  let byGoal = byPlanner.get(planner);
  if (byGoal === undefined) {
    byGoal = new Map();
    byPlanner.set(planner, byGoal);
  }
  let answer = byGoal.get(goal);
  if (answer === undefined) {
    answer = planner(document, goal);
    byGoal.set(goal, answer);
  }
  return answer;
}

/** Currency of the savings account whose budget holds the entry, or undefined. */
export function entryAccountCurrency(document: VoreviDocument, entry: BudgetEntry): string | undefined {
  const index = documentIndex(document);
  let budget = index.budgetByEntry.get(entry);
  if (budget === undefined) budget = (document.budgets ?? []).find((item) => item.entries.some((other) => other.id === entry.id));
  return budget === undefined ? undefined : budgetAccountCurrency(document, budget);
}

function loanFrequency(frequency: string): BudgetFrequency {
  return (frequency === "semi_annual" ? "semiannual" : frequency) as BudgetFrequency;
}

function withoutLastOccurrence(entry: BudgetEntry): BudgetEntry {
  if (entry.lastOccurrence === undefined) return entry;
  const { lastOccurrence: _dropped, ...rest } = entry;
  return rest;
}

/**
 * The effective values of an entry, by the first link that applies (goal,
 * asset invested in, support, residence or income asset, loan); a free entry
 * comes back as it is. A link whose object is gone keeps the stored values
 * and sets a flag.
 */
export function resolveBudgetEntry(
  document: VoreviDocument,
  entry: BudgetEntry,
  accountCurrency?: string,
  options: BudgetResolutionOptions = {},
): ResolvedBudgetEntry {
  const index = documentIndex(document);

  if (isLinkSet(entry.investmentGoalId)) {
    const goal = index.goalsById.get(entry.investmentGoalId);
    if (goal === undefined) return { ...entry, investmentTargetMissing: true };
    const stateless = goal.state === "paused";
    const answer = stateless ? undefined : goalContribution(document, goal, activeGoalPlanner(options.goalPlanner));
    const paused = stateless || answer?.reached === true;
    const contribution = paused || answer === undefined || !Number.isFinite(answer.monthlyContribution) ? 0 : answer.monthlyContribution;
    const targetCurrency = accountCurrency ?? entryAccountCurrency(document, entry) ?? entry.currency;
    const goalCurrency = answer?.currency ?? targetCurrency;
    const converted = convertAmount(contribution, goalCurrency, targetCurrency, document.exchangeRates);
    const resolved: ResolvedBudgetEntry = {
      ...withoutLastOccurrence(entry),
      name: goal.name,
      amount: converted.status === "available" ? roundBudgetCents(converted.value) : 0,
      currency: targetCurrency,
      frequency: "monthly",
      goalPaused: paused,
    };
    return converted.status === "unavailable" && contribution !== 0
      ? { ...resolved, currencyConversionMissing: converted.pair.from }
      : resolved;
  }

  if (isLinkSet(entry.investmentAssetId) && isLinkSet(entry.investmentAssetFamily)) {
    const option = assetOption(document, entry.investmentAssetFamily, entry.investmentAssetId);
    return option === undefined ? { ...entry, investmentTargetMissing: true } : { ...entry, name: option.name };
  }

  if (isLinkSet(entry.investmentSupportId)) {
    const support = index.supportsById.get(entry.investmentSupportId);
    return support === undefined ? { ...entry, investmentTargetMissing: true } : { ...entry, name: support.name };
  }

  if (isLinkSet(entry.assetId) && isLinkSet(entry.assetFamily)) {
    if (entry.kind === "expense" && entry.assetFamily === "real_estate") {
      const asset = index.asset("real_estate", entry.assetId) as RealEstateAsset | undefined;
      return asset !== undefined && isResidence(asset) ? { ...entry, name: asset.name } : { ...entry, assetMissing: true };
    }
    const option = incomeOption(document, entry.assetFamily, entry.assetId);
    if (option === undefined) return { ...entry, assetMissing: true };
    return {
      ...entry,
      name: option.name,
      amount: option.annualIncomeBeforeLoans / occurrencesPerYear(option.frequency),
      currency: document.primaryCurrency,
      frequency: option.frequency,
    };
  }

  if (!(isLinkSet(entry.liabilityId) && isLinkSet(entry.liabilityFamily))) return entry;

  const loan = index.loan(entry.liabilityFamily, entry.liabilityId);
  if (loan === undefined) return { ...entry, liabilityMissing: true };
  const evaluated = evaluatedLoan(document, entry.liabilityFamily, loan);
  const endDate = evaluated.estimatedEndDate || evaluated.endDate || evaluated.manualExpectedEndDate;
  const resolved: ResolvedBudgetEntry = {
    ...entry,
    name: evaluated.name,
    amount: evaluated.paymentAmount,
    currency: evaluated.currency,
    frequency: loanFrequency(evaluated.paymentFrequency),
  };
  return endDate ? { ...resolved, endDate } : resolved;
}

const resolvedCache = new WeakMap<VoreviDocument, { readonly planner: BudgetGoalPlanner; readonly entries: ResolvedBudgetEntries }>();

/**
 * Every entry of every budget resolved with its budget account's currency.
 * Computed once per document state (and planner) and shared by every caller.
 */
export function resolveAllBudgetEntries(
  document: VoreviDocument,
  options: BudgetResolutionOptions = {},
): ResolvedBudgetEntries {
  const planner = activeGoalPlanner(options.goalPlanner);
  const cached = resolvedCache.get(document);
  if (cached !== undefined && cached.planner === planner) return cached.entries;
  const result = new Map<Budget, Map<BudgetEntry, ResolvedBudgetEntry>>();
  for (const budget of document.budgets ?? []) {
    const currency = budgetAccountCurrency(document, budget);
    let entries = result.get(budget);
    if (entries === undefined) {
      entries = new Map();
      result.set(budget, entries);
    }
    for (const entry of budget.entries ?? []) {
      if (!entries.has(entry)) entries.set(entry, resolveBudgetEntry(document, entry, currency, { goalPlanner: planner }));
    }
  }
  resolvedCache.set(document, { planner, entries: result });
  return result;
}

/** The resolved form of an entry of a budget: from the map when given and present, else resolved now. */
export function resolvedEntryOf(
  document: VoreviDocument,
  budget: Budget,
  entry: BudgetEntry,
  resolvedEntries: ResolvedBudgetEntries | undefined,
  options: BudgetResolutionOptions = {},
): ResolvedBudgetEntry {
  const known = resolvedEntries?.get(budget)?.get(entry);
  if (known !== undefined) return known;
  return resolveAllBudgetEntries(document, options).get(budget)?.get(entry)
    ?? resolveBudgetEntry(document, entry, budgetAccountCurrency(document, budget), options);
}

// ---------------------------------------------------------------------------
// Real-estate entries

export interface RealEstateExpenseOccurrences {
  readonly expense: IncomeExpense;
  readonly occurrences: readonly string[];
}

export interface RealEstateEntryOccurrences {
  readonly asset: RealEstateAsset;
  /** The entry takes a residence's charges (no rent). */
  readonly residence: boolean;
  /** Dates of rent in the month. */
  readonly incomeOccurrences: readonly string[];
  /** Every expense line of the asset, in its order, with its dates in the month. */
  readonly expenses: readonly RealEstateExpenseOccurrences[];
  /** Rent less charges of the month, primary currency (an amount without a rate counts as 0). */
  readonly netAmount: number;
  readonly currency: string;
}

/**
 * The month of an entry linked to a real-estate asset: the asset's rent on
 * the entry's schedule (none for a residence) and each expense line on its own
 * schedule, within the entry's last date and without deleted occurrences.
 * Undefined when the entry is not linked to an existing real-estate asset.
 */
export function realEstateEntryOccurrences(
  document: VoreviDocument,
  entry: BudgetEntry,
  month: string,
): RealEstateEntryOccurrences | undefined {
  if (entry.assetFamily !== "real_estate" || !isLinkSet(entry.assetId)) return undefined;
  const asset = documentIndex(document).asset("real_estate", entry.assetId) as RealEstateAsset | undefined;
  if (asset === undefined) return undefined;
  const residence = entry.kind === "expense" && isResidence(asset);
  const incomeOccurrences = residence
    ? []
    : occurrencesInMonth(
        {
          frequency: asset.incomeFrequency,
          nextOccurrence: entry.nextOccurrence,
          lastOccurrence: entry.lastOccurrence,
          excludedOccurrences: entry.excludedOccurrences,
        },
        month,
      );
  const excludedKeys = entry.excludedAssetExpenseOccurrences ?? [];
  const excluded = excludedKeys.length > 0 ? new Set(excludedKeys) : undefined;
  const expenses = (asset.incomeExpenses ?? []).map((expense) => {
    const dates = occurrencesInMonth(
      {
        frequency: expense.frequency,
        nextOccurrence: expense.nextOccurrence || entry.nextOccurrence,
        lastOccurrence: entry.lastOccurrence,
      },
      month,
    );
    return {
      expense,
      occurrences: excluded === undefined ? dates : dates.filter((date) => !excluded.has(assetExpenseOccurrenceKey(expense.id, date))),
    };
  });
  let netAmount = toPrimaryCurrency(document, asset.rentalIncome * incomeOccurrences.length, asset.currency);
  for (const line of expenses) {
    netAmount -= toPrimaryCurrency(document, line.expense.amount * line.occurrences.length, line.expense.currency);
  }
  return { asset, residence, incomeOccurrences, expenses, netAmount, currency: document.primaryCurrency };
}
