// The entry dialogs of the budget: a free income or expense, and the entries
// linked to an income asset, a residence, a loan, a goal, an asset invested
// in or a support paid into. Each returns a plain entry to the page, which
// stores it (replaced by id or appended).

import { useId, useMemo, useState, type ReactNode } from "react";
import { nextLoanPaymentDate, nextResidenceExpenseDate, todayUtcDate } from "../../budget/calendar";
import type { BudgetGoalPlanner } from "../../budget/goals";
import {
  budgetAssetOptions,
  budgetIncomeAssetOptions,
  budgetResidenceOptions,
  defaultLoanExpenseCategory,
  resolveBudgetEntry,
} from "../../budget/links";
import { budgetExpenseCategories, budgetFrequencies, budgetIncomeCategories, type BudgetEntryLinkKind } from "../../budget/model";
import { CurrencyCombobox } from "../../dialogs/CurrencyCombobox";
import { DecimalInput } from "../../dialogs/DecimalInput";
import { formatDecimalValue, isRefusedDecimalText, parseDecimalInput } from "../../i18n/decimalText";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { SearchableEntitySelect, type PickerOption } from "../../dialogs/SearchableEntitySelect";
import { artworks } from "../../dialogs/icons/artworks";
import type { AssetFamily, Budget, BudgetEntry, BudgetFrequency, LiabilityFamily, VoreviDocument } from "../../document/types";
import { realEstateCategoryLabels, supportNatureLabels } from "../../i18n/labels";
import type { Locale } from "../../i18n/locales";
import type { BudgetTexts } from "./budgetTexts";
import { BudgetConfirmButton, BudgetDialog } from "./BudgetDialog";
import type { BudgetFormat } from "./format";

export type EntryDialogKind = BudgetEntryLinkKind | "free_income" | "free_expense";

export interface EntryDialogProps {
  readonly kind: EntryDialogKind;
  readonly document: VoreviDocument;
  readonly budget: Budget;
  readonly accountCurrency: string;
  /** The stored entry when editing. */
  readonly entry?: BudgetEntry;
  /** A goal asked for by the workspace (from the goals page). */
  readonly requestedGoalId?: string;
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly goalPlanner?: BudgetGoalPlanner;
  readonly onCancel: () => void;
  readonly onSave: (entry: BudgetEntry) => void;
}

interface FormState {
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

function newEntry(kind: BudgetEntry["kind"], fields: Partial<BudgetEntry>, stored?: BudgetEntry, keep: "all" | "dates" = "all"): BudgetEntry {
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

const titles = (texts: BudgetTexts, kind: EntryDialogKind, editing: boolean): string => {
  switch (kind) {
    case "free_income":
      return texts.incomeTitle;
    case "free_expense":
      return texts.expensesTitle;
    case "asset_income":
      return editing ? texts.editAsset : texts.addIncomeFromAsset;
    case "residence_expenses":
      return editing ? texts.editResidenceExpenses : texts.addResidenceExpenses;
    case "loan_payment":
      return editing ? texts.editLiability : texts.addLoanExpense;
    case "goal_investment":
      return texts.investmentGoals;
    case "asset_investment":
      return editing ? texts.editAssetInvestment : texts.investInAsset;
    case "support_contribution":
      return editing ? texts.editSupportContribution : texts.contributeToSupport;
    default:
      return kind === "free" ? texts.expensesTitle : texts.incomeTitle;
  }
};

export function BudgetEntryDialog(props: EntryDialogProps) {
  const { kind, document, budget, entry, texts, locale, accountCurrency, goalPlanner } = props;
  const ids = useId();
  const free = kind === "free_income" || kind === "free_expense" || kind === "free";
  const incomeKind = kind === "free_income" || kind === "asset_income" || (kind === "free" && entry?.kind === "income");
  const today = todayUtcDate();
  const initialTarget =
    entry?.investmentGoalId ??
    entry?.investmentAssetId ??
    entry?.investmentSupportId ??
    entry?.assetId ??
    entry?.liabilityId ??
    (kind === "goal_investment" ? props.requestedGoalId ?? "" : "");
  const initialTargetKey =
    kind === "asset_income" && entry?.assetFamily ? `${entry.assetFamily}:${initialTarget}` :
    kind === "asset_investment" && entry?.investmentAssetFamily ? `${entry.investmentAssetFamily}:${initialTarget}` :
    kind === "loan_payment" && entry?.liabilityFamily ? `${entry.liabilityFamily}:${initialTarget}` : initialTarget;
  const defaultCategory: BudgetEntry["category"] =
    kind === "free_income" || (kind === "free" && entry?.kind === "income") ? "salary" :
    kind === "asset_income" ? "passive_income" :
    kind === "asset_investment" || kind === "support_contribution" || kind === "goal_investment" ? "investment" :
    "housing";
  const [form, setForm] = useState<FormState>(() => ({
    name: entry?.name ?? "",
    category: entry?.category ?? defaultCategory,
    frequency: entry?.frequency ?? "monthly",
    nextOccurrence: entry?.nextOccurrence ?? (kind === "residence_expenses" || kind === "loan_payment" ? "" : today),
    lastOccurrence: entry?.lastOccurrence ?? "",
    currency: entry?.currency ?? (kind === "support_contribution" || kind === "asset_investment" ? entry?.currency ?? document.primaryCurrency : accountCurrency || document.primaryCurrency),
    amountText: amountStartText(entry?.amount, locale),
    target: initialTargetKey,
    allowOverride: entry?.allowMonthlyInvestmentOverride ?? false,
  }));
  const update = (change: Partial<FormState>) => setForm((current) => ({ ...current, ...change }));
  const categories = incomeKind ? budgetIncomeCategories : budgetExpenseCategories;

  // ---- options of the linked dialogs
  const options = useMemo((): PickerOption[] => {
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
              details: [texts.frequencies[preview.frequency] ?? preview.frequency, preview.currency, props.format.amount(preview.amount, preview.currency), next === "—" ? "—" : props.format.shortDate(next)].join(" · "),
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
  }, [kind, document, budget.id, entry, texts, locale, goalPlanner, today, props.format]);

  const [family, targetId] = form.target.includes(":") ? (form.target.split(":", 2) as [string, string]) : ["", form.target];
  const chosen = options.find((option) => option.id === form.target);

  // ---- goal amount
  const goalPreview = useMemo(() => {
    if (kind !== "goal_investment" || form.target === "") return undefined;
    return resolveBudgetEntry(document, newEntry("expense", { category: "investment", investmentGoalId: form.target, currency: accountCurrency }), accountCurrency, { goalPlanner });
  }, [kind, form.target, document, accountCurrency, goalPlanner]);
  const goalAmountMissing = goalPreview?.currencyConversionMissing !== undefined;

  const amount = readAmount(form.amountText, locale);
  const lastInvalid = lastOccurrenceInvalid(form.nextOccurrence, form.lastOccurrence, kind === "goal_investment" ? "once" : form.frequency);
  const needsAmount = free || kind === "asset_investment" || kind === "support_contribution";
  // An amount that is not a number keeps Save enabled: pressing it brings the amount's hint into view.
  const amountRefused = needsAmount && isRefusedDecimalText(form.amountText, locale);
  const needsTarget = !free;
  const valid =
    (!free || form.name.trim() !== "") &&
    (!needsAmount || amount > 0) &&
    form.nextOccurrence !== "" &&
    !lastInvalid &&
    (!needsTarget || (chosen !== undefined && chosen.disabled !== true)) &&
    (kind !== "goal_investment" || (goalPreview !== undefined && !goalAmountMissing));

  const save = () => {
    if (!valid) return;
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
    props.onSave(result);
  };

  useDialogKeyboardShortcuts({ onCancel: props.onCancel, onConfirm: save, confirmDisabled: !valid && !amountRefused });

  const chooseTarget = (id: string) => {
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
    update(change);
  };

  const pickerTexts: Record<string, readonly [string, string, string]> = {
    asset_income: [texts.chooseAsset, texts.searchAssets, texts.noIncomeAsset],
    residence_expenses: [texts.chooseResidence, texts.searchResidences, texts.noResidence],
    loan_payment: [texts.chooseLiability, texts.searchLiabilities, texts.noLiability],
    goal_investment: [texts.chooseGoal, texts.chooseGoal, texts.noItems],
    asset_investment: [texts.chooseAsset, texts.searchAssets, texts.noAssetAvailable],
    support_contribution: [texts.chooseSupport, texts.searchSupports, texts.noSupportAvailable],
  };
  const datesDisabled = (kind === "residence_expenses" || kind === "loan_payment") && form.target === "";
  const showFrequency = free || kind === "asset_investment" || kind === "support_contribution";
  const showCategory = kind !== "goal_investment";
  const goalDialog = kind === "goal_investment";

  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={titles(texts, kind, entry !== undefined)}
      cancelLabel={texts.cancel}
      onCancel={props.onCancel}
      actions={<BudgetConfirmButton label={goalDialog ? texts.apply : texts.save} disabled={!valid && !amountRefused} onClick={save} />}
    >
        <form className="form-grid" noValidate onSubmit={(event) => { event.preventDefault(); save(); }}>
          {needsTarget ? (
            <SearchableEntitySelect
              className="wide"
              label={pickerTexts[kind]?.[0] ?? ""}
              value={form.target}
              options={options}
              allowNone={false}
              noneLabel={texts.none}
              searchPlaceholder={pickerTexts[kind]?.[1] ?? ""}
              noResultsLabel={pickerTexts[kind]?.[2] ?? ""}
              cancelLabel={texts.cancel}
              autoFocus={entry === undefined}
              onChange={chooseTarget}
            />
          ) : (
            <Field id={`${ids}-name`} label={texts.name} wide>
              <input id={`${ids}-name`} type="text" autoFocus value={form.name} onChange={(event) => update({ name: event.target.value })} />
            </Field>
          )}
          {showCategory ? (
            <Field id={`${ids}-category`} label={texts.category}>
              <select id={`${ids}-category`} value={form.category} onChange={(event) => update({ category: event.target.value as BudgetEntry["category"] })}>
                {categories.map((category) => (
                  <option key={category} value={category}>
                    {texts.categories[category as keyof BudgetTexts["categories"]]}
                  </option>
                ))}
              </select>
            </Field>
          ) : null}
          {goalDialog ? (
            <>
              <Field id={`${ids}-goal-amount`} label={texts.monthlyInvestment}>
                <output id={`${ids}-goal-amount`} className="budget-readonly">
                  {goalPreview === undefined ? "—" : goalAmountMissing ? texts.cannotBeCalculated : props.format.amount(goalPreview.amount, accountCurrency)}
                </output>
              </Field>
              <Field id={`${ids}-goal-frequency`} label={texts.frequency}>
                <output id={`${ids}-goal-frequency`} className="budget-readonly">{texts.frequencies.monthly}</output>
              </Field>
            </>
          ) : null}
          {showFrequency ? (
            <Field id={`${ids}-frequency`} label={texts.frequency}>
              <select id={`${ids}-frequency`} value={form.frequency} onChange={(event) => update({ frequency: event.target.value as BudgetFrequency })}>
                {budgetFrequencies.map((frequency) => (
                  <option key={frequency} value={frequency}>
                    {texts.frequencies[frequency]}
                  </option>
                ))}
              </select>
            </Field>
          ) : null}
          <Field id={`${ids}-next`} label={kind === "loan_payment" ? texts.nextPaymentDate : texts.nextOccurrence}>
            <input id={`${ids}-next`} type="date" required value={form.nextOccurrence} disabled={datesDisabled} onChange={(event) => update({ nextOccurrence: event.target.value })} />
          </Field>
          {!goalDialog && form.frequency !== "once" ? (
            <LastOccurrenceField id={`${ids}-last`} texts={texts} next={form.nextOccurrence} value={form.lastOccurrence} disabled={datesDisabled} invalid={lastInvalid} onChange={(value) => update({ lastOccurrence: value })} />
          ) : null}
          {needsAmount ? (
            <>
              <CurrencyCombobox label={texts.currency} value={form.currency} locale={locale} onChange={(code) => update({ currency: code })} />
              <Field id={`${ids}-amount`} label={texts.amount}>
                <DecimalInput id={`${ids}-amount`} locale={locale} text={form.amountText} onTextChange={(amountText) => update({ amountText })} />
              </Field>
            </>
          ) : null}
          {goalDialog ? (
            <label className="budget-checkbox wide">
              <input type="checkbox" checked={form.allowOverride} onChange={(event) => update({ allowOverride: event.target.checked })} />
              {texts.allowOverride}
            </label>
          ) : null}
        </form>
    </BudgetDialog>
  );
}

export function Field({ id, label, wide = false, children }: { readonly id: string; readonly label: string; readonly wide?: boolean; readonly children: ReactNode }) {
  return (
    <div className={wide ? "field wide" : "field"}>
      <label htmlFor={id}>{label}</label>
      {children}
    </div>
  );
}

export function LastOccurrenceField({ id, texts, next, value, disabled = false, invalid, onChange }: {
  readonly id: string;
  readonly texts: BudgetTexts;
  readonly next: string;
  readonly value: string;
  readonly disabled?: boolean;
  readonly invalid: boolean;
  readonly onChange: (value: string) => void;
}) {
  return (
    <div className="field">
      <label htmlFor={id}>{texts.lastOccurrence}</label>
      <input id={id} type="date" min={next || undefined} value={value} disabled={disabled} aria-invalid={invalid || undefined} aria-describedby={invalid ? `${id}-error` : undefined} onChange={(event) => onChange(event.target.value)} />
      {invalid ? (
        <small id={`${id}-error`} role="alert" className="budget-field-error">
          {texts.lastOccurrenceError}
        </small>
      ) : null}
    </div>
  );
}
