// The small pieces of the goal dialog: a help mark, a group of radio cards,
// a read-only figure, the list of what a save still misses, and the card of
// the goal's projection with its analysis.

import { useEffect, useId, useRef, useState, type ReactNode } from "react";
import { goalCurrency, usesTargetDateContribution, type GoalProjection } from "../../analysis/goals";
import type { InvestmentGoal, VoreviDocument } from "../../document/types";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CircleHelp } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import type { GoalSectionId } from "./goalDialogModel";
import { currentFigureInGoalCurrency, currentFigureLabelKey, goalProblemKey, isYieldProblem, type GoalFormats } from "./goalPresentation";

export function HelpMark({ text }: { readonly text: string }) {
  const [open, setOpen] = useState(false);
  return (
    <span className="goal-help-mark">
      <button type="button" className="goal-help-button" aria-label={text} title={text} onClick={() => setOpen(!open)} onBlur={() => setOpen(false)} onMouseLeave={() => setOpen(false)}>
        <CircleHelp size={16} />
      </button>
      {open ? (
        <span className="goal-help-popover" role="tooltip">
          {text}
        </span>
      ) : null}
    </span>
  );
}

export interface CardChoice<T extends string> {
  readonly value: T;
  readonly label: string;
  readonly detail?: string;
  readonly unavailableReason?: string;
}

export function CardRadioGroup<T extends string>({ label, choices, value, onChange, focusSelected, className }: {
  readonly label: string;
  readonly choices: readonly CardChoice<T>[];
  readonly value: T | undefined;
  readonly onChange: (value: T) => void;
  readonly focusSelected?: boolean;
  readonly className: string;
}) {
  const name = useId();
  const selectedRef = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (focusSelected) selectedRef.current?.focus();
  }, [focusSelected]);
  return (
    <fieldset className={`goal-card-radio-group ${className}`}>
      <legend>{label}</legend>
      <div className="goal-card-radios">
        {choices.map((choice) => {
          const disabled = choice.unavailableReason !== undefined;
          const checked = choice.value === value;
          return (
            <label key={choice.value} className={`goal-radio-card${checked ? " is-selected" : ""}${disabled ? " is-disabled" : ""}`} title={choice.unavailableReason}>
              <input
                ref={checked ? selectedRef : undefined}
                type="radio"
                name={name}
                value={choice.value}
                checked={checked}
                disabled={disabled}
                aria-disabled={disabled || undefined}
                onChange={() => {
                  if (!disabled) onChange(choice.value);
                }}
              />
              <span className="goal-radio-text">
                <strong>{choice.label}</strong>
                {choice.detail ? <small>{choice.detail}</small> : null}
                {choice.unavailableReason ? <small className="goal-radio-reason">{choice.unavailableReason}</small> : null}
              </span>
            </label>
          );
        })}
      </div>
    </fieldset>
  );
}

export function ReadOnlyFigure({ label, value }: { readonly label: string; readonly value: string }) {
  return (
    <div className="field goal-readonly-field">
      <span className="field-label">{label}</span>
      <output>{value}</output>
    </div>
  );
}

export function GoalValidationDialog({ locale, warnings, onClose }: { readonly locale: Locale; readonly warnings: readonly string[]; readonly onClose: () => void }) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="goal-validation-dialog-title"
        title={uiText(locale, "investmentGoals.missingFieldsTitle")}
        className="compact-dialog goal-validation-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose} autoFocus>
            {uiText(locale, "investmentGoals.ok")}
          </button>
        }
      >
        <ul className="goal-validation-list">
          {warnings.map((warning) => (
            <li key={warning}>{warning}</li>
          ))}
        </ul>
      </DialogFrame>
    </DialogPortal>
  );
}

export function GoalProjectionCard({ document, goal, projection, locale, formats, onSection }: {
  readonly document: VoreviDocument;
  readonly goal: InvestmentGoal;
  readonly projection: GoalProjection;
  readonly locale: Locale;
  readonly formats: GoalFormats;
  readonly onSection: (section: GoalSectionId) => void;
}) {
  const text = (key: string) => uiText(locale, key);
  const currency = goalCurrency(document, goal);
  const perMonth = `/${text("investmentGoals.monthShort")}`;
  const targetDateMode = usesTargetDateContribution(goal);
  const problem = goalProblemKey(projection);
  const scopeCase = projection.issues.includes("empty_scope") || projection.issues.includes("missing_scope_items");
  const yieldCase = !scopeCase && isYieldProblem(projection);
  let analysis: ReactNode = null;
  if (projection.status === "reached") {
    analysis = (
      <div className="goal-analysis is-positive" role="status">
        <strong>{text("investmentGoals.goalReached")}</strong>
        <p>{text("investmentGoals.alreadyReached")}</p>
      </div>
    );
  } else if (problem !== undefined || projection.issues.includes("missing_target")) {
    const sentence = scopeCase ? text("investmentGoals.scopeRequiredForProjection") : yieldCase ? text(problem as string) : text("investmentGoals.projectionIncomplete");
    analysis = (
      <div className="goal-analysis is-warning" role="status">
        <strong>{text("investmentGoals.projectionUnavailable")}</strong>
        <p>{sentence}</p>
        {projection.issues.includes("missing_target") ? <p className="goal-analysis-missing">{text("investmentGoals.missingTarget")}</p> : null}
        {scopeCase ? (
          <button type="button" onClick={() => onSection("scope")}>
            {`${text("investmentGoals.configureScope")} ›`}
          </button>
        ) : yieldCase ? (
          <button type="button" onClick={() => onSection("assumptions")}>
            {`${text("investmentGoals.correctAssumptions")} ›`}
          </button>
        ) : null}
      </div>
    );
  }
  return (
    <div className="goal-projection-card">
      <div className="goal-projection-figures">
        <ReadOnlyFigure label={text(currentFigureLabelKey(goal.type))} value={currentFigureInGoalCurrency(document, goal, projection, formats)} />
        {targetDateMode ? (
          <ReadOnlyFigure
            label={text("investmentGoals.monthlyInvestment")}
            value={projection.requiredMonthlyInvestment === null ? formats.unavailable : `${formats.moneyTwo(projection.requiredMonthlyInvestment, currency)}${formats.masked ? "" : perMonth}`}
          />
        ) : (
          <ReadOnlyFigure label={text("investmentGoals.estimatedDate")} value={projection.estimatedDate === null ? formats.unavailable : formats.date(projection.estimatedDate)} />
        )}
      </div>
      {analysis}
    </div>
  );
}
