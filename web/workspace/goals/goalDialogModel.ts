// The goal dialog's rules, apart from its markup: which scope types and goal
// types are offered, the option lists of the asset and support pickers, the
// scope changes and the checks before saving.

import { goalScopeCurrency } from "../../analysis/goals";
import { budgetAssetOptions } from "../../budget/links";
import type { AssetFamily, InvestmentGoal, InvestmentGoalScopeType, VoreviDocument } from "../../document/types";
import { artworks } from "../../dialogs/icons/artworks";
import type { PickerOption } from "../../dialogs/PickerOptionContent";
import { uiText } from "../../dialogs/texts";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { familyArtwork } from "../portfolio/familyArtwork";
import { familyLabel } from "./goalPresentation";

export type GoalSectionId = "scope" | "objective" | "assumptions";

export const scopeTypeOrder: readonly InvestmentGoalScopeType[] = ["assets", "supports", "currency", "country", "family"];

export const assetFamilyOrder: readonly AssetFamily[] = ["real_estate", "scpi", "securities", "crypto", "precious_metals", "savings", "cash_investments", "other_assets"];


/** Sorting by name in the locale's order, ignoring case and accents. */
function byName(locale: Locale) {
  const collator = new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
  return (a: { readonly name: string }, b: { readonly name: string }) => collator.compare(a.name, b.name);
}

export interface GoalPickerOption extends PickerOption {
  readonly family?: AssetFamily;
  readonly refId?: string;
}

/** The assets a goal may select (savings accounts with a budget included): id "family:assetId". */
export function goalAssetOptions(document: VoreviDocument, locale: Locale): GoalPickerOption[] {
  const supports = new Map(document.supports.map((support) => [support.id, support] as const));
  const depositaries = new Map(document.depositaries.map((depositary) => [depositary.id, depositary] as const));
  return budgetAssetOptions(document, true)
    .map((option) => {
      const support = supports.get(option.supportId);
      const depositary = support ? depositaries.get(support.depositaryId) : undefined;
      const details = [familyLabel(locale, option.family), support?.name, depositary?.name, option.currency].filter((part): part is string => typeof part === "string" && part !== "").join(" · ");
      return {
        id: `${option.family}:${option.id}`,
        name: option.name,
        details,
        searchText: `${option.name} ${details}`,
        imageDataUrl: option.imageDataUrl || depositary?.imageDataUrl || undefined,
        icon: familyArtwork(option.family),
        family: option.family,
        refId: option.id,
      };
    })
    .sort(byName(locale));
}

export function goalSupportOptions(document: VoreviDocument, locale: Locale): GoalPickerOption[] {
  const depositaries = new Map(document.depositaries.map((depositary) => [depositary.id, depositary] as const));
  return document.supports
    .map((support) => {
      const depositary = depositaries.get(support.depositaryId);
      const details = [depositary?.name, support.currency].filter((part): part is string => typeof part === "string" && part !== "").join(" · ");
      return {
        id: support.id,
        name: support.name,
        details,
        searchText: `${support.name} ${details}`,
        imageDataUrl: depositary?.imageDataUrl || undefined,
        icon: artworks.CreditCard,
      };
    })
    .sort(byName(locale));
}

/** Scope types offered: assets with an asset, supports when an asset lies on an existing support, the others always. */
export function availableGoalScopeTypes(document: VoreviDocument): ReadonlySet<InvestmentGoalScopeType> {
  const options = budgetAssetOptions(document, true);
  const supportIds = new Set(document.supports.map((support) => support.id));
  const available = new Set<InvestmentGoalScopeType>(["currency", "country", "family"]);
  if (options.length > 0) available.add("assets");
  if (options.some((option) => supportIds.has(option.supportId))) available.add("supports");
  return available;
}

export function isGoalScopeComplete(goal: InvestmentGoal): boolean {
  switch (goal.scopeType) {
    case "family":
      return Boolean(goal.family);
    case "supports":
      return (goal.supportIds ?? []).length > 0;
    case "country":
      return Boolean(goal.countryCode);
    case "currency":
      return Boolean(goal.scopeCurrency);
    case "assets":
      return (goal.assetRefs ?? []).length > 0;
    default:
      return false;
  }
}

/** Choosing a scope type: clears every scope field and presets the primary currency. */
export function withScopeType(document: VoreviDocument, goal: InvestmentGoal, scopeType: InvestmentGoalScopeType): InvestmentGoal {
  const { family: _family, countryCode: _country, scopeCurrency: _currency, ...rest } = goal;
  return { ...rest, scopeType, supportIds: [], assetRefs: [], targetCurrency: document.primaryCurrency };
}

/** A change of supports, scope currency or assets also presets the target currency from the scope. */
export function withScopeChange(document: VoreviDocument, goal: InvestmentGoal, change: Partial<Pick<InvestmentGoal, "supportIds" | "scopeCurrency" | "assetRefs">>): InvestmentGoal {
  const next = { ...goal, ...change };
  return { ...next, targetCurrency: goalScopeCurrency(document, next) };
}

/** The target field of the goal's type. */
export function targetOf(goal: InvestmentGoal): number {
  return goal.type === "allocation" ? goal.targetAllocationPercent : goal.type === "passive_income" ? goal.targetMonthlyIncome : goal.targetValue;
}

export function withTarget(goal: InvestmentGoal, value: number): InvestmentGoal {
  if (goal.type === "allocation") return { ...goal, targetAllocationPercent: value };
  if (goal.type === "passive_income") return { ...goal, targetMonthlyIncome: value };
  return { ...goal, targetValue: value };
}

export interface GoalValidation {
  readonly warnings: readonly string[];
  readonly section: GoalSectionId;
}

/**
 * The checks before saving. `today` is the local business date: a target date
 * must be later than it (the same day as every other goal date, so that a goal
 * never moves a day around midnight).
 */
export function validateGoal(goal: InvestmentGoal, chosenScopeType: InvestmentGoalScopeType | undefined, targetDateMode: boolean, today: string, locale: Locale): GoalValidation | undefined {
  const text = (key: string) => uiText(locale, key);
  const scopeWarnings = chosenScopeType === undefined || !isGoalScopeComplete(goal) ? [text("investmentGoals.missingScope")] : [];
  const goalWarnings: string[] = [];
  if (goal.name.trim() === "") goalWarnings.push(text("investmentGoals.missingName"));
  if (goal.type !== "passive_income" && !(targetOf(goal) > 0)) goalWarnings.push(text("investmentGoals.missingTarget"));
  if (targetDateMode && (!/^\d{4}-\d{2}-\d{2}$/.test(goal.targetDate) || goal.targetDate <= today)) goalWarnings.push(text("investmentGoals.missingDate"));
  if (scopeWarnings.length + goalWarnings.length > 0) return { warnings: [...scopeWarnings, ...goalWarnings], section: scopeWarnings.length > 0 ? "scope" : "objective" };
  const usesIncome = goal.type === "passive_income" || goal.reinvestIncome;
  if (usesIncome && goal.incomeYieldMode === "custom" && !(goal.customAnnualIncomeYieldPercent > 0)) {
    return { warnings: [text("investmentGoals.invalidCustomYield")], section: "assumptions" };
  }
  return undefined;
}

/** What saving hands back: the name trimmed and, in the fixed mode, no target date. */
export function savedGoal(goal: InvestmentGoal, targetDateMode: boolean): InvestmentGoal {
  return { ...goal, name: goal.name.trim(), contributionMode: targetDateMode ? "target_date" : "fixed", targetDate: targetDateMode ? goal.targetDate : "" };
}

export const familySelectOptions = (locale: Locale): GoalPickerOption[] =>
  assetFamilyOrder
    .map((family) => ({ id: family, name: familyLabel(locale, family), details: "", searchText: familyLabel(locale, family), icon: familyArtwork(family), hideDetails: true }))
    .sort(byName(locale));
