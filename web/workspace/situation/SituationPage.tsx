// The situation page: the open document summarised in the primary currency.
// Every figure comes from `computeSituationFigures` (one pass over the
// document); the page lays out and formats, and writes only view choices
// (allocation view, evolution view and period, the getting-started flag),
// never as an undo step.

import { startTransition, useEffect, useMemo, useState, type ReactNode } from "react";
import { computeSituationFigures, type HistoryStat, type SituationFigures } from "../../analysis/situationFigures";
import { performanceIndicatorClass } from "../../document/balance";
import { History as HistoryIcon, Target, Trophy } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { AllocationView, EvolutionPeriod, VoreviDocument } from "../../document/types";
import { localIsoDate } from "../../document/dates";
import { nextTask } from "../../files/pacing";
import type { Locale } from "../../i18n/locales";
import { entitySlots } from "../entitySlots";
import { compareVoreviRows } from "../portfolio/compareRows";
import { checksTexts } from "../checksTexts";
import { ChecksResultLink } from "../ChecksResultLink";
import type { PagePreparation, PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { AllocationGrid, EvolutionSection, evolutionFigures, VariationHistorySection, variationsOf } from "./EvolutionSections";
import { documentFigure } from "./figureMemo";
import { GettingStartedSection } from "./GettingStartedSection";
import { MonthlyMovementsSection, monthlyMovementsOf } from "./MonthlyMovementsSection";
import { allocationViewLabel, formatMonthYear, situationFormatters, situationLabels, type SituationFormatters } from "./situationFormat";
import { boundedText } from "../../shared/text";
import "./situation.css";

/** Dialog slot of the wealth-goal dialog. */
export const voreviGoalSlot = "vorevi-goal";

export function situationFigures(document: VoreviDocument, locale: Locale, now: Date = new Date()): SituationFigures {
  return computeSituationFigures(document, {
    labels: situationLabels(locale),
    compareRows: (a, b) => compareVoreviRows(a, b, document.voreviView.sortOrder, locale),
    now,
  });
}

/** `situationFigures` for the current moment, kept with the document (see figureMemo.ts). */
function currentSituationFigures(document: VoreviDocument, locale: Locale): SituationFigures {
  const now = new Date();
  return documentFigure(document, `situation/${locale}/${localIsoDate(now)}`, () => situationFigures(document, locale, now));
}

/**
 * Computes ahead, part by part, what the page's first render shows of a
 * document about to open: its figures, the evolution, the yearly variations
 * and the current month's movements.
 */
export async function prepareSituationPage({ document, locale, pause }: PagePreparation): Promise<void> {
  const figures = currentSituationFigures(document, locale);
  await pause();
  evolutionFigures(document, locale, figures.availableEvolutionViews);
  await pause();
  variationsOf(document);
  await pause();
  monthlyMovementsOf(document, localIsoDate(new Date()).slice(0, 7));
}

export interface SituationPageViewProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly figures: SituationFigures;
  readonly formatters: SituationFormatters;
  readonly showGettingStarted: boolean;
  readonly onShowChecks: () => void;
  readonly onOpenVoreviGoal: () => void;
  readonly onChangeAllocationView: (view: AllocationView) => void;
  readonly onChangeEvolution: (change: { readonly evolutionView: string; readonly evolutionPeriod: EvolutionPeriod }) => void;
  readonly onHideGettingStarted: () => void;
  readonly onStartSavings: () => void;
  readonly onStartRealEstate: () => void;
  readonly onStartInvestments: () => void;
  readonly onStartOtherAssets: () => void;
  /** The current moment (tests). */
  readonly now?: Date;
}

function Figure({ label, value, className, children }: { readonly label: string; readonly value: string; readonly className?: string; readonly children?: ReactNode }) {
  return (
    <div className="situation-figure">
      <dt>{label}</dt>
      <dd className={className}>
        <span>{value}</span>
        {children}
      </dd>
    </div>
  );
}

/** The parts of the page mounted after its first render: the allocation grid, the evolution, the variations, the monthly movements. */
const stagedParts = 4;

/**
 * How many of the staged parts are mounted: none on the page's first
 * render, then one more in each following task. A large document's page
 * (thousands of tiles, rows and points) then builds in several short tasks
 * instead of one long one, and its top shows first. Each part renders as a
 * transition, which React interrupts to let the page handle input, so that
 * even a part of thousands of tiles never holds the page for long.
 */
function useStagedMount(parts: number): number {
  const [mounted, setMounted] = useState(0);
  useEffect(() => {
    if (mounted >= parts) return undefined;
    let current = true;
    void nextTask().then(() => {
      if (current) startTransition(() => setMounted((count) => Math.min(parts, count + 1)));
    });
    return () => {
      current = false;
    };
  }, [mounted, parts]);
  return mounted;
}

/** The page itself, from its figures and callbacks (the workspace wiring is `SituationPage`). */
export function SituationPageView(props: SituationPageViewProps) {
  const { document, locale, figures, formatters, onShowChecks } = props;
  const mounted = useStagedMount(stagedParts);
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const unavailable = figures.currencyConversionUnavailable;
  const notAvailable = text("common.notAvailable");
  const goal = document.voreviGoal;
  const statText = (stat: HistoryStat) =>
    unavailable ? notAvailable : stat.performance === null ? text("portfolio.historyInsufficient") : formatters.formatPerformance(stat.performance);
  const statClass = (stat: HistoryStat) => performanceIndicatorClass(unavailable ? null : (stat.performance?.rate ?? null));

  let estimateLines: string[] = [];
  const estimate = figures.voreviGoalEstimate;
  if (estimate.status === "estimated") {
    estimateLines = [
      text("portfolio.goalEstimateDurationWithTrend", { months: estimate.monthsRemaining, trend: `+${formatters.formatCurrencyWithCentsValue(estimate.monthlyTrend)}` }),
      text("portfolio.goalEstimateTarget", { date: formatMonthYear(locale, estimate.targetDate) }),
    ];
  } else if (estimate.status === "insufficient_history") estimateLines = [text("portfolio.goalEstimateInsufficient")];
  else if (estimate.status === "non_positive_trend") estimateLines = [text("portfolio.goalEstimateNoPositiveTrend")];

  return (
    <div className="situation-page">
      {props.showGettingStarted ? (
        <GettingStartedSection
          documentName={boundedText(document.name)}
          locale={locale}
          onHide={props.onHideGettingStarted}
          onStartSavings={props.onStartSavings}
          onStartRealEstate={props.onStartRealEstate}
          onStartInvestments={props.onStartInvestments}
          onStartOtherAssets={props.onStartOtherAssets}
        />
      ) : null}

      <section id="page-section-situation" className="situation-card situation-overview" aria-labelledby="situation-overview-title">
        <h2 id="situation-overview-title">{text("portfolio.situation")}</h2>
        <div className="situation-overview-grid">
          <dl className="situation-figures">
            <Figure label={text("portfolio.netVoreviValue")} value={unavailable ? notAvailable : formatters.formatCurrencyValue(figures.totalVoreviValue)} className="situation-net">
              {unavailable ? <ChecksResultLink locale={locale} onClick={onShowChecks} /> : null}
            </Figure>
            <Figure label={text("portfolio.grossVoreviValue")} value={unavailable ? notAvailable : formatters.formatCurrencyValue(figures.grossVoreviValue)} />
            <Figure
              label={text("realEstate.gain")}
              value={unavailable ? notAvailable : formatters.formatVoreviPerformance(figures.voreviPerformance)}
              className={performanceIndicatorClass(figures.voreviPerformance?.rate ?? null)}
            />
          </dl>

          <div className="situation-goal-panel">
            <div className="situation-panel-kicker">
              <Target size={18} aria-hidden="true" />
              <span>{text("portfolio.goal")}</span>
              {goal > 0 ? (
                <button type="button" className="situation-link-button" onClick={props.onOpenVoreviGoal}>
                  {text("portfolio.goalEdit")}
                </button>
              ) : null}
            </div>
            {goal <= 0 ? (
              <button type="button" className="primary-action situation-goal-define" onClick={props.onOpenVoreviGoal}>
                {text("portfolio.goalDefine")}
              </button>
            ) : unavailable ? (
              <p className="situation-goal-values">{`${notAvailable} / ${formatters.formatCurrencyValue(goal)}`}</p>
            ) : (
              <>
                <p className="situation-goal-values">{`${formatters.formatCurrencyValue(figures.totalVoreviValue)} / ${formatters.formatCurrencyValue(goal)}`}</p>
                <div
                  className="situation-goal-progress"
                  role="progressbar"
                  aria-label={text("portfolio.goalProgress")}
                  aria-valuemin={0}
                  aria-valuemax={100}
                  aria-valuenow={Math.round(figures.voreviGoalProgress)}
                >
                  <span style={{ width: `${figures.voreviGoalProgress}%` }} />
                </div>
                <p className="situation-goal-percent">{`${Math.round(figures.voreviGoalProgress)}%`}</p>
                <p className="situation-goal-remaining">
                  {figures.remainingToGoal > 0 ? `${formatters.formatCurrencyValue(figures.remainingToGoal)} ${text("portfolio.goalRemaining")}` : text("portfolio.goalReached")}
                </p>
                {figures.remainingToGoal > 0 ? (
                  <div className="situation-goal-estimate">
                    {estimateLines.map((line) => (
                      <p key={line}>{line}</p>
                    ))}
                    <p className="situation-goal-disclaimer">{text("portfolio.goalEstimateDisclaimer")}</p>
                  </div>
                ) : null}
              </>
            )}
          </div>

          <div className="situation-history-panel">
            <div className="situation-panel-kicker">
              <HistoryIcon size={18} aria-hidden="true" />
              <span>{text("portfolio.evolution")}</span>
            </div>
            <dl className="situation-figures">
              {figures.voreviHistoryStats.map((stat) => (
                <Figure key={stat.key} label={text(stat.label)} value={statText(stat)} className={statClass(stat)} />
              ))}
              <Figure label={text("portfolio.historicalRecord")} value={formatters.formatCurrencyValue(figures.displayedHighestVoreviValue)}>
                <Trophy size={16} aria-hidden="true" />
              </Figure>
            </dl>
          </div>
        </div>
      </section>

      <section id="page-section-allocation" className="situation-card" aria-labelledby="situation-allocation-title">
        <div className="situation-card-header">
          <h2 id="situation-allocation-title">{text("portfolio.allocation")}</h2>
          <div className="situation-selects">
            <label>
              <span>{text("portfolio.allocationContent")}</span>
              <select value={figures.allocationView} onChange={(event) => props.onChangeAllocationView(event.target.value as AllocationView)}>
                {figures.sortedAllocationViews.map((view) => (
                  <option key={view} value={view}>
                    {allocationViewLabel(locale, view)}
                  </option>
                ))}
              </select>
            </label>
            <p className="situation-allocation-total">
              {unavailable ? checksTexts[locale].partial : text("portfolio.allocationTotal")}
              {" : "}
              <strong>{formatters.formatCurrencyValue(figures.treemapTotalValue)}</strong>
              {unavailable ? <ChecksResultLink locale={locale} onClick={onShowChecks} /> : null}
            </p>
          </div>
        </div>
        {mounted >= 1 ? <AllocationGrid items={figures.treemapItems} locale={locale} formatCurrency={formatters.formatCurrencyValue} /> : null}
      </section>

      {mounted >= 2 ? (
        <EvolutionSection
          document={document}
          locale={locale}
          availableViews={figures.availableEvolutionViews}
          formatCurrency={formatters.formatCurrencyValue}
          formatSignedCurrency={formatters.formatSignedCurrency}
          onChange={props.onChangeEvolution}
          now={props.now}
        />
      ) : null}
      {mounted >= 3 ? <VariationHistorySection document={document} locale={locale} now={props.now} /> : null}
      {mounted >= 4 ? <MonthlyMovementsSection document={document} locale={locale} formatters={formatters} now={props.now} /> : null}
    </div>
  );
}

/** The page as the workspace renders it. */
export function SituationPage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const today = workspace.today;
  const figures = useMemo(() => currentSituationFigures(document, locale), [document, locale, today]); // eslint-disable-line react-hooks/exhaustive-deps
  const formatters = useMemo(
    () => situationFormatters(locale, document.primaryCurrency, document.obfuscateValues),
    [locale, document.primaryCurrency, document.obfuscateValues],
  );
  const { updateDocument } = workspace;

  // A stored view that is no longer offered falls back to "assets" (no undo step).
  useEffect(() => {
    if (document.allocationView !== figures.allocationView) {
      updateDocument((latest) => (latest.allocationView === "assets" ? latest : { ...latest, allocationView: "assets" }), { undoable: false });
    }
    if (!figures.availableEvolutionViews.includes(document.evolutionView)) {
      updateDocument((latest) => (latest.evolutionView === "assets" ? latest : { ...latest, evolutionView: "assets" }), { undoable: false });
    }
  }, [document.allocationView, document.evolutionView, figures, updateDocument]);

  const openPicker = (items: readonly string[], titleKey: string) => workspace.openDialog(entitySlots.assetPicker, { items, titleKey });
  return (
    <SituationPageView
      document={document}
      locale={locale}
      figures={figures}
      formatters={formatters}
      showGettingStarted={document.showGettingStarted}
      onShowChecks={() => workspace.openChecks?.({ kind: "currency" })}
      onOpenVoreviGoal={() => workspace.openDialog(voreviGoalSlot)}
      onChangeAllocationView={(view) => updateDocument((latest) => (latest.allocationView === view ? latest : { ...latest, allocationView: view }), { undoable: false })}
      onChangeEvolution={({ evolutionView, evolutionPeriod }) =>
        updateDocument(
          (latest) =>
            latest.evolutionView === evolutionView && latest.evolutionPeriod === evolutionPeriod
              ? latest
              : { ...latest, evolutionView: evolutionView as VoreviDocument["evolutionView"], evolutionPeriod },
          { undoable: false },
        )
      }
      onHideGettingStarted={() => {
        updateDocument((latest) => (latest.showGettingStarted ? { ...latest, showGettingStarted: false } : latest), { undoable: false });
        workspace.showPage("situation", "situation");
      }}
      onStartSavings={() => workspace.openDialog(entitySlots.editor, { kind: "asset", family: "savings" })}
      onStartRealEstate={() => workspace.openDialog(entitySlots.editor, { kind: "asset", family: "real_estate" })}
      onStartInvestments={() => openPicker(["cash_investments", "securities", "scpi", "crypto"], "gettingStarted.investments")}
      onStartOtherAssets={() => openPicker(["precious_metals", "other_assets"], "gettingStarted.otherAssets")}
    />
  );
}
