// What the goal views show of a goal and its projection: type and scope
// labels, the problem sentence, the current and target figures and the
// formats of the goals page (money without decimals in the primary currency,
// "••••" while values are hidden, percentages with at most one decimal, dates
// in the medium style read in UTC, "—" without a date).

import { goalCurrency, goalCurrentMetricInGoalCurrency, goalScopeAssetRows, goalStatusLabelKeys, type GoalProjection } from "../../analysis/goals";
import { countryDisplayName } from "../../document/countries";
import type { AssetFamily, InvestmentGoal, InvestmentGoalType, VoreviDocument } from "../../document/types";
import { uiText } from "../../dialogs/texts";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { familyKeyStems } from "../portfolio/familyArtwork";
import { numberFormat } from "../portfolio/valueFormatter";

export const obfuscatedValue = "••••";

export const goalTypeLabelKeys: Readonly<Record<InvestmentGoalType, string>> = Object.freeze({
  value: "investmentGoals.typeValue",
  allocation: "investmentGoals.typeAllocation",
  passive_income: "investmentGoals.typePassiveIncome",
});

export const goalTypes: readonly InvestmentGoalType[] = ["value", "allocation", "passive_income"];

export function goalTypeLabel(locale: Locale, type: InvestmentGoalType): string {
  return uiText(locale, goalTypeLabelKeys[type] ?? goalTypeLabelKeys.value);
}

export function goalStatusLabel(locale: Locale, status: GoalProjection["status"]): string {
  return uiText(locale, goalStatusLabelKeys[status]);
}

export function familyLabel(locale: Locale, family: string): string {
  const stem = familyKeyStems[family as AssetFamily];
  return stem === undefined ? family : uiText(locale, `${stem}.title`);
}

/** Up to two names joined by ", "; longer lists as the first two, then " +N". */
export function joinScopeNames(names: readonly string[]): string {
  if (names.length <= 2) return names.join(", ");
  return `${names.slice(0, 2).join(", ")} +${names.length - 2}`;
}

/** The scope as the goal views show it (`goalScopeDisplayLabel`). */
export function goalScopeDisplayLabel(document: VoreviDocument, goal: InvestmentGoal, locale: Locale): string {
  switch (goal.scopeType) {
    case "family":
      return goal.family ? familyLabel(locale, goal.family) : "—";
    case "supports": {
      const supports = new Map(document.supports.map((support) => [support.id, support.name] as const));
      return joinScopeNames((goal.supportIds ?? []).filter((id) => supports.has(id)).map((id) => supports.get(id) as string));
    }
    case "assets": {
      const rows = new Map(goalScopeAssetRows(document).map((row) => [`${row.family}:${row.id}`, row.name] as const));
      return joinScopeNames((goal.assetRefs ?? []).map((ref) => rows.get(`${ref.family}:${ref.id}`)).filter((name): name is string => name !== undefined));
    }
    case "country":
      return goal.countryCode ? countryDisplayName(goal.countryCode, locale) || goal.countryCode : "—";
    case "currency":
      return goal.scopeCurrency ? goal.scopeCurrency : "—";
    default:
      return "—";
  }
}

/** The problem sentence of a projection (`goalProblemText`), or undefined. */
export function goalProblemKey(projection: GoalProjection): string | undefined {
  if (projection.issues.includes("scope_income_yield_unavailable")) return "investmentGoals.scopeYieldProblem";
  if (projection.issues.includes("invalid_custom_income_yield")) return "investmentGoals.customYieldProblem";
  if (projection.trajectoryIssue === "non_positive_income_yield") return "investmentGoals.nonPositiveYieldProblem";
  if (projection.issues.length > 0) return "investmentGoals.unavailableHelp";
  return undefined;
}

export function goalProblemText(locale: Locale, projection: GoalProjection): string | undefined {
  const key = goalProblemKey(projection);
  return key === undefined ? undefined : uiText(locale, key);
}

/** Whether the problem concerns the income yield (the assumptions can correct it). */
export function isYieldProblem(projection: GoalProjection): boolean {
  return (
    projection.issues.includes("scope_income_yield_unavailable") ||
    projection.issues.includes("invalid_custom_income_yield") ||
    projection.trajectoryIssue === "non_positive_income_yield"
  );
}

export function currentFigureLabelKey(type: InvestmentGoalType): string {
  return type === "allocation" ? "investmentGoals.currentAllocation" : type === "passive_income" ? "investmentGoals.currentPassiveIncome" : "sectionCard.currentValue";
}

export interface GoalFormats {
  readonly locale: Locale;
  readonly masked: boolean;
  /** Money, no decimals, in the primary currency or the one named. */
  readonly money: (value: number | null | undefined, currency?: string) => string;
  /** Money with at most two decimals. */
  readonly moneyTwo: (value: number | null | undefined, currency?: string) => string;
  /** At most `decimals` decimals and " %". */
  readonly percent: (value: number | null | undefined, decimals?: number) => string;
  /** "YYYY-MM-DD" in the medium style read in UTC; "—" without a date. */
  readonly date: (value: string | null | undefined) => string;
  readonly unavailable: string;
}

export function goalFormats(locale: Locale, primaryCurrency: string, masked: boolean): GoalFormats {
  const tag = toBcp47Locale(locale);
  const unavailable = uiText(locale, "investmentGoals.statusUnavailable");
  const moneyWith = (digits: number) => (value: number | null | undefined, currency = primaryCurrency) => {
    if (value === null || value === undefined || !Number.isFinite(value)) return unavailable;
    if (masked) return obfuscatedValue;
    try {
      return numberFormat(tag, { style: "currency", currency, minimumFractionDigits: 0, maximumFractionDigits: digits }).format(value);
    } catch {
      return `${numberFormat(tag, { maximumFractionDigits: digits }).format(value)} ${currency}`;
    }
  };
  return {
    locale,
    masked,
    money: moneyWith(0),
    moneyTwo: moneyWith(2),
    percent: (value, decimals = 1) =>
      value === null || value === undefined || !Number.isFinite(value) ? unavailable : `${numberFormat(tag, { maximumFractionDigits: decimals }).format(value)} %`,
    date: (value) => {
      if (!value || !/^\d{4}-\d{2}-\d{2}$/.test(value)) return "—";
      const [year, month, day] = value.split("-").map(Number) as [number, number, number];
      return new Intl.DateTimeFormat(tag, { dateStyle: "medium", timeZone: "UTC" }).format(new Date(Date.UTC(year, month - 1, day)));
    },
    unavailable,
  };
}

/** A goal metric (current or target) in the primary currency, or a percentage for allocation goals. */
export function metricText(formats: GoalFormats, type: InvestmentGoalType, value: number): string {
  return type === "allocation" ? formats.percent(value) : formats.money(value);
}

/** The current figure of the dialog's projection card: in the goal currency, two decimals, "/month" for income. */
export function currentFigureInGoalCurrency(document: VoreviDocument, goal: InvestmentGoal, projection: GoalProjection, formats: GoalFormats): string {
  if (goal.type === "allocation") return formats.percent(projection.currentMetric);
  const value = goalCurrentMetricInGoalCurrency(document, goal, projection);
  if (value === null) return formats.unavailable;
  const text = formats.moneyTwo(value, goalCurrency(document, goal));
  return goal.type === "passive_income" && !formats.masked ? `${text}/${uiText(formats.locale, "investmentGoals.monthShort")}` : text;
}
