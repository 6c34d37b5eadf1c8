// The entry dialogs of the budget: a free income or expense, and the entries
// linked to an income asset, a residence, a loan, a goal, an asset invested
// in or a support paid into. Each returns a plain entry to the page, which
// stores it (replaced by id or appended).

import { useId, useMemo, useState, type ReactNode } from "react";
import { todayUtcDate } from "../../budget/calendar";
import type { BudgetGoalPlanner } from "../../budget/goals";
import { budgetExpenseCategories, budgetFrequencies, budgetIncomeCategories } from "../../budget/model";
import { CurrencyCombobox } from "../../dialogs/CurrencyCombobox";
import { DecimalInput } from "../../dialogs/DecimalInput";
import { isRefusedDecimalText } from "../../i18n/decimalText";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { SearchableEntitySelect, type PickerOption } from "../../dialogs/SearchableEntitySelect";
import type { Budget, BudgetEntry, BudgetFrequency, VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import type { BudgetTexts } from "./budgetTexts";
import { BudgetConfirmButton, BudgetDialog } from "./BudgetDialog";
import {
  entryTargetOptions,
  goalEntryPreview,
  initialEntryForm,
  isFreeKind,
  isIncomeKind,
  lastOccurrenceInvalid,
  readAmount,
  savedEntry,
  targetChange,
  type EntryContext,
  type EntryDialogKind,
  type FormState,
} from "./entryForm";
import type { BudgetFormat } from "./format";

export { amountStartText, lastOccurrenceInvalid, readAmount, type EntryDialogKind } from "./entryForm";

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
  const today = todayUtcDate();
  const context: EntryContext = { kind, document, budget, entry, accountCurrency, texts, locale, format: props.format, goalPlanner, today };
  const free = isFreeKind(kind);
  const [form, setForm] = useState<FormState>(() => initialEntryForm(context, props.requestedGoalId));
  const update = (change: Partial<FormState>) => setForm((current) => ({ ...current, ...change }));

  const options = useMemo(() => entryTargetOptions(context), [kind, document, budget.id, entry, texts, locale, goalPlanner, today, props.format]); // eslint-disable-line react-hooks/exhaustive-deps
  const chosen = options.find((option) => option.id === form.target);
  const goalPreview = useMemo(() => goalEntryPreview(context, form.target), [kind, form.target, document, accountCurrency, goalPlanner]); // eslint-disable-line react-hooks/exhaustive-deps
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
    props.onSave(savedEntry(context, form, chosen, amount, goalPreview));
  };

  useDialogKeyboardShortcuts({ onCancel: props.onCancel, onConfirm: save, confirmDisabled: !valid && !amountRefused });

  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={titles(texts, kind, entry !== undefined)}
      cancelLabel={texts.cancel}
      onCancel={props.onCancel}
      actions={<BudgetConfirmButton label={kind === "goal_investment" ? texts.apply : texts.save} disabled={!valid && !amountRefused} onClick={save} />}
    >
      <EntryForm
        ids={ids}
        context={context}
        form={form}
        update={update}
        options={options}
        goalAmount={goalPreview === undefined ? "—" : goalAmountMissing ? texts.cannotBeCalculated : props.format.amount(goalPreview.amount, accountCurrency)}
        lastInvalid={lastInvalid}
        needsAmount={needsAmount}
        onChooseTarget={(id) => update(targetChange(context, id))}
        onSubmit={save}
      />
    </BudgetDialog>
  );
}

const pickerTexts = (texts: BudgetTexts): Record<string, readonly [string, string, string]> => ({
  asset_income: [texts.chooseAsset, texts.searchAssets, texts.noIncomeAsset],
  residence_expenses: [texts.chooseResidence, texts.searchResidences, texts.noResidence],
  loan_payment: [texts.chooseLiability, texts.searchLiabilities, texts.noLiability],
  goal_investment: [texts.chooseGoal, texts.chooseGoal, texts.noItems],
  asset_investment: [texts.chooseAsset, texts.searchAssets, texts.noAssetAvailable],
  support_contribution: [texts.chooseSupport, texts.searchSupports, texts.noSupportAvailable],
});

/** The fields of the entry: its linked object or name, category, goal amount, frequency, dates and amount. */
function EntryForm(props: {
  ids: string;
  context: EntryContext;
  form: FormState;
  update: (change: Partial<FormState>) => void;
  options: readonly PickerOption[];
  goalAmount: string;
  lastInvalid: boolean;
  needsAmount: boolean;
  onChooseTarget: (id: string) => void;
  onSubmit: () => void;
}) {
  const { ids, form, update, options, lastInvalid, needsAmount } = props;
  const { kind, entry, texts, locale } = props.context;
  const free = isFreeKind(kind);
  const needsTarget = !free;
  const categories = isIncomeKind(kind, entry) ? budgetIncomeCategories : budgetExpenseCategories;
  const pickers = pickerTexts(texts);
  const datesDisabled = (kind === "residence_expenses" || kind === "loan_payment") && form.target === "";
  const showFrequency = free || kind === "asset_investment" || kind === "support_contribution";
  const showCategory = kind !== "goal_investment";
  const goalDialog = kind === "goal_investment";
  const save = props.onSubmit;
  const chooseTarget = props.onChooseTarget;
  return (
    <form className="form-grid" noValidate onSubmit={(event) => { event.preventDefault(); save(); }}>
      {needsTarget ? (
        <SearchableEntitySelect
          className="wide"
          label={pickers[kind]?.[0] ?? ""}
          value={form.target}
          options={options}
          allowNone={false}
          noneLabel={texts.none}
          searchPlaceholder={pickers[kind]?.[1] ?? ""}
          noResultsLabel={pickers[kind]?.[2] ?? ""}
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
              {props.goalAmount}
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
