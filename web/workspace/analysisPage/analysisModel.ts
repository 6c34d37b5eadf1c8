// What the analysis page words and draws from the figures: the rankings'
// conversion note and topline, the gauge label split, the radar geometry and
// the average remaining term.

import { isRankingDisplayCurrency, rankingReferenceRateDate, rankingUsdRate, type VoreviRanking } from "../../analysis/ranking";
import type { ExchangeRateMap } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { fillPlaceholders } from "../../i18n/messages";
import { uiText } from "../../dialogs/texts";
import { rankingTexts } from "./rankingTexts";

export type ConversionNoteKind = "identity" | "unsupported" | "fx" | "portfolioRate";

export interface ConversionNote {
  readonly kind: ConversionNoteKind;
  readonly text: string;
}

/** A percentage with at most one decimal, in the locale. */
export function percentText(value: number, locale: Locale): string {
  return new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 1 }).format(value);
}

/** The note on how the rankings convert the primary currency into US dollars. */
export function rankingConversionNote(currency: string, rates: ExchangeRateMap | undefined, usePortfolioRate: boolean, locale: Locale): ConversionNote {
  const texts = rankingTexts[locale];
  const code = String(currency ?? "").trim().toUpperCase();
  if (code === "USD") return { kind: "identity", text: texts.identity };
  const rate = rankingUsdRate(code, rates, usePortfolioRate);
  if (rate === undefined) return { kind: "unsupported", text: fillPlaceholders(texts.unsupported, { currency: code }) };
  const tag = toBcp47Locale(locale);
  const rateText = new Intl.NumberFormat(tag, { maximumSignificantDigits: 8 }).format(rate);
  if (isRankingDisplayCurrency(code)) {
    const date = new Intl.DateTimeFormat(tag, { timeZone: "UTC" }).format(new Date(`${rankingReferenceRateDate}T12:00:00Z`));
    return { kind: "fx", text: fillPlaceholders(texts.fx, { date, rate: rateText, currency: code }) };
  }
  return { kind: "portfolioRate", text: fillPlaceholders(texts.portfolioRate, { rate: rateText, currency: code }) };
}

/** The first line of a ranking card: unavailable, masked, below or above the published points, or the top share. */
export function rankingTopline(ranking: VoreviRanking, obfuscated: boolean, locale: Locale, mask: string): string {
  if (ranking.status === "unavailable") return uiText(locale, "analysis.unavailable");
  if (obfuscated) return mask;
  const texts = rankingTexts[locale];
  if (ranking.status === "below_first") return fillPlaceholders(texts.below, { percent: percentText(ranking.boundaryPercentile ?? 10, locale) });
  if (ranking.status === "above_last") return fillPlaceholders(texts.above, { percent: percentText(ranking.boundaryPercentile ?? 99.9, locale) });
  return uiText(locale, "analysis.top", { percent: percentText(ranking.topPercent ?? 0, locale) });
}

/** The width of a ranking's bar in per cent: its percentile, else its boundary, else 0. */
export function rankingBarPercent(ranking: VoreviRanking): number {
  return ranking.percentile ?? ranking.boundaryPercentile ?? 0;
}

/**
 * A gauge label longer than 16 characters with a blank is written on two
 * lines, split between the words where the two lines' lengths are closest
 * (the first such split on ties).
 */
export function splitGaugeLabel(label: string): readonly string[] {
  if (label.length <= 16 || !label.includes(" ")) return [label];
  let best: [string, string] | undefined;
  let bestGap = Number.POSITIVE_INFINITY;
  for (let index = label.indexOf(" "); index >= 0; index = label.indexOf(" ", index + 1)) {
    const first = label.slice(0, index);
    const second = label.slice(index + 1);
    const gap = Math.abs(first.length - second.length);
    if (gap < bestGap) {
      bestGap = gap;
      best = [first, second];
    }
  }
  return best ?? [label];
}

export const radarCentre = 120;
export const radarRadius = 72;

/** The point of axis `index` (of five, the first straight up, turning clockwise) at value v (0..100). */
export function radarPoint(index: number, value: number, count = 5): { readonly x: number; readonly y: number } {
  const angle = -Math.PI / 2 + (index * 2 * Math.PI) / count;
  const distance = (radarRadius * Math.max(0, Math.min(100, value))) / 100;
  return { x: radarCentre + distance * Math.cos(angle), y: radarCentre + distance * Math.sin(angle) };
}

/** "{value} years" (months / 12 without decimals) from 24 months on, else "{value} months"; "Unavailable" for none. */
export function averageTermText(months: number | null, locale: Locale): string {
  if (months === null || !Number.isFinite(months)) return uiText(locale, "analysis.debtUnavailable");
  const format = new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 0 });
  if (months >= 24) return uiText(locale, "analysis.debtYears", { value: format.format(months / 12) });
  return uiText(locale, "analysis.debtMonths", { value: format.format(months) });
}
