// Places a net wealth within the distribution of net personal wealth of a
// country or of the world. The thresholds (US dollars at fourteen
// percentiles) and the display exchange rates are published data carried in
// two read-only data files next to this module; a value the files do not
// (yet) carry is null, and a subject whose fourteen thresholds are not all
// known answers `unavailable` with the reason `reference`.

import { findExchangeRate } from "../document";
import type { ExchangeRateMap } from "../document";
import catalogueData from "./rankingCatalogue.json";
import displayRatesData from "./rankingDisplayRates.json";
import { isRecord } from "../shared/objects";
import { rankingCountryOrder } from "./rankingCountries";

export const rankingPercentileKeys = Object.freeze([
  "P10",
  "P20",
  "P30",
  "P40",
  "P50",
  "P60",
  "P70",
  "P80",
  "P90",
  "P95",
  "P98",
  "P99",
  "P99_5",
  "P99_9",
] as const);

export type RankingPercentileKey = (typeof rankingPercentileKeys)[number];

export type RankingMethodCategory = "distributional_financial_accounts" | "income_based_imputation" | "aggregate_including_imputed_countries";

export interface RankingQuality {
  readonly status: string;
  readonly methodCategory: RankingMethodCategory;
  readonly categorySource: string | null;
  readonly categorySourceSection: string;
  readonly averageQualityRaw: string | null;
  readonly rankingsAreIndicative: boolean;
  readonly observed2024MicrodataClaim: boolean;
  readonly uncertainty: string | null;
  /** Worst status of the fourteen figures in the data file: given, verified, nearby-release or not-found. */
  readonly figureStatus?: string;
  /** True unless every figure is given or verified. */
  readonly figuresAreLowerQuality?: boolean;
}

export interface RankingOriginalPoint {
  readonly percentile: string;
  readonly sourceGroup: string;
  readonly originalAmount: number | null;
  readonly sourceDataQualityRaw: string | null;
  /** Status of this figure in the data file, the extract it was read from and the compiler's note. */
  readonly figureStatus?: string;
  readonly source?: string | null;
  readonly note?: string;
}

export interface RankingCountry {
  readonly id: string;
  readonly currency: string;
  readonly referenceYear: number;
  readonly priceBaseYear: number;
  readonly population: string;
  readonly voreviConcept: string;
  readonly exchangeRateBasis: string;
  readonly quality: RankingQuality;
  /** Dollar threshold at each percentile; null while the published value is not carried. */
  readonly percentiles: Readonly<Record<string, number | null>>;
  readonly original: {
    readonly currency: string | null;
    readonly points: readonly RankingOriginalPoint[];
  };
  readonly usdConversion: {
    readonly operation: string;
    readonly variable: string | null;
    readonly benchmarkYear: number;
    readonly localCurrencyUnitsPerUsd: number | null;
    readonly sourceRow: unknown;
    readonly purpose: string | null;
  };
  readonly provenance: {
    readonly publisher: string;
    readonly variable: string | null;
    readonly country: string | null;
    readonly sourceUrl: string | null;
    readonly sourceSha256: string | null;
    readonly sourceBytes: number | null;
    readonly retrievedAt: string | null;
    readonly metadataUrl: string | null;
    readonly metadataSha256: string | null;
    readonly populationDescription: string | null;
    readonly ageDescription: string | null;
    readonly supportingSourceUrls: readonly string[];
    readonly methodUrls: readonly string[];
    /** The project's data file the thresholds were read from. */
    readonly snapshot?: { readonly file: string; readonly sha256: string; readonly retrievedAt: string; readonly notes: string };
  };
}

export interface RankingCatalogue {
  readonly schemaVersion: 2;
  readonly catalogueId: string;
  readonly auditDate: string;
  readonly currency: "USD";
  readonly voreviReferenceYear: number;
  readonly priceBaseYear: number;
  readonly population: string;
  readonly method: string;
  readonly auditAttachment: { readonly sha256: string | null; readonly sourceBundleSha256: string | null };
  readonly countries: readonly RankingCountry[];
  readonly world: RankingCountry;
}

export interface DisplayRateSnapshot {
  readonly schemaVersion: 1;
  readonly id: string;
  readonly baseCurrency: "USD";
  readonly rateDate: string;
  readonly quoteConvention: string;
  readonly source: {
    readonly name: string;
    readonly url: string | null;
    readonly sha256: string | null;
    readonly retrievedAt: string | null;
    readonly originalBaseCurrency: string;
    readonly originalUsdPerEur: number;
  };
  readonly derivation: string;
  /** Units of each currency for one US dollar. */
  readonly rates: Readonly<Record<string, number>>;
  readonly usage: string;
  readonly rounding: string;
}

export type VoreviRankingStatus = "available" | "below_first" | "above_last" | "unavailable";
export type VoreviRankingReason = "vorevi" | "currency" | "reference";

export interface VoreviRanking {
  readonly subject: RankingCountry;
  readonly percentile: number | null;
  readonly topPercent: number | null;
  readonly boundaryPercentile: number | null;
  readonly status: VoreviRankingStatus;
  readonly reason: VoreviRankingReason | null;
}

export interface RankingOptions {
  readonly usePortfolioRate: boolean;
}

export const defaultRankingOptions: RankingOptions = Object.freeze({ usePortfolioRate: false });

export { rankingCountryOrder, rankingReferenceCountry } from "./rankingCountries";

// ---------------------------------------------------------------------------
// Reading the data files

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const key of Object.keys(value)) deepFreeze((value as Record<string, unknown>)[key]);
  }
  return value;
}

function copyWithoutPrototype(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(copyWithoutPrototype);
  if (!isRecord(value)) return value;
  const copy = Object.create(null) as Record<string, unknown>;
  for (const [key, entry] of Object.entries(value)) {
    Object.defineProperty(copy, key, { value: copyWithoutPrototype(entry), enumerable: true, writable: true, configurable: true });
  }
  return copy;
}

function checkSubject(value: unknown, where: string): void {
  if (!isRecord(value) || typeof value.id !== "string") throw new Error(`Ranking catalogue: ${where} has no id`);
  if (!isRecord(value.percentiles)) throw new Error(`Ranking catalogue: ${value.id} has no percentiles`);
  if (!isRecord(value.quality) || typeof value.quality.methodCategory !== "string") {
    throw new Error(`Ranking catalogue: ${value.id} has no method category`);
  }
  for (const [key, threshold] of Object.entries(value.percentiles)) {
    if (threshold !== null && typeof threshold !== "number") throw new Error(`Ranking catalogue: ${value.id} ${key} is not a number`);
  }
}

/** Checks the shape of a threshold catalogue and returns it as frozen data without prototypes in its maps. */
export function readRankingCatalogue(raw: unknown): RankingCatalogue {
  if (!isRecord(raw) || raw.schemaVersion !== 2 || raw.currency !== "USD") throw new Error("Ranking catalogue: unsupported schema");
  const countries = raw.countries;
  if (!Array.isArray(countries) || countries.length !== rankingCountryOrder.length) {
    throw new Error("Ranking catalogue: twenty countries are required");
  }
  countries.forEach((country, index) => {
    checkSubject(country, `country ${index}`);
    if ((country as { id: string }).id !== rankingCountryOrder[index]) throw new Error("Ranking catalogue: countries out of order");
  });
  checkSubject(raw.world, "world");
  if ((raw.world as { id: string }).id !== "WORLD") throw new Error("Ranking catalogue: the world entry must have id WORLD");
  return deepFreeze(copyWithoutPrototype(raw)) as RankingCatalogue;
}

/** Checks the shape of a display-rate snapshot and returns it as frozen data. */
export function readDisplayRateSnapshot(raw: unknown): DisplayRateSnapshot {
  if (!isRecord(raw) || raw.schemaVersion !== 1 || raw.baseCurrency !== "USD" || !isRecord(raw.rates) || typeof raw.rateDate !== "string") {
    throw new Error("Display rate snapshot: unsupported schema");
  }
  return deepFreeze(copyWithoutPrototype(raw)) as DisplayRateSnapshot;
}

/** The embedded threshold catalogue. */
export const rankingCatalogue: RankingCatalogue = readRankingCatalogue(catalogueData);

/** The embedded exchange rates for ranking display. */
export const displayRateSnapshot: DisplayRateSnapshot = readDisplayRateSnapshot(displayRatesData);

const snapshotRates = new Map<string, number>(Object.entries(displayRateSnapshot.rates));

/** The date of the display rates. */
export const rankingReferenceRateDate: string = displayRateSnapshot.rateDate;

// ---------------------------------------------------------------------------
// Operations

/** The catalogue's twenty countries in catalogue order (the world entry is not among them). */
export function voreviRankingCountries(): readonly RankingCountry[] {
  return rankingCatalogue.countries;
}

export function isIncomeBasedImputation(subject: RankingCountry): boolean {
  return subject.quality.methodCategory === "income_based_imputation";
}

function currencyCode(value: unknown): string {
  return typeof value === "string" ? value.trim().toUpperCase() : "";
}

/** True for USD and the snapshot's currencies (code trimmed, any case). */
export function isRankingDisplayCurrency(code: unknown): boolean {
  const currency = currencyCode(code);
  return currency === "USD" || snapshotRates.has(currency);
}

/** Units of a currency for one US dollar: 1 for USD, the snapshot's rate, or (on request) the portfolio's rate. */
export function rankingUsdRate(currency: unknown, exchangeRates: ExchangeRateMap | undefined, usePortfolioRate = false): number | undefined {
  const code = currencyCode(currency);
  if (code === "USD") return 1;
  if (snapshotRates.has(code)) {
    const rate = snapshotRates.get(code) as number;
    return Number.isFinite(rate) && rate > 0 ? rate : undefined;
  }
  if (!usePortfolioRate || code === "") return undefined;
  const found = findExchangeRate(exchangeRates, "USD", code)?.rate;
  return found !== undefined && Number.isFinite(found) && found > 0 ? found : undefined;
}

function ranking(
  subject: RankingCountry,
  status: VoreviRankingStatus,
  fields: Partial<Pick<VoreviRanking, "percentile" | "topPercent" | "boundaryPercentile" | "reason">> = {},
): VoreviRanking {
  return {
    subject,
    percentile: fields.percentile ?? null,
    topPercent: fields.topPercent ?? null,
    boundaryPercentile: fields.boundaryPercentile ?? null,
    status,
    reason: fields.reason ?? null,
  };
}

function percentileOfKey(key: string): number {
  return key.startsWith("P") ? Number(key.slice(1).replace("_", ".")) : Number.NaN;
}

/** Places a wealth between two thresholds of a subject by linear interpolation. */
export function placeVoreviInDistribution(
  wealth: number | null,
  currency: unknown,
  exchangeRates: ExchangeRateMap | undefined,
  subject: RankingCountry,
  options: RankingOptions = defaultRankingOptions,
): VoreviRanking {
  if (typeof wealth !== "number" || !Number.isFinite(wealth)) return ranking(subject, "unavailable", { reason: "vorevi" });
  const rate = rankingUsdRate(currency, exchangeRates, options.usePortfolioRate === true);
  if (rate === undefined) return ranking(subject, "unavailable", { reason: "currency" });

  const thresholds = Object.entries(subject.percentiles ?? {})
    .map(([key, dollars]) => ({
      percentile: percentileOfKey(key),
      value: typeof dollars === "number" ? dollars * rate : Number.NaN,
    }))
    .sort((a, b) => a.percentile - b.percentile);
  const usable =
    thresholds.length === rankingPercentileKeys.length &&
    thresholds.every(
      (threshold, index) =>
        Number.isFinite(threshold.percentile) &&
        Number.isFinite(threshold.value) &&
        (index === 0 || threshold.value >= thresholds[index - 1].value),
    );
  if (!usable) return ranking(subject, "unavailable", { reason: "reference" });

  const first = thresholds[0];
  const last = thresholds[thresholds.length - 1];
  if (wealth < first.value) return ranking(subject, "below_first", { boundaryPercentile: 10 });
  if (wealth > last.value) return ranking(subject, "above_last", { boundaryPercentile: 99.9 });
  const upperIndex = thresholds.findIndex((threshold) => threshold.value >= wealth);
  const upper = thresholds[upperIndex];
  const lower = thresholds[Math.max(0, upperIndex - 1)];
  const percentile =
    upper.value === lower.value
      ? upper.percentile
      : lower.percentile + ((wealth - lower.value) / (upper.value - lower.value)) * (upper.percentile - lower.percentile);
  return ranking(subject, "available", { percentile, topPercent: 100 - percentile });
}

/** The ranking against the catalogue country of that code; the world entry with reason `reference` when none has it. */
export function nationalVoreviRanking(
  wealth: number | null,
  currency: unknown,
  exchangeRates: ExchangeRateMap | undefined,
  countryCode: unknown,
  options: RankingOptions = defaultRankingOptions,
): VoreviRanking {
  const code = typeof countryCode === "string" ? countryCode.toUpperCase() : "";
  const subject = rankingCatalogue.countries.find((country) => country.id === code);
  if (subject === undefined) return ranking(rankingCatalogue.world, "unavailable", { reason: "reference" });
  return placeVoreviInDistribution(wealth, currency, exchangeRates, subject, options);
}

export function worldVoreviRanking(
  wealth: number | null,
  currency: unknown,
  exchangeRates: ExchangeRateMap | undefined,
  options: RankingOptions = defaultRankingOptions,
): VoreviRanking {
  return placeVoreviInDistribution(wealth, currency, exchangeRates, rankingCatalogue.world, options);
}

/** The rankings against the twenty countries that are not unavailable, by percentile (or boundary) ascending. */
export function internationalVoreviRankings(
  wealth: number | null,
  currency: unknown,
  exchangeRates: ExchangeRateMap | undefined,
  options: RankingOptions = defaultRankingOptions,
): VoreviRanking[] {
  const sortKey = (entry: VoreviRanking): number => entry.percentile ?? entry.boundaryPercentile ?? 0;
  return rankingCatalogue.countries
    .map((country) => placeVoreviInDistribution(wealth, currency, exchangeRates, country, options))
    .filter((entry) => entry.status !== "unavailable")
    .sort((a, b) => sortKey(a) - sortKey(b));
}
