// The three sections of the goal dialog (Scope, Goal, Assumptions), each
// drawing from and writing to the dialog's working copy of the goal.

import type { Dispatch, RefObject, SetStateAction } from "react";
import type { GoalProjection } from "../../analysis/goals";
import type { InvestmentGoal, InvestmentGoalScopeType, InvestmentGoalType, VoreviDocument } from "../../document/types";
import { CountryCombobox } from "../../dialogs/CountryCombobox";
import { CurrencyCombobox } from "../../dialogs/CurrencyCombobox";
import { artworks } from "../../dialogs/icons/artworks";
import { NumberField } from "../../dialogs/NumberField";
import { SearchableEntitySelect } from "../../dialogs/SearchableEntitySelect";
import type { Locale } from "../../i18n/locales";
import { CardRadioGroup, GoalProjectionCard, HelpMark, ReadOnlyFigure } from "./goalDialogParts";
import { isGoalScopeComplete, scopeTypeOrder, targetOf, withScopeChange, withScopeType, withTarget, type GoalPickerOption, type GoalSectionId } from "./goalDialogModel";
import { GoalMultiSelect } from "./GoalMultiSelect";
import { currentFigureInGoalCurrency, currentFigureLabelKey, goalTypes, goalTypeLabel, type GoalFormats } from "./goalPresentation";

type Text = (key: string, values?: Record<string, string | number>) => string;

/** The dialog's working copy of the goal and what the sections read from it. */
export interface GoalDraft {
  readonly goal: InvestmentGoal;
  readonly setGoal: Dispatch<SetStateAction<InvestmentGoal>>;
  readonly update: (change: Partial<InvestmentGoal>) => void;
  readonly chosenScope: InvestmentGoalScopeType | undefined;
  readonly setChosenScope: (scope: InvestmentGoalScopeType) => void;
  readonly targetDateMode: boolean;
  readonly setTargetDateMode: (mode: boolean) => void;
  /** The goal with the chosen contribution mode: what the projection is of. */
  readonly effectiveGoal: InvestmentGoal;
  readonly projection: GoalProjection;
  readonly formats: GoalFormats;
  readonly currency: string;
}

interface SectionProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly text: Text;
  readonly draft: GoalDraft;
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

export interface GoalScopeOptions {
  readonly assetOptions: readonly GoalPickerOption[];
  readonly supportOptions: readonly GoalPickerOption[];
  readonly scopeTypes: ReadonlySet<InvestmentGoalScopeType>;
  readonly families: readonly GoalPickerOption[];
}

export function GoalScopeSection({ document, locale, text, draft, options, focusType }: SectionProps & { readonly options: GoalScopeOptions; readonly focusType: boolean }) {
  const { goal, setGoal, update, chosenScope, effectiveGoal, projection, formats } = draft;
  const { assetOptions, scopeTypes } = options;
  const noAssets = assetOptions.length === 0;
  return (
    <>
      <CardRadioGroup<InvestmentGoalType>
        className="goal-type-picker"
        label={text("investmentGoals.type")}
        value={goal.type}
        focusSelected={focusType}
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
          draft.setChosenScope(scopeType);
          setGoal((current) => withScopeType(document, current, scopeType));
        }}
      />
      <GoalScopeItems document={document} locale={locale} text={text} draft={draft} options={options} />
      {chosenScope !== undefined && isGoalScopeComplete(goal) ? (
        <div className="goal-scope-figures">
          <ReadOnlyFigure label={text(currentFigureLabelKey(goal.type))} value={currentFigureInGoalCurrency(document, effectiveGoal, projection, formats)} />
          <ReadOnlyFigure label={text("investmentGoals.scopeAssetCount")} value={String(projection.scopeAssetCount)} />
        </div>
      ) : null}
    </>
  );
}

/** The picker of what the chosen scope covers: a family, supports, a country, a currency or assets. */
function GoalScopeItems({ document, locale, text, draft, options }: SectionProps & { readonly options: GoalScopeOptions }) {
  const { goal, setGoal, chosenScope } = draft;
  const { assetOptions, supportOptions, families } = options;
  return (
    <>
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
    </>
  );
}

export function GoalObjectiveSection({ document, locale, text, draft, nameRef, focusTarget, onSection }: SectionProps & {
  readonly nameRef: RefObject<HTMLInputElement | null>;
  /** Opened to edit the target: it takes the focus and is selected. */
  readonly focusTarget: boolean;
  readonly onSection: (section: GoalSectionId) => void;
}) {
  const { goal, setGoal, update, targetDateMode, setTargetDateMode, effectiveGoal, projection, formats, currency } = draft;
  const targetUnit =
    goal.type === "allocation" ? "%" : goal.type === "passive_income" ? `${goal.targetCurrency}/${text("investmentGoals.monthShort")}` : goal.targetCurrency;
  return (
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
          autoFocus={focusTarget}
          selectOnFocus={focusTarget}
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
      <GoalProjectionCard document={document} goal={effectiveGoal} projection={projection} locale={locale} formats={formats} onSection={onSection} />
    </>
  );
}

export function GoalAssumptionsSection({ text, draft }: Pick<SectionProps, "text" | "draft">) {
  const { goal, update, projection, formats } = draft;
  return (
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
}
