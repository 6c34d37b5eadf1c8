// Repair rules of the stored investment goals, with the migration of the
// older goal forms (a single `supportId`, one expected annual return for
// both the income yield and the valuation growth, `passiveIncomeYieldMode`).

import { assetFamilies } from "./constants";
import { hasIsoDateShape } from "./dates";
import { isRecord, newId, nowIso, oneOf } from "./internal";
import { normalizeCurrencyCode } from "./money";
import { countryCodeRule, currencyRule, numberRule, textRule } from "./normalizeRecords";
import type { AssetRef, InvestmentGoal, InvestmentGoalScopeType, InvestmentGoalType } from "./types";

type Stored = Readonly<Record<string, unknown>>;

function isNonEmptyText(value: unknown): value is string {
  return typeof value === "string" && value !== "";
}

function finiteOr(value: unknown, fallback: number): number {
  return typeof value === "number" && Number.isFinite(value) ? value : fallback;
}

function scopeTypeRule(value: unknown): InvestmentGoalScopeType {
  if (value === "support" || value === "supports") return "supports";
  if (value === "asset" || value === "assets") return "assets";
  if (value === "country" || value === "currency") return value;
  return "family";
}

function supportIdsRule(stored: Stored): string[] {
  if (stored.scopeType === "support" && isNonEmptyText(stored.supportId)) return [stored.supportId];
  if (Array.isArray(stored.supportIds)) return [...new Set(stored.supportIds.filter(isNonEmptyText))];
  if (isNonEmptyText(stored.supportId)) return [stored.supportId];
  return [];
}

function assetRefsRule(value: unknown): AssetRef[] {
  if (!Array.isArray(value)) return [];
  const refs: AssetRef[] = [];
  for (const entry of value) {
    if (isRecord(entry) && oneOf(assetFamilies, entry.family) && isNonEmptyText(entry.id)) refs.push({ family: entry.family, id: entry.id });
  }
  return refs;
}

function normalizeGoal(stored: Stored, primaryCurrency: string, now: string): InvestmentGoal {
  const type: InvestmentGoalType = stored.type === "allocation" || stored.type === "passive_income" ? stored.type : "value";
  const passiveIncome = type === "passive_income";
  const legacyReturn = finiteOr(stored.expectedAnnualReturnPercent, 0);
  const goal: Record<string, unknown> = {
    id: isNonEmptyText(stored.id) ? stored.id : newId(),
    name: textRule(stored.name),
    type,
    scopeType: scopeTypeRule(stored.scopeType),
  };
  if (oneOf(assetFamilies, stored.family)) goal.family = stored.family;
  goal.supportIds = supportIdsRule(stored);
  if (isNonEmptyText(stored.countryCode)) goal.countryCode = countryCodeRule(stored.countryCode);
  if (isNonEmptyText(stored.scopeCurrency)) goal.scopeCurrency = normalizeCurrencyCode(stored.scopeCurrency);
  goal.assetRefs = assetRefsRule(stored.assetRefs);
  goal.targetValue = Math.max(0, numberRule(stored.targetValue));
  goal.targetCurrency = currencyRule(stored.targetCurrency, primaryCurrency);
  goal.targetAllocationPercent = Math.min(100, Math.max(0, numberRule(stored.targetAllocationPercent)));
  goal.targetMonthlyIncome = finiteOr(stored.targetMonthlyIncome, 0);
  goal.targetDate = hasIsoDateShape(stored.targetDate) ? stored.targetDate : "";
  goal.contributionMode =
    stored.contributionMode === "fixed" || stored.contributionMode === "target_date"
      ? stored.contributionMode
      : isNonEmptyText(stored.targetDate)
        ? "target_date"
        : "fixed";
  goal.plannedMonthlyInvestment = Math.max(0, numberRule(stored.plannedMonthlyInvestment));
  goal.incomeYieldMode = stored.incomeYieldMode === "custom" || stored.passiveIncomeYieldMode === "custom" ? "custom" : "scope";
  goal.customAnnualIncomeYieldPercent = finiteOr(stored.customAnnualIncomeYieldPercent, passiveIncome ? legacyReturn : 0);
  goal.excludeLiabilities = stored.excludeLiabilities === true;
  goal.includeAnnualValuation = typeof stored.includeAnnualValuation === "boolean" ? stored.includeAnnualValuation : !passiveIncome;
  goal.annualValuationPercent = finiteOr(stored.annualValuationPercent, passiveIncome ? 0 : legacyReturn);
  goal.reinvestIncome = stored.reinvestIncome === true;
  goal.state = stored.state === "paused" ? "paused" : "active";
  goal.createdAt = typeof stored.createdAt === "string" ? stored.createdAt : now;
  return goal as unknown as InvestmentGoal;
}

/**
 * The investment goals of a stored document: elements that are not records
 * are dropped, every other one gives a goal (ids are not made unique).
 */
export function normalizeInvestmentGoals(value: unknown, primaryCurrency: string): InvestmentGoal[] {
  if (!Array.isArray(value)) return [];
  const now = nowIso();
  const currency = normalizeCurrencyCode(primaryCurrency);
  return value.filter(isRecord).map((stored) => normalizeGoal(stored, currency, now));
}
