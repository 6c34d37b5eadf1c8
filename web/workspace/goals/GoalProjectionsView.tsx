// The projection view ("Projections" on the goals page): the portfolio
// projection as projected wealth with and without the planned contributions,
// or as the projected allocation by family; a temporary scenario (never
// stored, back to the defaults each time the view is shown), its summary,
// conflicting goal assumptions, the end values, the allocation targets and
// the explanations dialog.

import { useEffect, useMemo, useRef, useState } from "react";
import { portfolioProjectionDefaults, projectPortfolio, type PortfolioProjectionOptions, type ProjectionHorizon } from "../../analysis/portfolioProjection";
import type { InvestmentGoalType, VoreviDocument } from "../../document/types";
import { Info, SlidersHorizontal } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { TimeSeriesChart, type ChartGuide } from "../charts/TimeSeriesChart";
import { GoalProjectionExplanationsDialog } from "./GoalProjectionExplanationsDialog";
import { Check } from "./goalGlyphs";
import { familyLabel, goalFormats, goalTypeLabel, goalTypes } from "./goalPresentation";
import { allocationSeries, milestoneGroups, projectionChartDates, projectionColors, projectsAnything, scenarioSummary, wealthSeries } from "./projectionModel";
import { projectionTexts } from "./projectionTexts";

export interface GoalProjectionsViewProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  /** The moment of the projection (now by default). */
  readonly now?: () => Date;
}

const horizons: readonly ProjectionHorizon[] = ["goals", "5_years", "10_years", "20_years"];

export function GoalProjectionsView({ document, locale, now = () => new Date() }: GoalProjectionsViewProps) {
  const texts = projectionTexts[locale];
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const [mode, setMode] = useState<"vorevi" | "allocation">("vorevi");
  const [options, setOptions] = useState<PortfolioProjectionOptions>(portfolioProjectionDefaults);
  const [showBaseline, setShowBaseline] = useState(true);
  const [explanationsOpen, setExplanationsOpen] = useState(false);
  const [scenarioOpen, setScenarioOpen] = useState(false);
  const [chosenAllocationGoal, setChosenAllocationGoal] = useState<string | undefined>(undefined);
  // The moment is read again whenever the document or the scenario changes.
  const projection = useMemo(() => projectPortfolio(document, options, now()), [document, options]); // eslint-disable-line react-hooks/exhaustive-deps
  const formats = useMemo(() => goalFormats(locale, document.primaryCurrency, document.obfuscateValues), [locale, document.primaryCurrency, document.obfuscateValues]);
  const tag = toBcp47Locale(locale);
  const chartDate = useMemo(() => {
    const format = new Intl.DateTimeFormat(tag, { month: "short", year: "numeric", timeZone: "UTC" });
    return (date: string) => {
      const [year, month, day] = date.split("-").map(Number) as [number, number, number];
      return format.format(new Date(Date.UTC(year, month - 1, day)));
    };
  }, [tag]);
  const dates = useMemo(() => projectionChartDates(projection), [projection]);
  const typeLabel = (type: InvestmentGoalType) => goalTypeLabel(locale, type);
  const summary = scenarioSummary(options, showBaseline, texts, typeLabel);
  const allocationGoal = projection.allocationGoals.find((goal) => goal.goalId === chosenAllocationGoal) ?? projection.allocationGoals[0];

  const series = useMemo(
    () => (mode === "vorevi" ? wealthSeries(projection, dates, showBaseline, texts) : allocationSeries(projection, dates, (family) => familyLabel(locale, family), texts)),
    [mode, projection, dates, showBaseline, texts, locale],
  );
  const milestones = useMemo(
    () =>
      milestoneGroups(projection.milestones, uiText(locale, "investmentGoals.statusReached"), (value) => texts.cumulativeContributions.replace("{value}", formats.money(value))),
    [projection, texts, formats, locale],
  );
  const guides: ChartGuide[] =
    mode === "allocation" && allocationGoal !== undefined
      ? [{ id: `target-${allocationGoal.goalId}`, value: allocationGoal.targetPercent, label: `${texts.target} ${formats.percent(allocationGoal.targetPercent).replace(/ %$/, "")} %`, color: projectionColors.guide }]
      : [];
  const last = projection.points[projection.points.length - 1];

  const setOption = <K extends keyof PortfolioProjectionOptions>(key: K, value: PortfolioProjectionOptions[K]) => setOptions((current) => ({ ...current, [key]: value }));
  const toggleType = (type: InvestmentGoalType) =>
    setOptions((current) => ({
      ...current,
      includedGoalTypes: current.includedGoalTypes.includes(type) ? current.includedGoalTypes.filter((entry) => entry !== type) : goalTypes.filter((entry) => entry === type || current.includedGoalTypes.includes(entry)),
    }));

  return (
    <div className="goal-projections-view">
      <header className="goal-projections-header">
        <h2 id="goal-projections-title" className="goals-section-title">{texts.title}</h2>
        <div className="goal-projections-selectors">
          <label className="goal-inline-select">
            <span className="visually-hidden">{texts.chartMode}</span>
            <select aria-label={texts.chartMode} value={mode} onChange={(event) => setMode(event.target.value as "vorevi" | "allocation")}>
              <option value="vorevi">{texts.voreviView}</option>
              <option value="allocation">{texts.allocationView}</option>
            </select>
          </label>
          <label className="goal-inline-select">
            <span className="visually-hidden">{texts.horizon}</span>
            <select aria-label={texts.horizon} value={options.horizon} onChange={(event) => setOption("horizon", event.target.value as ProjectionHorizon)}>
              {horizons.map((horizon) => (
                <option key={horizon} value={horizon}>
                  {horizon === "goals"
                    ? projection.usesFallbackHorizon && options.horizon === "goals"
                      ? texts.fallbackHorizon
                      : texts.horizonGoals
                    : text("investmentGoals.overviewDurationYears", { years: horizon === "5_years" ? 5 : horizon === "10_years" ? 10 : 20 })}
                </option>
              ))}
            </select>
          </label>
        </div>
      </header>

      <div className="goal-scenario-card">
        <div className="goal-scenario-heading">
          <div>
            <strong>{texts.scenarioTitle}</strong>
            <p>{texts.scenarioHelp}</p>
          </div>
          <button type="button" className="goal-icon-button" aria-label={texts.explanations} title={texts.explanations} onClick={() => setExplanationsOpen(true)}>
            <Info size={18} />
          </button>
        </div>
        <ScenarioPanel
          open={scenarioOpen}
          onOpenChange={setScenarioOpen}
          label={texts.editScenario}
          options={options}
          showBaseline={showBaseline}
          locale={locale}
          onToggleType={toggleType}
          onOption={setOption}
          onBaseline={setShowBaseline}
          onReset={() => {
            setOptions(portfolioProjectionDefaults);
            setShowBaseline(true);
          }}
        />
        <ul className="goal-scenario-summary">
          {summary.map((line) => (
            <li key={line}>
              <Check size={14} />
              {line}
            </li>
          ))}
        </ul>
        {projection.conflictingAssetCount > 0 ? (
          <div className="goal-scenario-conflicts" role="note">
            <strong>{texts.conflicts.replace("{count}", String(projection.conflictingAssetCount))}</strong>
            <p>{texts.conflictAction}</p>
            <ul>
              {projection.conflicts.map((conflict) => (
                <li key={conflict.assetKey}>
                  <span>{conflict.assetFamily !== undefined ? familyLabel(locale, conflict.assetFamily) : conflict.assetName}</span>
                  {conflict.goals.map((goal) => (
                    <a key={goal.id} href={`#investment-goal-${goal.id}`}>
                      {goal.name}
                    </a>
                  ))}
                </li>
              ))}
            </ul>
          </div>
        ) : null}
      </div>

      {projectsAnything(projection) ? (
        <div className="goal-projection-chart">
          <TimeSeriesChart
            dates={dates}
            series={series}
            milestones={milestones}
            guides={guides}
            stacked={mode === "allocation"}
            valueDomain={mode === "allocation" ? { min: 0, max: 100 } : undefined}
            showLegend={mode === "allocation"}
            showSingleSeriesLegend={mode === "allocation"}
            compactXAxis
            formatDate={chartDate}
            formatValue={mode === "allocation" ? (value) => formats.percent(value) : (value) => formats.money(value)}
            emptyLabel={texts.empty}
            valueLabel={mode === "allocation" ? texts.projectedAllocation : text("portfolio.evolutionTooltipValue")}
            dateLabel={text("portfolio.evolutionTooltipDate")}
          />
        </div>
      ) : (
        <p className="goal-projection-empty">{texts.empty}</p>
      )}

      {mode === "vorevi" && last !== undefined ? (
        <div className="goal-projection-end">
          <strong>{texts.endValue}</strong>
          <div className="goals-overview-grid">
            <EndValue label={texts.projectedVorevi} value={formats.money(last.netVorevi)} />
            <EndValue label={texts.baseline} value={formats.money(last.referenceNetVorevi)} />
            <EndValue label={texts.contributionImpact} value={formats.money(last.netVorevi - last.referenceNetVorevi)} />
          </div>
        </div>
      ) : null}

      {mode === "allocation" && allocationGoal !== undefined ? (
        <div className="goal-allocation-targets">
          <label className="field">
            <span>{texts.allocationTargets}</span>
            <select value={allocationGoal.goalId} onChange={(event) => setChosenAllocationGoal(event.target.value)}>
              {projection.allocationGoals.map((goal) => (
                <option key={goal.goalId} value={goal.goalId}>
                  {goal.goalName}
                </option>
              ))}
            </select>
          </label>
          <div className="goals-overview-grid">
            <EndValue label={texts.current} value={formats.percent(allocationGoal.currentPercent)} />
            <EndValue label={texts.target} value={formats.percent(allocationGoal.targetPercent)} />
            <EndValue label={texts.gap} value={formats.percent(allocationGoal.gapPercent)} />
            <EndValue
              label={texts.estimatedReach}
              value={
                allocationGoal.estimatedDate !== null
                  ? chartDate(allocationGoal.estimatedDate)
                  : allocationGoal.status === "unavailable"
                    ? texts.unavailable
                    : texts.notReached
              }
            />
          </div>
          <p className="goal-projection-note">{texts.noForcedRebalancing}</p>
        </div>
      ) : null}

      {explanationsOpen ? <GoalProjectionExplanationsDialog projection={projection} options={options} locale={locale} formats={formats} onClose={() => setExplanationsOpen(false)} /> : null}
    </div>
  );
}

function EndValue({ label, value }: { readonly label: string; readonly value: string }) {
  return (
    <div className="goals-figure">
      <span className="goals-figure-label">{label}</span>
      <strong className="goals-figure-value">{value}</strong>
    </div>
  );
}

function ScenarioPanel({ open, onOpenChange, label, options, showBaseline, locale, onToggleType, onOption, onBaseline, onReset }: {
  readonly open: boolean;
  readonly onOpenChange: (open: boolean) => void;
  readonly label: string;
  readonly options: PortfolioProjectionOptions;
  readonly showBaseline: boolean;
  readonly locale: Locale;
  readonly onToggleType: (type: InvestmentGoalType) => void;
  readonly onOption: <K extends keyof PortfolioProjectionOptions>(key: K, value: PortfolioProjectionOptions[K]) => void;
  readonly onBaseline: (show: boolean) => void;
  readonly onReset: () => void;
}) {
  const texts = projectionTexts[locale];
  const container = useRef<HTMLDivElement>(null);
  const toggle = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (!open) return undefined;
    const outside = (event: PointerEvent) => {
      if (!container.current?.contains(event.target as Node)) onOpenChange(false);
    };
    const escape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      onOpenChange(false);
      toggle.current?.focus();
    };
    window.document.addEventListener("pointerdown", outside);
    window.document.addEventListener("keydown", escape, true);
    return () => {
      window.document.removeEventListener("pointerdown", outside);
      window.document.removeEventListener("keydown", escape, true);
    };
  }, [open, onOpenChange]);
  const check = (checked: boolean, onChange: (checked: boolean) => void, text: string) => (
    <label className="goal-check">
      <input type="checkbox" checked={checked} onChange={(event) => onChange(event.target.checked)} />
      {text}
    </label>
  );
  return (
    <div className="goal-scenario-panel" ref={container}>
      <button ref={toggle} type="button" className="goal-scenario-toggle" aria-expanded={open} onClick={() => onOpenChange(!open)}>
        <SlidersHorizontal size={18} />
        {label}
      </button>
      {open ? (
        <div className="goal-scenario-options">
          <fieldset>
            <legend>{uiText(locale, "investmentGoals.type")}</legend>
            <div className="goal-type-toggles">
              {goalTypes.map((type) => (
                <button key={type} type="button" aria-pressed={options.includedGoalTypes.includes(type)} onClick={() => onToggleType(type)}>
                  {goalTypeLabel(locale, type)}
                </button>
              ))}
            </div>
          </fieldset>
          <fieldset>
            <legend>{texts.goalAssumptions}</legend>
            {check(options.includeContributions, (value) => onOption("includeContributions", value), texts.newMoney)}
            {check(options.includeGoalReturns, (value) => onOption("includeGoalReturns", value), texts.goalReturns)}
            {check(options.includeNonReinvestedIncome, (value) => onOption("includeNonReinvestedIncome", value), texts.nonReinvestedIncome)}
          </fieldset>
          <fieldset>
            <legend>{texts.otherItems}</legend>
            {check(options.includeLiabilityRepayments, (value) => onOption("includeLiabilityRepayments", value), texts.liabilityOption)}
            {check(options.includeOtherYieldingAssets, (value) => onOption("includeOtherYieldingAssets", value), texts.incomeAssetOption)}
          </fieldset>
          <fieldset>
            <legend>{texts.scenarioOptions}</legend>
            {check(showBaseline, onBaseline, texts.showBaseline)}
            <button type="button" onClick={onReset}>
              {texts.reset}
            </button>
          </fieldset>
        </div>
      ) : null}
    </div>
  );
}
