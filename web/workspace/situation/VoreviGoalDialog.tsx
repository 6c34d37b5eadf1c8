// The wealth-goal dialog: sets, changes or removes the document's target net
// wealth with steps sized to the amount, and shows when the goal would be
// reached at the recent pace. It hands the new goal back (0 removes it); the
// workspace stores it as one undoable change.

import { useMemo, useState } from "react";
import { estimateVoreviGoal, goalAmountCeiling, goalAmountStep } from "../../analysis/voreviGoal";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { NumberField } from "../../dialogs/NumberField";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import { maximumAmount } from "../../document/constants";
import type { HistoryPoint } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import type { DialogProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { formatMonthYear } from "./situationFormat";
import { netVorevi } from "../../document/valuation";

export interface VoreviGoalDialogProps {
  readonly locale: Locale;
  /** The stored goal (0 without one). */
  readonly goal: number;
  /** The current net wealth. */
  readonly currentValue: number;
  readonly history: readonly Pick<HistoryPoint, "date" | "totalValue">[];
  readonly onSave: (goal: number) => void;
  readonly onCancel: () => void;
  /** The current moment (tests). */
  readonly now?: Date;
}

const clampGoal = (value: number) => Math.min(maximumAmount, Math.max(0, Number.isFinite(value) ? value : 0));

/** Steps and quick amounts in the locale's compact notation with at most one decimal ("10K"). */
function compactAmount(locale: Locale, value: number): string {
  return new Intl.NumberFormat(toBcp47Locale(locale), { notation: "compact", maximumFractionDigits: 1 }).format(value);
}

export function VoreviGoalDialog({ locale, goal, currentValue, history, onSave, onCancel, now }: VoreviGoalDialogProps) {
  const [amount, setAmount] = useState(() => (goal > 0 ? clampGoal(goal) : goalAmountCeiling(currentValue)));
  const step = goalAmountStep(amount > 0 ? amount : currentValue);
  const quick = [1, 2.5, 5, 10].map((factor) => factor * step);
  const estimate = useMemo(() => estimateVoreviGoal(history, currentValue, Math.max(0, amount), now), [history, currentValue, amount, now]);
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const save = () => onSave(clampGoal(amount));
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });
  const change = (delta: number) => setAmount((current) => clampGoal(current + delta));
  const goalLabel = text("portfolio.goalAmount");

  let estimateLines: string[] = [];
  if (estimate.status === "estimated") {
    estimateLines = [
      text("portfolio.goalEstimateDuration", { months: estimate.monthsRemaining }),
      text("portfolio.goalEstimateTarget", { date: formatMonthYear(locale, estimate.targetDate) }),
    ];
  } else if (estimate.status === "reached") estimateLines = [text("portfolio.goalReached")];
  else if (estimate.status === "insufficient_history") estimateLines = [text("portfolio.goalEstimateInsufficient")];
  else estimateLines = [text("portfolio.goalEstimateNoPositiveTrend")];

  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="goal-dialog-title"
        title={text("portfolio.goalEdit")}
        className="compact-dialog vorevi-goal-dialog"
        onClose={onCancel}
        footer={
          <>
            {goal > 0 ? (
              <button type="button" className="danger-action vorevi-goal-delete" onClick={() => onSave(0)}>
                {text("portfolio.goalDelete")}
              </button>
            ) : null}
            <button type="button" className="secondary-action" onClick={onCancel}>
              {text("common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={save}>
              {text("common.save")}
            </button>
          </>
        }
      >
        <div className="vorevi-goal-editor">
          <button
            type="button"
            className="vorevi-goal-step"
            disabled={amount <= 0}
            aria-label={`${goalLabel} - ${compactAmount(locale, step)}`}
            onClick={() => change(-step)}
          >
            {`- ${compactAmount(locale, step)}`}
          </button>
          <NumberField label={goalLabel} value={amount} max={maximumAmount} selectOnFocus autoFocus onChange={(value) => setAmount(clampGoal(value))} />
          <button
            type="button"
            className="vorevi-goal-step"
            disabled={amount >= maximumAmount}
            aria-label={`${goalLabel} + ${compactAmount(locale, step)}`}
            onClick={() => change(step)}
          >
            {`+ ${compactAmount(locale, step)}`}
          </button>
        </div>
        <div className="vorevi-goal-quick">
          {quick.map((value) => (
            <button key={`plus-${value}`} type="button" disabled={amount >= maximumAmount} aria-label={`${goalLabel} + ${compactAmount(locale, value)}`} onClick={() => change(value)}>
              {`+${compactAmount(locale, value)}`}
            </button>
          ))}
        </div>
        <div className="vorevi-goal-quick">
          {quick.map((value) => (
            <button key={`minus-${value}`} type="button" disabled={amount - value < 0} aria-label={`${goalLabel} - ${compactAmount(locale, value)}`} onClick={() => change(-value)}>
              {`-${compactAmount(locale, value)}`}
            </button>
          ))}
        </div>
        {amount > 0 ? (
          <div className="vorevi-goal-estimate" aria-live="polite">
            {estimateLines.map((line) => (
              <p key={line}>{line}</p>
            ))}
            <p className="vorevi-goal-disclaimer">{text("portfolio.goalEstimateDisclaimer")}</p>
          </div>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

/** The dialog slot "vorevi-goal": reads the open document and stores the goal as one undoable change. */
export function VoreviGoalDialogSlot({ locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const document = workspace.view.document;
  const currentValue = useMemo(() => netVorevi(document), [document]);
  return (
    <VoreviGoalDialog
      locale={locale}
      goal={document.voreviGoal}
      currentValue={currentValue}
      history={document.history ?? []}
      onCancel={close}
      onSave={(goal) => {
        workspace.updateDocument((latest) => (latest.voreviGoal === goal ? latest : { ...latest, voreviGoal: goal }));
        close();
      }}
    />
  );
}
