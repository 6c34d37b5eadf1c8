// The recurring expenses of a real-estate or SCPI asset: one card per row,
// one row edited at a time, deletion asked inline.

import { useId, useRef, useState } from "react";
import { expenseCategories, incomeFrequencies } from "../document/constants";
import type { ExpenseCategory, IncomeExpense, IncomeFrequency } from "../document/types";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DecimalInput } from "../dialogs/DecimalInput";
import { formatDecimalValue, parseDecimalInput } from "../i18n/decimalText";
import { focusRefusedNumberEntry } from "../dialogs/numberEntryGuard";
import { Pencil, Plus, Trash2 } from "../dialogs/icons";
import { expenseCategoryLabels, expenseFrequencyLabels } from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import { nonNegative } from "./saveRules";
import { formatIsoDate, formatMoney, labelOf, t } from "./texts";
import { nextOccurrenceLabel } from "./localTexts";

export interface IncomeExpensesEditorProps {
  readonly locale: Locale;
  /** The asset's currency. */
  readonly defaultCurrency: string;
  readonly expenses: readonly IncomeExpense[];
  readonly onChange: (rows: IncomeExpense[]) => void;
}

export function newExpenseRow(currency: string, now: Date = new Date()): IncomeExpense {
  return {
    id: crypto.randomUUID(),
    category: "other_expense",
    type: "",
    currency,
    amount: 0,
    frequency: "monthly",
    nextOccurrence: now.toISOString().slice(0, 10),
  };
}

interface EditorState {
  readonly row: IncomeExpense;
  readonly isNew: boolean;
}

export function IncomeExpensesEditor({ locale, defaultCurrency, expenses, onChange }: IncomeExpensesEditorProps) {
  const [editing, setEditing] = useState<EditorState | null>(null);
  const [confirmingId, setConfirmingId] = useState<string | null>(null);
  const busy = editing !== null;

  const saveRow = (row: IncomeExpense) => {
    const exists = expenses.some((entry) => entry.id === row.id);
    onChange(exists ? expenses.map((entry) => (entry.id === row.id ? row : entry)) : [...expenses, row]);
    setEditing(null);
  };

  const removeRow = (id: string) => {
    onChange(expenses.filter((entry) => entry.id !== id));
    setConfirmingId(null);
    if (editing?.row.id === id) setEditing(null);
  };

  return (
    <div className="expense-editor wide">
      <div className="expense-editor-header">
        <h4>{t(locale, "income.expenses")}</h4>
        <button type="button" className="inline-action" disabled={busy} onClick={() => setEditing({ row: newExpenseRow(defaultCurrency), isNew: true })}>
          <Plus size={16} />
          {t(locale, "income.addExpense")}
        </button>
      </div>
      <div className="expense-list">
        {expenses.map((row) =>
          editing !== null && !editing.isNew && editing.row.id === row.id ? (
            <ExpenseForm key={row.id} locale={locale} initial={editing.row} onCancel={() => setEditing(null)} onSave={saveRow} />
          ) : (
            <div key={row.id} className="expense-card" data-testid="expense-card">
              <div className="expense-card-line">
                <strong>{row.type.trim() !== "" ? row.type.trim() : labelOf(expenseCategoryLabels, locale, row.category)}</strong>
                <span>{formatMoney(locale, row.amount, row.currency)}</span>
              </div>
              <div className="expense-card-line expense-card-meta">
                <span>
                  {labelOf(expenseCategoryLabels, locale, row.category)} · {labelOf(expenseFrequencyLabels, locale, row.frequency)}
                  {row.nextOccurrence ? ` · ${nextOccurrenceLabel[locale]}: ${formatIsoDate(locale, row.nextOccurrence)}` : ""}
                </span>
                <span className="picture-actions">
                  <button type="button" className="inline-action" disabled={busy} onClick={() => setEditing({ row: { ...row }, isNew: false })}>
                    <Pencil size={16} />
                    {t(locale, "income.editExpense")}
                  </button>
                  <button
                    type="button"
                    className="inline-action"
                    disabled={busy}
                    title={t(locale, "income.removeExpense")}
                    onClick={() => setConfirmingId(row.id)}
                  >
                    <Trash2 size={16} />
                    {t(locale, "common.delete")}
                  </button>
                </span>
              </div>
              {confirmingId === row.id ? (
                <div className="expense-card-line" role="group">
                  <span>{t(locale, "income.confirmRemoveExpense")}</span>
                  <span className="picture-actions">
                    <button type="button" className="inline-action" onClick={() => setConfirmingId(null)}>
                      {t(locale, "common.cancel")}
                    </button>
                    <button type="button" className="inline-action danger-action" onClick={() => removeRow(row.id)}>
                      {t(locale, "common.delete")}
                    </button>
                  </span>
                </div>
              ) : null}
            </div>
          ),
        )}
        {editing !== null && editing.isNew ? (
          <ExpenseForm locale={locale} initial={editing.row} onCancel={() => setEditing(null)} onSave={saveRow} />
        ) : null}
      </div>
    </div>
  );
}

interface ExpenseFormProps {
  readonly locale: Locale;
  readonly initial: IncomeExpense;
  readonly onCancel: () => void;
  readonly onSave: (row: IncomeExpense) => void;
}

function ExpenseForm({ locale, initial, onCancel, onSave }: ExpenseFormProps) {
  const [row, setRow] = useState<IncomeExpense>(initial);
  const [amountText, setAmountText] = useState(() => formatDecimalValue(initial.amount, undefined, locale));
  const ids = { category: useId(), type: useId(), amount: useId(), frequency: useId(), next: useId() };
  const formRef = useRef<HTMLDivElement>(null);
  return (
    <div ref={formRef} className="expense-form" role="group" aria-label={t(locale, "income.expenses")}>
      <div className="field">
        <label htmlFor={ids.category}>{t(locale, "income.expenseCategory")}</label>
        <select id={ids.category} value={row.category} onChange={(event) => setRow({ ...row, category: event.target.value as ExpenseCategory })}>
          {expenseCategories.map((category) => (
            <option key={category} value={category}>
              {labelOf(expenseCategoryLabels, locale, category)}
            </option>
          ))}
        </select>
      </div>
      <div className="field">
        <label htmlFor={ids.type}>{t(locale, "income.expenseType")}</label>
        <input id={ids.type} type="text" value={row.type} onChange={(event) => setRow({ ...row, type: event.target.value })} />
      </div>
      <div className="field">
        <label htmlFor={ids.amount}>{t(locale, "income.amount")}</label>
        <DecimalInput
          id={ids.amount}
          locale={locale}
          text={amountText}
          onTextChange={(text) => {
            setAmountText(text);
            setRow({ ...row, amount: nonNegative(parseDecimalInput(text, locale) ?? 0) });
          }}
        />
      </div>
      <CurrencyCombobox label={t(locale, "income.currency")} locale={locale} value={row.currency} onChange={(currency) => setRow({ ...row, currency })} />
      <div className="field">
        <label htmlFor={ids.frequency}>{t(locale, "income.frequency")}</label>
        <select id={ids.frequency} value={row.frequency} onChange={(event) => setRow({ ...row, frequency: event.target.value as IncomeFrequency })}>
          {incomeFrequencies.map((frequency) => (
            <option key={frequency} value={frequency}>
              {labelOf(expenseFrequencyLabels, locale, frequency)}
            </option>
          ))}
        </select>
      </div>
      <div className="field">
        <label htmlFor={ids.next}>{nextOccurrenceLabel[locale]}</label>
        <input
          id={ids.next}
          type="date"
          value={row.nextOccurrence ?? ""}
          onChange={(event) => {
            const value = event.target.value;
            if (value === "") {
              const { nextOccurrence: _dropped, ...rest } = row;
              setRow(rest);
            } else setRow({ ...row, nextOccurrence: value });
          }}
        />
      </div>
      <div className="picture-actions wide">
        <button type="button" className="inline-action" onClick={onCancel}>
          {t(locale, "common.cancel")}
        </button>
        <button type="button" className="inline-action primary-action" onClick={() => focusRefusedNumberEntry(formRef.current) || onSave(row)}>
          {t(locale, "income.saveExpense")}
        </button>
      </div>
    </div>
  );
}
