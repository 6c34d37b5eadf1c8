// The pure steps of the budget's entry dialog: the form an entry starts
// from, the choices of its linked object, what choosing one changes in the
// form, and the entry the form saves as.

import { nextLoanPaymentDate, nextResidenceExpenseDate, todayUtcDate } from "../../budget/calendar";
import type { BudgetGoalPlanner } from "../../budget/goals";
import { budgetAssetOptions, budgetIncomeAssetOptions, budgetResidenceOptions, defaultLoanExpenseCategory, resolveBudgetEntry, type ResolvedBudgetEntry } from "../../budget/links";
import type { BudgetEntryLinkKind } from "../../budget/model";
import type { PickerOption } from "../../dialogs/SearchableEntitySelect";
import { artworks } from "../../dialogs/icons/artworks";
import type { AssetFamily, Budget, BudgetEntry, BudgetFrequency, LiabilityFamily, VoreviDocument } from "../../document/types";
import { formatDecimalValue, parseDecimalInput } from "../../i18n/decimalText";
import { realEstateCategoryLabels, supportNatureLabels } from "../../i18n/labels";
import type { Locale } from "../../i18n/locales";
import type { BudgetTexts } from "./budgetTexts";
import type { BudgetFormat } from "./format";

export type EntryDialogKind = BudgetEntryLinkKind | "free_income" | "free_expense";

/** What the entry dialog edits before it becomes an entry. */
export interface FormState {
  readonly name: string;
  readonly category: BudgetEntry["category"];
  readonly frequency: BudgetFrequency;
  readonly nextOccurrence: string;
  readonly lastOccurrence: string;
  readonly currency: string;
  readonly amountText: string;
  readonly target: string;
  readonly allowOverride: boolean;
}

/** max(0, the number typed as the language writes it); an empty text, or one that is not a number, counts as 0. */
export function readAmount(text: string, locale: Locale): number {
  return Math.max(0, parseDecimalInput(text, locale) ?? 0);
}

/** The text an amount starts with: empty for none, else the amount as the language writes it. */
export function amountStartText(amount: number | undefined, locale: Locale): string {
  return amount !== undefined && amount > 0 ? formatDecimalValue(amount, undefined, locale) : "";
}

export function lastOccurrenceInvalid(next: string, last: string, frequency: BudgetFrequency): boolean {
  return frequency !== "once" && last !== "" && next !== "" && last < next;
}

export function newEntry(kind: BudgetEntry["kind"], fields: Partial<BudgetEntry>, stored?: BudgetEntry, keep: "all" | "dates" = "all"): BudgetEntry {
  const kept = stored === undefined
    ? { completedOccurrences: [], completedAssetExpenseOccurrences: [], excludedOccurrences: [], excludedAssetExpenseOccurrences: [], completedOccurrenceAmounts: {} }
    : keep === "all"
      ? {
          completedOccurrences: stored.completedOccurrences,
          completedAssetExpenseOccurrences: stored.completedAssetExpenseOccurrences,
          excludedOccurrences: stored.excludedOccurrences,
          excludedAssetExpenseOccurrences: stored.excludedAssetExpenseOccurrences,
          completedOccurrenceAmounts: stored.completedOccurrenceAmounts,
        }
      : {
          completedOccurrences: stored.completedOccurrences,
          completedAssetExpenseOccurrences: [],
          excludedOccurrences: stored.excludedOccurrences,
          excludedAssetExpenseOccurrences: [],
          completedOccurrenceAmounts: stored.completedOccurrenceAmounts,
        };
  return {
    id: stored?.id ?? globalThis.crypto.randomUUID(),
    kind,
    name: "",
    category: kind === "income" ? "other_income" : "other_expense",
    frequency: "monthly",
    nextOccurrence: todayUtcDate(),
    currency: "EUR",
    amount: 0,
    occurrenceAmounts: {},
    allowMonthlyInvestmentOverride: false,
    ...kept,
    ...fields,
  };
}

function accountNameOf(document: VoreviDocument, budget: Budget): string {
  return document.savingsAccountAssets.find((account) => account.id === budget.accountId)?.name ?? budget.accountId;
}

/** Where else an object is linked: the name of the account whose budget holds another entry linking it. */
function linkedElsewhere(document: VoreviDocument, editedId: string | undefined, matches: (entry: BudgetEntry) => boolean): string | undefined {
  for (const budget of document.budgets) {
    const found = budget.entries.find((entry) => entry.id !== editedId && matches(entry));
    if (found !== undefined) return accountNameOf(document, budget);
  }
  return undefined;
}

function withAssigned(option: PickerOption, assignedTo: string | undefined, texts: BudgetTexts): PickerOption {
  if (assignedTo === undefined) return option;
  return { ...option, disabled: true, details: `${option.details ? `${option.details} · ` : ""}${texts.alreadyAssignedTo} ${assignedTo}` };
}

/** What the dialog is for: its kind and the entry it edits, in the budget of an account. */
export interface EntryContext {
  readonly kind: EntryDialogKind;
  readonly document: VoreviDocument;
  readonly budget: Budget;
  readonly entry: BudgetEntry | undefined;
  readonly accountCurrency: string;
  readonly texts: BudgetTexts;
  readonly locale: Locale;
  readonly format: BudgetFormat;
  readonly goalPlanner: BudgetGoalPlanner | undefined;
  readonly today: string;
}

export const isFreeKind = (kind: EntryDialogKind) => kind === "free_income" || kind === "free_expense" || kind === "free";
export const isIncomeKind = (kind: EntryDialogKind, entry: BudgetEntry | undefined) =>
  kind === "free_income" || kind === "asset_income" || (kind === "free" && entry?.kind === "income");

/** The category an entry of the kind starts with. */
export function defaultEntryCategory(kind: EntryDialogKind, entry: BudgetEntry | undefined): BudgetEntry["category"] {
  return kind === "free_income" || (kind === "free" && entry?.kind === "income") ? "salary" :
    kind === "asset_income" ? "passive_income" :
    kind === "asset_investment" || kind === "support_contribution" || kind === "goal_investment" ? "investment" :
    "housing";
}

/** The form of a new entry of the kind, or of the stored one; a goal asked for by the workspace is chosen at once. */
export function initialEntryForm(context: EntryContext, requestedGoalId: string | undefined): FormState {
  const { kind, entry, document, accountCurrency, locale, today } = context;
  const initialTarget =
    entry?.investmentGoalId ??
    entry?.investmentAssetId ??
    entry?.investmentSupportId ??
    entry?.assetId ??
    entry?.liabilityId ??
    (kind === "goal_investment" ? requestedGoalId ?? "" : "");
  const initialTargetKey =
    kind === "asset_income" && entry?.assetFamily ? `${entry.assetFamily}:${initialTarget}` :
    kind === "asset_investment" && entry?.investmentAssetFamily ? `${entry.investmentAssetFamily}:${initialTarget}` :
    kind === "loan_payment" && entry?.liabilityFamily ? `${entry.liabilityFamily}:${initialTarget}` : initialTarget;
  return {
    name: entry?.name ?? "",
    category: entry?.category ?? defaultEntryCategory(kind, entry),
    frequency: entry?.frequency ?? "monthly",
    nextOccurrence: entry?.nextOccurrence ?? (kind === "residence_expenses" || kind === "loan_payment" ? "" : today),
    lastOccurrence: entry?.lastOccurrence ?? "",
    currency: entry?.currency ?? (kind === "support_contribution" || kind === "asset_investment" ? entry?.currency ?? document.primaryCurrency : accountCurrency || document.primaryCurrency),
    amountText: amountStartText(entry?.amount, locale),
    target: initialTargetKey,
    allowOverride: entry?.allowMonthlyInvestmentOverride ?? false,
  };
}

/** The objects an entry of the kind may link, each with its details; one linked by another budget's entry is disabled. */
export function entryTargetOptions(context: EntryContext): PickerOption[] {
  const { kind, document, budget, entry, texts, locale, goalPlanner, today, format } = context;
  switch (kind) {
    case "asset_income":
      return budgetIncomeAssetOptions(document).map((option) =>
        withAssigned(
          { id: `${option.family}:${option.id}`, name: option.name, details: texts.frequencies[option.frequency as BudgetFrequency] ?? option.frequency, searchText: option.name, imageDataUrl: option.imageDataUrl, symbol: option.symbol, icon: artworks.Sparkles },
          linkedElsewhere(document, entry?.id, (other) => other.assetId === option.id && other.assetFamily === option.family && other.kind === "income"),
          texts,
        ),
      );
    case "residence_expenses":
      return budgetResidenceOptions(document, budget.id, entry?.id).map((asset) => {
        const lines = asset.incomeExpenses.filter((line) => line.amount > 0).map((line) => line.type || texts.categories[line.category as keyof BudgetTexts["categories"]] || line.category);
        const category = realEstateCategoryLabels[locale][asset.category] ?? asset.category;
        return { id: asset.id, name: asset.name, details: [category, ...lines].join(" · "), searchText: `${asset.name} ${asset.address ?? ""}`, imageDataUrl: asset.imageDataUrl, icon: artworks.House };
      });
    case "loan_payment": {
      const loans: [LiabilityFamily, VoreviDocument["realEstateLoanLiabilities"][number]][] = [
        ...document.realEstateLoanLiabilities.map((loan) => ["real_estate_loans", loan] as [LiabilityFamily, typeof loan]),
        ...document.personalLoanLiabilities.map((loan) => ["personal_loans", loan] as [LiabilityFamily, typeof loan]),
      ];
      return loans.map(([family, loan]) => {
        const preview = resolveBudgetEntry(document, newEntry("expense", { name: loan.name, category: "housing", nextOccurrence: loan.startDate, currency: loan.currency, liabilityId: loan.id, liabilityFamily: family }), undefined, { goalPlanner });
        const next = nextLoanPaymentDate(preview, today);
        const support = document.supports.find((item) => item.id === loan.supportId);
        const depositary = support === undefined ? undefined : document.depositaries.find((item) => item.id === support.depositaryId);
        return withAssigned(
          {
            id: `${family}:${loan.id}`,
            name: loan.name,
            details: [texts.frequencies[preview.frequency] ?? preview.frequency, preview.currency, format.amount(preview.amount, preview.currency), next === "—" ? "—" : format.shortDate(next)].join(" · "),
            searchText: `${loan.name} ${support?.name ?? ""} ${depositary?.name ?? ""}`,
            icon: family === "real_estate_loans" ? artworks.House : artworks.CreditCard,
          },
          linkedElsewhere(document, entry?.id, (other) => other.liabilityId === loan.id && other.liabilityFamily === family),
          texts,
        );
      });
    }
    case "goal_investment":
      return document.investmentGoals.map((goal) => {
        const funder = linkedElsewhere(document, entry?.id, (other) => other.investmentGoalId === goal.id);
        const typeLabel = goal.type === "value" ? texts.targetValue : goal.type === "allocation" ? texts.targetAllocation : texts.targetPassiveIncome;
        return {
          id: goal.id,
          name: goal.name,
          details: funder === undefined ? typeLabel : `${typeLabel} · ${funder}`,
          searchText: goal.name,
          icon: artworks.Target,
          ...(funder !== undefined ? { disabled: true } : {}),
        };
      });
    case "asset_investment": {
      const budgeted = new Set(document.budgets.map((item) => item.accountId));
      return budgetAssetOptions(document, true)
        .filter((option) => option.family !== "savings" || !budgeted.has(option.id) || (option.id === entry?.investmentAssetId && entry?.investmentAssetFamily === "savings"))
        .map((option) => {
          const support = document.supports.find((item) => item.id === option.supportId);
          const depositary = support === undefined ? undefined : document.depositaries.find((item) => item.id === support.depositaryId);
          return {
            id: `${option.family}:${option.id}`,
            name: option.name,
            details: [depositary?.name, support?.name, option.symbol, option.currency].filter((part) => part).join(" · "),
            searchText: option.name,
            imageDataUrl: option.imageDataUrl,
            symbol: option.symbol,
            icon: artworks.TrendingUp,
          };
        });
    }
    case "support_contribution":
      return document.supports.map((support) => {
        const depositary = document.depositaries.find((item) => item.id === support.depositaryId);
        return {
          id: support.id,
          name: support.name,
          details: [depositary?.name, supportNatureLabels[locale][support.nature] ?? support.nature, support.currency].filter((part) => part).join(" · "),
          searchText: `${support.name} ${depositary?.name ?? ""}`,
          imageDataUrl: depositary?.imageDataUrl,
          icon: artworks.Landmark,
        };
      });
    default:
      return [];
  }
}

/** The form's answer for the goal chosen: the monthly amount the goal needs, in the account's currency. */
export function goalEntryPreview(context: EntryContext, target: string): ResolvedBudgetEntry | undefined {
  const { kind, document, accountCurrency, goalPlanner } = context;
  if (kind !== "goal_investment" || target === "") return undefined;
  return resolveBudgetEntry(document, newEntry("expense", { category: "investment", investmentGoalId: target, currency: accountCurrency }), accountCurrency, { goalPlanner });
}

/** What choosing a linked object changes: its category, next date or currency follow the object. */
export function targetChange(context: EntryContext, id: string): Partial<FormState> {
  const { kind, document, today, goalPlanner } = context;
  const defaultCategory = defaultEntryCategory(kind, context.entry);
  const change: { -readonly [K in keyof FormState]?: FormState[K] } = { target: id };
  if (kind === "asset_income" || kind === "residence_expenses") change.category = defaultCategory;
  if (kind === "residence_expenses") {
    const residence = document.realEstateAssets.find((asset) => asset.id === id);
    change.nextOccurrence = residence === undefined ? "" : nextResidenceExpenseDate(residence, today, today);
  }
  if (kind === "loan_payment") {
    const [loanFamily, loanId] = id.split(":", 2) as [LiabilityFamily, string];
    const loan = [...document.realEstateLoanLiabilities, ...document.personalLoanLiabilities].find((item) => item.id === loanId);
    if (loan === undefined) change.nextOccurrence = "";
    else {
      change.category = defaultLoanExpenseCategory(document, loanFamily, loanId);
      const preview = resolveBudgetEntry(document, newEntry("expense", { nextOccurrence: loan.startDate, liabilityId: loanId, liabilityFamily: loanFamily }), undefined, { goalPlanner });
      const next = nextLoanPaymentDate(preview, today);
      change.nextOccurrence = next === "—" ? loan.startDate : next;
    }
  }
  if (kind === "asset_investment") {
    const option = budgetAssetOptions(document, true).find((item) => `${item.family}:${item.id}` === id);
    if (option !== undefined) change.currency = option.currency;
  }
  if (kind === "support_contribution") {
    const support = document.supports.find((item) => item.id === id);
    if (support !== undefined) change.currency = support.currency;
  }
  return change;
}

/** The entry the form saves as, for the chosen object (`chosen`), the amount typed and the goal's amount. */
export function savedEntry(context: EntryContext, form: FormState, chosen: PickerOption | undefined, amount: number, goalPreview: ResolvedBudgetEntry | undefined): BudgetEntry {
  const { kind, document, entry, accountCurrency, goalPlanner } = context;
  const incomeKind = isIncomeKind(kind, entry);
  const [family, targetId] = form.target.includes(":") ? (form.target.split(":", 2) as [string, string]) : ["", form.target];
  const dates = { nextOccurrence: form.nextOccurrence, ...(form.frequency !== "once" && form.lastOccurrence !== "" ? { lastOccurrence: form.lastOccurrence } : {}) };
  let result: BudgetEntry;
  switch (kind) {
    case "asset_income": {
      const base = newEntry("income", { category: form.category, ...dates, currency: document.primaryCurrency, amount: 0, assetId: targetId, assetFamily: family as AssetFamily }, entry);
      const { assetMissing: _missing, ...resolved } = resolveBudgetEntry(document, base, accountCurrency, { goalPlanner });
      result = resolved;
      break;
    }
    case "residence_expenses":
      result = newEntry("expense", { name: chosen?.name ?? "", category: form.category, frequency: "monthly", ...dates, currency: document.primaryCurrency, amount: 0, assetId: form.target, assetFamily: "real_estate" }, entry);
      break;
    case "loan_payment": {
      const base = newEntry("expense", { category: form.category, ...dates, liabilityId: targetId, liabilityFamily: family as LiabilityFamily }, entry, "dates");
      const { liabilityMissing: _missing, endDate: _end, ...resolved } = resolveBudgetEntry(document, base, accountCurrency, { goalPlanner });
      result = resolved;
      break;
    }
    case "goal_investment": {
      const keepOverrides = form.allowOverride && entry?.occurrenceAmounts !== undefined ? entry.occurrenceAmounts : {};
      const { lastOccurrence: _last, ...rest } = newEntry(
        "expense",
        {
          name: chosen?.name ?? "",
          category: "investment",
          frequency: "monthly",
          nextOccurrence: form.nextOccurrence,
          currency: accountCurrency,
          amount: goalPreview?.amount ?? 0,
          occurrenceAmounts: keepOverrides,
          investmentGoalId: form.target,
          allowMonthlyInvestmentOverride: form.allowOverride,
        },
        entry,
        "dates",
      );
      result = rest;
      break;
    }
    case "asset_investment":
      result = newEntry("expense", { name: chosen?.name ?? "", category: form.category, frequency: form.frequency, ...dates, currency: form.currency.toUpperCase(), amount, investmentAssetId: targetId, investmentAssetFamily: family as AssetFamily }, entry, "dates");
      break;
    case "support_contribution":
      result = newEntry("expense", { name: chosen?.name ?? "", category: form.category, frequency: form.frequency, ...dates, currency: form.currency.toUpperCase(), amount, investmentSupportId: form.target }, entry, "dates");
      break;
    default:
      result = newEntry(incomeKind ? "income" : "expense", { name: form.name.trim(), category: form.category, frequency: form.frequency, ...dates, currency: form.currency.toUpperCase(), amount }, entry);
  }
  if (result.frequency === "once" && result.lastOccurrence !== undefined) {
    const { lastOccurrence: _drop, ...rest } = result;
    result = rest;
  }
  return result;
}
