// The goal dialog: creates or edits one investment goal in three sections
// (Scope, Goal, Assumptions) on a working copy, shows the goal's projection as
// the user types, checks the copy before saving and hands the saved goal
// back. It never changes the document itself.

import { useEffect, useId, useMemo, useRef, useState, type ReactNode } from "react";
import { goalCurrency, projectInvestmentGoal, usesTargetDateContribution, type GoalProjection } from "../../analysis/goals";
import type { InvestmentGoal, InvestmentGoalScopeType, InvestmentGoalType, VoreviDocument } from "../../document/types";
import { SectionedAssetDialog } from "../../assets/SectionedAssetDialog";
import { CountryCombobox } from "../../dialogs/CountryCombobox";
import { CurrencyCombobox } from "../../dialogs/CurrencyCombobox";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CircleHelp, Goal, SlidersHorizontal, Target, TrendingUp } from "../../dialogs/icons";
import { artworks } from "../../dialogs/icons/artworks";
import { NumberField } from "../../dialogs/NumberField";
import { SearchableEntitySelect } from "../../dialogs/SearchableEntitySelect";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import {
  availableGoalScopeTypes,
  familySelectOptions,
  goalAssetOptions,
  goalSupportOptions,
  isGoalScopeComplete,
  savedGoal,
  scopeTypeOrder,
  targetOf,
  validateGoal,
  withScopeChange,
  withScopeType,
  withTarget,
  type GoalSectionId,
  type GoalValidation,
} from "./goalDialogModel";
import { GoalMultiSelect } from "./GoalMultiSelect";
import { currentFigureInGoalCurrency, currentFigureLabelKey, goalFormats, goalProblemKey, goalTypes, goalTypeLabel, isYieldProblem, type GoalFormats } from "./goalPresentation";

export interface InvestmentGoalDialogProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly initialGoal: InvestmentGoal;
  readonly initialSection?: GoalSectionId;
  /** Opened from the budget page: the Goal section with the target focused and selected. */
  readonly focusTarget?: boolean;
  /** The local business date ("YYYY-MM-DD"): a target date must be later. */
  readonly today: string;
  /** The moment of the projections (now by default). */
  readonly now?: () => Date;
  readonly onSave: (goal: InvestmentGoal) => void;
  readonly onCancel: () => void;
}

const typeExamples: Readonly<Record<InvestmentGoalType, string>> = {
  value: "investmentGoals.valueExample1",
  allocation: "investmentGoals.allocationExample1",
  passive_income: "investmentGoals.passiveExample1",
};

const scopeTypeLabels: Readonly<Record<InvestmentGoalScopeType, string>> = {
  assets: "investmentGoals.scopeAssets",
  supports: "investmentGoals.scopeSupport",
  currency: "investmentGoals.scopeCurrency",
  country: "investmentGoals.scopeCountry",
  family: "investmentGoals.scopeFamily",
};

function HelpMark({ text }: { readonly text: string }) {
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

interface CardChoice<T extends string> {
  readonly value: T;
  readonly label: string;
  readonly detail?: string;
  readonly unavailableReason?: string;
}

function CardRadioGroup<T extends string>({ label, choices, value, onChange, focusSelected, className }: {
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

function ReadOnlyFigure({ label, value }: { readonly label: string; readonly value: string }) {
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

export function InvestmentGoalDialog({ document, locale, initialGoal, initialSection = "scope", focusTarget = false, today, now = () => new Date(), onSave, onCancel }: InvestmentGoalDialogProps) {
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const exists = (document.investmentGoals ?? []).some((goal) => goal.id === initialGoal.id);
  const [goal, setGoal] = useState<InvestmentGoal>(initialGoal);
  const [chosenScope, setChosenScope] = useState<InvestmentGoalScopeType | undefined>(exists ? initialGoal.scopeType : undefined);
  const [section, setSection] = useState<GoalSectionId>(focusTarget ? "objective" : initialSection);
  const [targetDateMode, setTargetDateMode] = useState(() => usesTargetDateContribution(initialGoal));
  const [validation, setValidation] = useState<GoalValidation | undefined>(undefined);
  const effectiveGoal = useMemo<InvestmentGoal>(() => ({ ...goal, contributionMode: targetDateMode ? "target_date" : "fixed" }), [goal, targetDateMode]);
  const projection = useMemo(() => projectInvestmentGoal(document, effectiveGoal, now()), [document, effectiveGoal]); // eslint-disable-line react-hooks/exhaustive-deps
  const formats = useMemo(() => goalFormats(locale, document.primaryCurrency, document.obfuscateValues), [locale, document.primaryCurrency, document.obfuscateValues]);
  const assetOptions = useMemo(() => goalAssetOptions(document, locale), [document, locale]);
  const supportOptions = useMemo(() => goalSupportOptions(document, locale), [document, locale]);
  const scopeTypes = useMemo(() => availableGoalScopeTypes(document), [document]);
  const families = useMemo(() => familySelectOptions(locale), [locale]);
  const currency = goalCurrency(document, goal);
  const nameRef = useRef<HTMLInputElement>(null);
  const targetFocus = useRef(focusTarget);
  const update = (change: Partial<InvestmentGoal>) => setGoal((current) => ({ ...current, ...change }));

  const save = () => {
    const result = validateGoal(goal, chosenScope, targetDateMode, today, locale);
    if (result !== undefined) {
      setValidation(result);
      return;
    }
    onSave(savedGoal(goal, targetDateMode));
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });

  useEffect(() => {
    if (section === "objective" && !targetFocus.current) nameRef.current?.focus();
  }, [section]);

  const noAssets = assetOptions.length === 0;
  const scopeSection = (
    <>
      <CardRadioGroup<InvestmentGoalType>
        className="goal-type-picker"
        label={text("investmentGoals.type")}
        value={goal.type}
        focusSelected={section === "scope"}
        choices={goalTypes.map((type) => ({
          value: type,
          label: goalTypeLabel(locale, type),
          detail: text(typeExamples[type]),
          unavailableReason: type === "allocation" && noAssets ? text("investmentGoals.allocationUnavailable") : undefined,
        }))}
        onChange={(type) => update({ type })}
      />
      <CardRadioGroup<InvestmentGoalScopeType>
        className="goal-scope-type-picker"
        label={text("investmentGoals.scope")}
        value={chosenScope}
        choices={scopeTypeOrder.map((scopeType) => ({
          value: scopeType,
          label: text(scopeTypeLabels[scopeType]),
          unavailableReason: scopeTypes.has(scopeType)
            ? undefined
            : scopeType === "assets"
              ? text("investmentGoals.assetsScopeUnavailable")
              : text("investmentGoals.supportScopeUnavailable"),
        }))}
        onChange={(scopeType) => {
          setChosenScope(scopeType);
          setGoal((current) => withScopeType(document, current, scopeType));
        }}
      />
      {chosenScope === "family" ? (
        <SearchableEntitySelect
          label={text("investmentGoals.chooseFamily")}
          value={goal.family ?? ""}
          options={families}
          noneLabel={text("investmentGoals.chooseFamily")}
          searchPlaceholder={text("investmentGoals.chooseFamily")}
          noResultsLabel={text("common.noResults")}
          cancelLabel={text("common.cancel")}
          onChange={(family) =>
            setGoal((current) => {
              if (family === "") {
                const { family: _removed, ...rest } = current;
                return rest as InvestmentGoal;
              }
              return { ...current, family: family as InvestmentGoal["family"] };
            })
          }
        />
      ) : null}
      {chosenScope === "supports" ? (
        <GoalMultiSelect
          icon={artworks.CreditCard}
          options={supportOptions}
          value={goal.supportIds ?? []}
          texts={{
            label: text("investmentGoals.chooseSupports"),
            selected: (count) => text("investmentGoals.selectedSupports", { count }),
            search: text("investmentGoals.searchSupports"),
            clear: text("investmentGoals.clearSupports"),
            noResults: text("common.noResults"),
            cancel: text("common.cancel"),
          }}
          onChange={(ids) => setGoal((current) => withScopeChange(document, current, { supportIds: [...ids] }))}
        />
      ) : null}
      {chosenScope === "country" ? (
        <CountryCombobox
          label={text("investmentGoals.chooseCountry")}
          value={goal.countryCode ?? ""}
          locale={locale}
          allowNone
          noneLabel={text("investmentGoals.chooseCountry")}
          onChange={(code) =>
            setGoal((current) => {
              if (code === "") {
                const { countryCode: _removed, ...rest } = current;
                return rest as InvestmentGoal;
              }
              return { ...current, countryCode: code };
            })
          }
        />
      ) : null}
      {chosenScope === "currency" ? (
        <CurrencyCombobox
          label={text("investmentGoals.chooseCurrency")}
          value={goal.scopeCurrency ?? ""}
          locale={locale}
          emptyLabel={text("investmentGoals.chooseCurrency")}
          onChange={(code) => setGoal((current) => withScopeChange(document, current, { scopeCurrency: code }))}
        />
      ) : null}
      {chosenScope === "assets" ? (
        <GoalMultiSelect
          icon={artworks.Wallet}
          options={assetOptions}
          value={(goal.assetRefs ?? []).map((ref) => `${ref.family}:${ref.id}`)}
          texts={{
            label: text("investmentGoals.chooseAssets"),
            selected: (count) => text("investmentGoals.selectedAssets", { count }),
            search: text("investmentGoals.searchAssets"),
            clear: text("investmentGoals.clearAssets"),
            noResults: text("common.noResults"),
            cancel: text("common.cancel"),
          }}
          onChange={(ids) =>
            setGoal((current) =>
              withScopeChange(document, current, {
                assetRefs: ids.map((id) => {
                  const at = id.indexOf(":");
                  return { family: id.slice(0, at) as never, id: id.slice(at + 1) };
                }),
              }),
            )
          }
        />
      ) : null}
      {chosenScope !== undefined && isGoalScopeComplete(goal) ? (
        <div className="goal-scope-figures">
          <ReadOnlyFigure label={text(currentFigureLabelKey(goal.type))} value={currentFigureInGoalCurrency(document, effectiveGoal, projection, formats)} />
          <ReadOnlyFigure label={text("investmentGoals.scopeAssetCount")} value={String(projection.scopeAssetCount)} />
        </div>
      ) : null}
    </>
  );

  const targetUnit =
    goal.type === "allocation" ? "%" : goal.type === "passive_income" ? `${goal.targetCurrency}/${text("investmentGoals.monthShort")}` : goal.targetCurrency;
  const objectiveSection = (
    <>
      <div className="field">
        <label htmlFor="investment-goal-name">{text("investmentGoals.name")}</label>
        <input id="investment-goal-name" ref={nameRef} type="text" value={goal.name} onChange={(event) => update({ name: event.target.value })} />
      </div>
      {goal.type !== "allocation" ? (
        <CurrencyCombobox label={text("accounts.currency")} value={goal.targetCurrency} locale={locale} onChange={(code) => update({ targetCurrency: code })} />
      ) : null}
      <div className="goal-number-with-unit">
        <NumberField
          key={`target-${goal.type}`}
          id="investment-goal-target"
          label={text("investmentGoals.target")}
          value={targetOf(goal)}
          precision={goal.type === "allocation" ? 2 : 0}
          min={goal.type === "passive_income" ? -(2 ** 53 - 1) : 0}
          max={goal.type === "allocation" ? 100 : undefined}
          autoFocus={targetFocus.current}
          selectOnFocus={targetFocus.current}
          onChange={(value) => setGoal((current) => withTarget(current, value))}
        />
        <span className="goal-unit">{targetUnit}</span>
      </div>
      <fieldset className="goal-contribution-mode">
        <legend>{text("investmentGoals.contributionMode")}</legend>
        {(
          [
            [false, "investmentGoals.fixedContribution", "investmentGoals.fixedContributionHelp"],
            [true, "investmentGoals.targetDateContribution", "investmentGoals.targetDateContributionHelp"],
          ] as const
        ).map(([mode, label, help]) => (
          <label key={label} className={`goal-radio-card${targetDateMode === mode ? " is-selected" : ""}`}>
            <input type="radio" name="investment-goal-contribution-mode" checked={targetDateMode === mode} onChange={() => setTargetDateMode(mode)} />
            <span className="goal-radio-text">
              <strong>{text(label)}</strong>
              <small>{text(help)}</small>
            </span>
          </label>
        ))}
      </fieldset>
      {targetDateMode ? (
        <>
          <div className="field">
            <label htmlFor="investment-goal-target-date">{text("investmentGoals.targetDate")}</label>
            <input id="investment-goal-target-date" type="date" value={goal.targetDate} onChange={(event) => update({ targetDate: event.target.value })} />
          </div>
          <ReadOnlyFigure
            label={text("investmentGoals.monthlyInvestment")}
            value={
              projection.requiredMonthlyInvestment === null
                ? formats.unavailable
                : `${formats.moneyTwo(projection.requiredMonthlyInvestment, currency)}${formats.masked ? "" : `/${text("investmentGoals.monthShort")}`}`
            }
          />
        </>
      ) : (
        <div className="goal-number-with-unit">
          <NumberField
            id="investment-goal-planned"
            label={text("investmentGoals.plannedMonthlyFull")}
            value={goal.plannedMonthlyInvestment}
            precision={2}
            onChange={(value) => update({ plannedMonthlyInvestment: value })}
          />
          <span className="goal-unit">{`${currency}/${text("investmentGoals.monthShort")}`}</span>
        </div>
      )}
      <GoalProjectionCard document={document} goal={effectiveGoal} projection={projection} locale={locale} formats={formats} onSection={setSection} />
    </>
  );

  const assumptionsSection = (
    <>
      <fieldset className="goal-assumption-group">
        <legend>{text("investmentGoals.incomeYield")}</legend>
        <label className="goal-check">
          <input type="checkbox" checked={goal.reinvestIncome} onChange={(event) => update({ reinvestIncome: event.target.checked })} />
          {text("investmentGoals.reinvest")}
          <HelpMark text={text("investmentGoals.reinvestHelp")} />
        </label>
        <div className="goal-yield-mode" role="radiogroup" aria-label={text("investmentGoals.incomeYield")}>
          {(
            [
              ["scope", "investmentGoals.scopeYield", "investmentGoals.scopeYieldHelp"],
              ["custom", "investmentGoals.customYield", "investmentGoals.customYieldHelp"],
            ] as const
          ).map(([mode, label, help]) => (
            <label key={mode} className="goal-check" title={text(help)}>
              <input type="radio" name="investment-goal-yield-mode" checked={goal.incomeYieldMode === mode} onChange={() => update({ incomeYieldMode: mode })} />
              {text(label)}
            </label>
          ))}
        </div>
        {goal.incomeYieldMode === "custom" ? (
          <div className="goal-number-with-unit">
            <NumberField
              id="investment-goal-custom-yield"
              label={text("investmentGoals.selectedYield")}
              value={goal.customAnnualIncomeYieldPercent}
              precision={2}
              min={-100}
              onChange={(value) => update({ customAnnualIncomeYieldPercent: value })}
            />
            <span className="goal-unit">%</span>
          </div>
        ) : (
          <ReadOnlyFigure
            label={text("investmentGoals.selectedYield")}
            value={projection.effectiveAnnualReturnPercent === null ? formats.unavailable : formats.percent(projection.effectiveAnnualReturnPercent, 2)}
          />
        )}
      </fieldset>
      {goal.type !== "passive_income" ? (
        <fieldset className="goal-assumption-group">
          <legend>{text("investmentGoals.annualValuationSection")}</legend>
          <label className="goal-check">
            <input type="checkbox" checked={goal.includeAnnualValuation} onChange={(event) => update({ includeAnnualValuation: event.target.checked })} />
            {text("investmentGoals.includeValuation")}
            <HelpMark text={text("investmentGoals.valuationHelp")} />
          </label>
          {goal.includeAnnualValuation ? (
            <div className="goal-number-with-unit">
              <NumberField
                id="investment-goal-valuation"
                label={text("investmentGoals.annualRate")}
                value={goal.annualValuationPercent}
                precision={2}
                min={-100}
                onChange={(value) => update({ annualValuationPercent: value })}
              />
              <span className="goal-unit">%</span>
            </div>
          ) : null}
        </fieldset>
      ) : null}
      <fieldset className="goal-assumption-group">
        <legend>{text("passiveIncome.excludeLiabilitiesFromDetails")}</legend>
        <label className="goal-check">
          <input type="checkbox" checked={goal.excludeLiabilities} onChange={(event) => update({ excludeLiabilities: event.target.checked })} />
          {text("passiveIncome.excludeLiabilitiesFromDetails")}
        </label>
      </fieldset>
    </>
  );

  return (
    <>
      <SectionedAssetDialog
        title={text(initialGoal.name === "" ? "investmentGoals.add" : "investmentGoals.edit")}
        titleIcon={<Goal size={22} />}
        closeLabel={text("common.close")}
        cancelLabel={text("common.cancel")}
        saveLabel={text("common.save")}
        deleteLabel={text("common.delete")}
        className="investment-goal-dialog"
        labelledBy="investment-goal-dialog-title"
        activeSectionId={section}
        onActiveSectionChange={(id) => setSection(id as GoalSectionId)}
        onCancel={onCancel}
        onSave={save}
        sections={[
          { id: "scope", label: text("investmentGoals.general"), summary: text("investmentGoals.generalSummary"), icon: <Target size={20} />, content: scopeSection },
          { id: "objective", label: text("investmentGoals.objective"), summary: text("investmentGoals.objectiveSummary"), icon: <TrendingUp size={20} />, content: objectiveSection },
          { id: "assumptions", label: text("investmentGoals.assumptions"), summary: text("investmentGoals.assumptionsSummary"), icon: <SlidersHorizontal size={20} />, content: assumptionsSection },
        ]}
      />
      {validation !== undefined ? (
        <GoalValidationDialog
          locale={locale}
          warnings={validation.warnings}
          onClose={() => {
            const next = validation.section;
            setValidation(undefined);
            setSection(next);
          }}
        />
      ) : null}
    </>
  );
}
