// The monthly passive-income goal: minus and plus buttons whose step follows
// the amount, the number field, a running estimate for the amount typed, and
// delete, cancel and apply.

import { useMemo, useState } from "react";
import { estimatePassiveIncomeGoal, loanEndIncomeSteps, passiveIncomeGoalExplanation } from "../../analysis/passiveIncome";
import { initialGoalAmount, maximumGoalAmount, passiveIncomeGoalStep, stepGoalAmount } from "../../analysis/passiveIncomeViews";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark, Trash2 } from "../../dialogs/icons";
import { NumberField } from "../../dialogs/NumberField";
import { uiText } from "../../dialogs/texts";
import type { VoreviDocument } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import type { PageFormat } from "./pageFormat";

function monthDate(date: string): Date {
  const [year, month] = date.split("-").map(Number);
  return new Date(year || 1970, (month || 1) - 1, 1, 12);
}

export function PassiveIncomeGoalDialog({
  document,
  locale,
  format,
  monthlyIncome,
  today,
  onCancel,
  onSave,
}: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly format: PageFormat;
  readonly monthlyIncome: number;
  readonly today: Date;
  readonly onCancel: () => void;
  readonly onSave: (amount: number) => void;
}) {
  const goal = document.passiveIncomeMonthlyGoal;
  const [value, setValue] = useState(() => initialGoalAmount(goal, monthlyIncome));
  const apply = () => onSave(Math.max(0, value));
  useDialogKeyboardShortcuts({ onCancel, onConfirm: apply });
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const step = passiveIncomeGoalStep(value);
  const numberTag = toBcp47Locale(locale);
  const stepText = new Intl.NumberFormat(numberTag).format(step);
  const steps = useMemo(() => loanEndIncomeSteps(document, today), [document, today]);
  const estimate = useMemo(() => {
    if (!(value > 0)) return undefined;
    const hasKnownLoans = (document.realEstateLoanLiabilities ?? []).length + (document.personalLoanLiabilities ?? []).length > 0;
    return estimatePassiveIncomeGoal(document.history ?? [], monthlyIncome, value, steps, today, { hasKnownLoans, hasIncomeLinkedLoans: steps.length > 0 });
  }, [document, monthlyIncome, value, steps, today]);
  const help = text("passiveIncome.goalEstimateHelp");
  const explanation = estimate ? passiveIncomeGoalExplanation(estimate, monthlyIncome, value, format.money, numberTag, (key) => uiText(locale, key)) : "";
  const dateFormat = new Intl.DateTimeFormat(numberTag, { month: "long", year: "numeric" });
  return (
    <DialogPortal onBackdropClick={onCancel}>
      <DialogFrame
        locale={locale}
        titleId="passive-income-goal-title"
        title={text("analysis.passiveIncomeGoalDialogTitle")}
        className="compact-dialog passive-income-goal-dialog"
        onClose={onCancel}
        footer={
          <>
            {goal > 0 ? (
              <button type="button" className="goal-delete-action" onClick={() => onSave(0)}>
                <Trash2 size={18} />
                {text("portfolio.goalDelete")}
              </button>
            ) : null}
            <button type="button" onClick={onCancel}>
              {text("common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={apply}>
              <CheckMark size={18} />
              {text("common.save")}
            </button>
          </>
        }
      >
        <div className="passive-income-goal-stepper">
          <button
            type="button"
            className="goal-step-button"
            aria-label={text("analysis.passiveIncomeGoalDecrease", { step: stepText })}
            disabled={value <= 0}
            onClick={() => setValue((current) => stepGoalAmount(current, -1))}
          >
            <span aria-hidden="true">−</span>
            <small aria-hidden="true">{stepText}</small>
          </button>
          <NumberField
            label={text("analysis.passiveIncomeGoalAmount")}
            value={value}
            precision={0}
            min={0}
            max={maximumGoalAmount}
            autoFocus
            selectOnFocus
            className="passive-income-goal-field"
            onChange={(next) => setValue(Math.round(next))}
          />
          <button
            type="button"
            className="goal-step-button"
            aria-label={text("analysis.passiveIncomeGoalIncrease", { step: stepText })}
            disabled={value >= maximumGoalAmount}
            onClick={() => setValue((current) => stepGoalAmount(current, 1))}
          >
            <span aria-hidden="true">+</span>
            <small aria-hidden="true">{stepText}</small>
          </button>
        </div>
        {estimate !== undefined ? (
          <div className="passive-income-goal-estimate" data-testid="goal-dialog-estimate">
            {estimate.status === "estimated" ? (
              <>
                <p>{text("passiveIncome.goalEstimateDuration", { months: String(estimate.monthsRemaining) })}</p>
                <p>{text("passiveIncome.goalEstimateTarget", { date: dateFormat.format(monthDate(estimate.targetDate)) })}</p>
              </>
            ) : (
              <p>{text(estimate.status === "reached" ? "passiveIncome.goalReached" : "passiveIncome.goalEstimateUnavailable")}</p>
            )}
            <p>{explanation}</p>
            {explanation !== help ? <p className="passive-income-small-print">{help}</p> : null}
          </div>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}
