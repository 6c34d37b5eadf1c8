// Currency codes, currency pairs, exchange-rate lookup, conversion and
// rounding to cents. Pure functions over plain values.

import { isRecord, ownValue } from "./internal";
import type {
  CurrencyConversion,
  CurrencyPair,
  ExchangeRateMap,
  RateLookup,
  VoreviDocument,
} from "./types";

const threeLetters = /^[A-Za-z]{3}$/;

/** Three letters (either case) become upper case; anything else becomes "USD". */
export function normalizeCurrencyCode(value: unknown): string {
  return typeof value === "string" && threeLetters.test(value) ? value.toUpperCase() : "USD";
}

function pairCode(value: unknown): string {
  return typeof value === "string" ? value.trim().toUpperCase() : "";
}

/** Both codes trimmed and upper-cased; no letter test. */
export function normalizeCurrencyPair(from: unknown, to: unknown): CurrencyPair {
  return { from: pairCode(from), to: pairCode(to) };
}

/** Directional key of a pair: EUR_USD. */
export function currencyPairKey(from: unknown, to: unknown): string {
  return `${pairCode(from)}_${pairCode(to)}`;
}

function updatedMoment(record: unknown): number {
  const stamp = isRecord(record) && typeof record.updatedAt === "string" ? Date.parse(record.updatedAt) : Number.NaN;
  return Number.isFinite(stamp) ? stamp : Number.NEGATIVE_INFINITY;
}

/**
 * Of two records of one rate pair (or metal price) found under two keys of
 * their map, `earlier` first in stored order, whether `later` is the one to
 * keep: the more recently updated record wins (a time stamp that does not
 * read as a date counts as the oldest); at the same moment the record under
 * the pair's own key wins (it is the one valuation reads), else the later one.
 */
export function prefersLaterDuplicate(
  earlier: { readonly key: string; readonly record: unknown },
  later: { readonly key: string; readonly record: unknown },
  ownKey: string,
): boolean {
  const earlierMoment = updatedMoment(earlier.record);
  const laterMoment = updatedMoment(later.record);
  if (earlierMoment !== laterMoment) return laterMoment > earlierMoment;
  return earlier.key !== ownKey;
}

function usableRate(rates: ExchangeRateMap | undefined, key: string): number | undefined {
  const entry = ownValue(rates, key);
  if (!isRecord(entry)) return undefined;
  const rate = entry.rate;
  return typeof rate === "number" && Number.isFinite(rate) && rate > 0 ? rate : undefined;
}

/**
 * True when the codes are equal or an entry exists under the direct or the
 * reverse key, whatever its rate (a rate the user set to 0 counts as present).
 */
export function hasExchangeRate(rates: ExchangeRateMap | undefined, from: unknown, to: unknown): boolean {
  const pair = normalizeCurrencyPair(from, to);
  if (pair.from === pair.to) return true;
  return (
    ownValue(rates, `${pair.from}_${pair.to}`) !== undefined || ownValue(rates, `${pair.to}_${pair.from}`) !== undefined
  );
}

/** Identity, then the direct rate, then the inverse of the reverse rate; only finite rates above 0 count. */
export function findExchangeRate(rates: ExchangeRateMap | undefined, from: unknown, to: unknown): RateLookup | undefined {
  const pair = normalizeCurrencyPair(from, to);
  if (pair.from === pair.to) return { rate: 1, direction: "identity" };
  const direct = usableRate(rates, `${pair.from}_${pair.to}`);
  if (direct !== undefined) return { rate: direct, direction: "direct" };
  const reverse = usableRate(rates, `${pair.to}_${pair.from}`);
  if (reverse !== undefined) return { rate: 1 / reverse, direction: "reverse" };
  return undefined;
}

/** Converts an amount; the amount itself is not inspected (a non-finite amount gives a non-finite value). */
export function convertAmount(amount: number, from: unknown, to: unknown, rates: ExchangeRateMap | undefined): CurrencyConversion {
  const pair = normalizeCurrencyPair(from, to);
  const lookup = findExchangeRate(rates, pair.from, pair.to);
  if (lookup === undefined) return { status: "unavailable", value: null, rate: null, pair };
  return { status: "available", value: amount * lookup.rate, rate: lookup.rate, pair, direction: lookup.direction };
}

export function convertDocumentAmount(
  document: Pick<VoreviDocument, "exchangeRates">,
  amount: number,
  from: unknown,
  to: unknown,
): CurrencyConversion {
  return convertAmount(amount, from, to, document.exchangeRates);
}

// ---------------------------------------------------------------------------
// Rounding

const scratch = new DataView(new ArrayBuffer(8));

/** Splits a positive finite double into an exact integer mantissa and a power of two. */
function decompose(x: number): { mantissa: bigint; exponent: number } {
  scratch.setFloat64(0, x);
  const high = scratch.getUint32(0);
  const low = scratch.getUint32(4);
  const exponentBits = (high >>> 20) & 0x7ff;
  const fraction = (BigInt(high & 0xfffff) << 32n) | BigInt(low);
  if (exponentBits === 0) return { mantissa: fraction, exponent: -1074 };
  return { mantissa: fraction | (1n << 52n), exponent: exponentBits - 1075 };
}

/** Exact rounding of a positive double to hundredths, half away from zero. */
function roundPositiveExactly(x: number): number {
  const { mantissa, exponent } = decompose(x);
  if (exponent >= 0) return x; // an integer already
  const scaled = mantissa * 100n;
  const denominator = 1n << BigInt(-exponent);
  let cents = scaled / denominator;
  const remainder = scaled - cents * denominator;
  if (remainder * 2n >= denominator) cents += 1n;
  if (cents <= 1n << 53n) return Number(cents) / 100;
  const whole = cents / 100n;
  return Number(whole) + Number(cents - whole * 100n) / 100;
}

/**
 * Rounds to two decimals on the exact double-precision value of x, an exact
 * half going away from zero: 0.125 gives 0.13 while 1.005 (stored slightly
 * below) gives 1.00. A non-finite x counts as 0.
 */
export function roundToCents(x: number): number {
  if (!Number.isFinite(x) || x === 0) return 0;
  const magnitude = Math.abs(x);
  const scaled = magnitude * 100;
  if (scaled < 2 ** 52) {
    const fraction = scaled - Math.floor(scaled);
    // The product is off by at most half an ulp of `scaled`: well away from a
    // half it decides correctly; close to one, decide on the exact value.
    if (Math.abs(fraction - 0.5) > scaled * 2 ** -50 + 1e-9) {
      const result = Math.round(scaled) / 100;
      return x < 0 && result !== 0 ? -result : result;
    }
  }
  const result = roundPositiveExactly(magnitude);
  return x < 0 && result !== 0 ? -result : result;
}

// ---------------------------------------------------------------------------
// Currency pairs a document needs

function comparePairKeys(a: string, b: string): number {
  return a.localeCompare(b);
}

/**
 * The pairs that `rates` cannot convert, each unordered pair once (in the
 * direction first met), sorted by their direct key. Empty codes and identical
 * codes are skipped.
 */
export function uniqueMissingPairs(rates: ExchangeRateMap | undefined, pairs: readonly CurrencyPair[]): CurrencyPair[] {
  const kept = new Map<string, CurrencyPair>();
  for (const raw of pairs) {
    const pair = normalizeCurrencyPair(raw.from, raw.to);
    if (pair.from === "" || pair.to === "" || pair.from === pair.to) continue;
    if (findExchangeRate(rates, pair.from, pair.to) !== undefined) continue;
    const direct = `${pair.from}_${pair.to}`;
    const reverse = `${pair.to}_${pair.from}`;
    const canonical = comparePairKeys(direct, reverse) <= 0 ? direct : reverse;
    if (!kept.has(canonical)) kept.set(canonical, pair);
  }
  return [...kept.values()].sort((a, b) => comparePairKeys(`${a.from}_${a.to}`, `${b.from}_${b.to}`));
}

type PairDocument = Pick<
  VoreviDocument,
  | "primaryCurrency"
  | "realEstateAssets"
  | "scpiAssets"
  | "securitiesAssets"
  | "cryptoAssets"
  | "savingsAccountAssets"
  | "cashInvestmentAssets"
  | "otherAssets"
  | "realEstateLoanLiabilities"
  | "personalLoanLiabilities"
> &
  Partial<Pick<VoreviDocument, "supports" | "budgets" | "investmentGoals">>;

function pairCollector(): { pairs: CurrencyPair[]; add: (from: unknown, to: unknown) => void } {
  const pairs: CurrencyPair[] = [];
  const add = (from: unknown, to: unknown): void => {
    const a = typeof from === "string" ? from.trim() : "";
    const b = typeof to === "string" ? to.trim() : "";
    if (a === "" || b === "" || a.toUpperCase() === b.toUpperCase()) return;
    pairs.push({ from: a, to: b });
  };
  return { pairs, add };
}

type CurrencyValuedDocument = Pick<
  VoreviDocument,
  "realEstateAssets" | "scpiAssets" | "securitiesAssets" | "cryptoAssets" | "savingsAccountAssets" | "cashInvestmentAssets" | "otherAssets"
>;

/**
 * The asset collections valued by converting their own currency: every family
 * but precious metals, which are valued with metal prices in the primary currency.
 */
export function currencyValuedAssetCollections(document: CurrencyValuedDocument): readonly (readonly { readonly currency: string }[] | undefined)[] {
  return [
    document.realEstateAssets,
    document.scpiAssets,
    document.securitiesAssets,
    document.cryptoAssets,
    document.savingsAccountAssets,
    document.cashInvestmentAssets,
    document.otherAssets,
  ];
}

function collectValuationPairs(document: PairDocument, add: (from: unknown, to: unknown) => void): void {
  const primary = document.primaryCurrency;
  for (const collection of currencyValuedAssetCollections(document)) for (const asset of collection ?? []) add(asset.currency, primary);
  for (const loan of document.realEstateLoanLiabilities ?? []) add(loan.currency, primary);
  for (const loan of document.personalLoanLiabilities ?? []) add(loan.currency, primary);
  for (const asset of document.realEstateAssets ?? []) for (const row of asset.incomeExpenses ?? []) add(row.currency, primary);
  for (const asset of document.scpiAssets ?? []) for (const row of asset.incomeExpenses ?? []) add(row.currency, primary);
}

// Documents are immutable values, and the workspace asks for their pairs on
// every render (the automatic acquisition, the checks): each document's pairs
// are worked out once. The answers are copies, which callers may change.
const requiredPairsCache = new WeakMap<object, readonly CurrencyPair[]>();
const valuationPairsCache = new WeakMap<object, readonly CurrencyPair[]>();

function cachedPairs(cache: WeakMap<object, readonly CurrencyPair[]>, document: PairDocument, collect: () => CurrencyPair[]): CurrencyPair[] {
  let pairs = cache.get(document);
  if (pairs === undefined) {
    pairs = collect();
    cache.set(document, pairs);
  }
  return pairs.map((pair) => ({ ...pair }));
}

/** Every pair that some figure of the document needs, one per unordered pair, sorted. */
export function requiredCurrencyPairs(document: PairDocument): CurrencyPair[] {
  return cachedPairs(requiredPairsCache, document, () => collectRequiredPairs(document));
}

function collectRequiredPairs(document: PairDocument): CurrencyPair[] {
  const { pairs, add } = pairCollector();
  const primary = document.primaryCurrency;
  collectValuationPairs(document, add);

  const accountAssets = [...(document.savingsAccountAssets ?? []), ...(document.cashInvestmentAssets ?? [])];
  for (const support of document.supports ?? []) {
    for (const asset of accountAssets) if (asset.supportId === support.id) add(asset.currency, support.currency);
  }

  const savingsById = new Map((document.savingsAccountAssets ?? []).map((asset) => [asset.id, asset] as const));
  const goalsById = new Map((document.investmentGoals ?? []).map((goal) => [goal.id, goal] as const));
  for (const budget of document.budgets ?? []) {
    const accountCurrency = savingsById.get(budget.accountId)?.currency ?? primary;
    for (const entry of budget.entries ?? []) {
      add(entry.currency, accountCurrency);
      add(entry.currency, primary);
      if (typeof entry.investmentGoalId === "string") {
        const goal = goalsById.get(entry.investmentGoalId);
        if (goal !== undefined) add(goal.type === "allocation" ? primary : goal.targetCurrency, accountCurrency);
      }
    }
    for (const transfer of budget.incomingTransfers ?? []) {
      const source = savingsById.get(transfer.sourceAccountId);
      if (source !== undefined) add(source.currency, accountCurrency);
    }
  }

  for (const goal of document.investmentGoals ?? []) {
    if (goal.type !== "allocation") add(goal.targetCurrency, primary);
  }
  return uniqueMissingPairs(undefined, pairs);
}

/** The pairs that valuation alone needs (assets, loans and income charges into the primary currency). */
export function valuationCurrencyPairs(document: PairDocument): CurrencyPair[] {
  return cachedPairs(valuationPairsCache, document, () => {
    const { pairs, add } = pairCollector();
    collectValuationPairs(document, add);
    return uniqueMissingPairs(undefined, pairs);
  });
}

/** Required pairs with no entry in either direction (a stored rate of 0 is not asked for again). */
export function missingCurrencyPairs(document: PairDocument & Pick<VoreviDocument, "exchangeRates">): CurrencyPair[] {
  return requiredCurrencyPairs(document).filter((pair) => !hasExchangeRate(document.exchangeRates, pair.from, pair.to));
}

/** Key of a metal price: metal and currency upper-cased, joined by an underscore (GOLD_EUR). */
export function metalPriceKey(metal: unknown, currency: unknown): string {
  return `${String(metal ?? "").toUpperCase()}_${String(currency ?? "").toUpperCase()}`;
}
