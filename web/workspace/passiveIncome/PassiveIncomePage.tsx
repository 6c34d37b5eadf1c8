// The passive-income page: the headline card with the monthly goal and the
// changes since yesterday, last month and 1 January; how the monthly income
// is distributed; how it evolved; and the details and goal dialogs. It
// changes the document only through the monthly goal and two view choices.

import { useEffect, useMemo, useState, type CSSProperties } from "react";
import { passiveIncomeEvolutionPoints, passiveIncomeEvolutionSeries, passiveIncomeEvolutionViews } from "../../analysis/evolution";
import {
  estimatePassiveIncomeGoal,
  loanEndIncomeSteps,
  passiveIncomeAnalysis,
  passiveIncomeGoalExplanation,
  passiveIncomePeriodStats,
  type PassiveIncomeGoalEstimate,
  type PeriodChange,
} from "../../analysis/passiveIncome";
import {
  distributionViews,
  distributionZones,
  incomeDistributionItems,
  resolveDistributionView,
  type DistributionItem,
  type DistributionView,
} from "../../analysis/passiveIncomeViews";
import { Goal, Pencil, ReceiptText, Target, TrendingUp } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import { performanceIndicatorClass } from "../../document/balance";
import { evolutionPeriods } from "../../document/constants";
import type { AssetFamily, EvolutionPeriod, PassiveIncomeEvolutionView, VoreviDocument } from "../../document/types";
import { evolutionPeriodLabels, evolutionViewLabels } from "../../i18n/labels";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { DistributionGrid } from "../charts/DistributionGrid";
import { TimeSeriesChart } from "../charts/TimeSeriesChart";
import { ChecksResultLink } from "../ChecksResultLink";
import type { PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { conversionUnavailable } from "../analysisPage/conversion";
import { PassiveIncomeCard } from "./PassiveIncomeCard";
import { PassiveIncomeDetailsDialog } from "./PassiveIncomeDetailsDialog";
import { PassiveIncomeGoalDialog } from "./PassiveIncomeGoalDialog";
import { createPageFormat, type PageFormat } from "./pageFormat";
import "./passiveIncome.css";

const familyTitleKeys: Readonly<Record<AssetFamily, string>> = {
  real_estate: "realEstate.title",
  scpi: "scpi.title",
  securities: "securities.title",
  crypto: "crypto.title",
  savings: "savings.title",
  cash_investments: "cashInvestments.title",
  precious_metals: "preciousMetals.title",
  other_assets: "otherAssets.title",
};

export function familyTitles(locale: Locale): Record<AssetFamily, string> {
  return Object.fromEntries(Object.entries(familyTitleKeys).map(([family, key]) => [family, uiText(locale, key)])) as Record<AssetFamily, string>;
}

function localDate(today: string): Date {
  const [year, month, day] = today.split("-").map(Number);
  return year && month && day ? new Date(year, month - 1, day, 12) : new Date();
}

function compareLabels(locale: Locale) {
  const collator = new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
  return (a: { label: string }, b: { label: string }) => collator.compare(a.label, b.label);
}

/** The label of a distribution view. */
export function distributionViewLabel(view: DistributionView, locale: Locale): string {
  if (view === "assets") return uiText(locale, "passiveIncome.distributionAssets");
  if (view === "asset_types") return uiText(locale, "passiveIncome.distributionAssetTypes");
  if (view === "depositaries") return uiText(locale, "passiveIncome.distributionDepositaries");
  if (view === "supports") return uiText(locale, "passiveIncome.distributionSupports");
  if (view === "owners") return uiText(locale, "passiveIncome.distributionOwners");
  const family = view.slice("family:".length);
  return evolutionViewLabels[locale][family] ?? family;
}

/** A period change as shown: amount and rate joined by " / ", or the reason there is none. */
export function periodChangeText(change: PeriodChange, format: PageFormat, locale: Locale): { text: string; className: string } {
  if (change.amount === null) return { text: uiText(locale, "portfolio.historyInsufficient"), className: performanceIndicatorClass(undefined) };
  if (format.replaced) return { text: format.money(0), className: performanceIndicatorClass(undefined) };
  const amount = Math.abs(change.amount) < 0.5 ? 0 : change.amount;
  const rate = change.rate === null ? null : Math.abs(change.rate) < 0.05 ? 0 : change.rate;
  const amountText = `${amount > 0 ? "+" : ""}${format.money(amount)}`;
  const rateText = rate === null ? "—" : `${rate > 0 ? "+" : ""}${format.percent(rate)}%`;
  return { text: `${amountText} / ${rateText}`, className: performanceIndicatorClass(rate) };
}

function GoalPanel({
  document,
  locale,
  format,
  monthlyIncome,
  estimate,
  onEdit,
}: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly format: PageFormat;
  readonly monthlyIncome: number;
  readonly estimate: PassiveIncomeGoalEstimate;
  readonly onEdit: () => void;
}) {
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const goal = document.passiveIncomeMonthlyGoal;
  const editLabel = text("analysis.passiveIncomeEditGoal");
  const header = (
    <div className="passive-income-panel-header">
      <span className="passive-income-kicker">
        <Target size={16} />
        {text("passiveIncome.goalTitle")}
      </span>
      <button type="button" className="passive-income-icon-button" aria-label={editLabel} title={editLabel} onClick={onEdit}>
        <Pencil size={16} />
      </button>
    </div>
  );
  if (!(goal > 0)) {
    return (
      <section className="passive-income-goal-panel" data-testid="passive-income-goal">
        {header}
        <button type="button" className="primary-action passive-income-define-goal" onClick={onEdit}>
          <Goal size={18} />
          {text("passiveIncome.goalDefine")}
        </button>
      </section>
    );
  }
  const progress = Math.min(100, Math.max(0, (monthlyIncome / goal) * 100));
  const hidden = format.replaced;
  const remaining = Math.max(0, goal - monthlyIncome);
  const tone = monthlyIncome > 0 ? "is-positive" : monthlyIncome < 0 ? "is-negative" : "is-neutral";
  const dateFormat = new Intl.DateTimeFormat(toBcp47Locale(locale), { month: "long", year: "numeric" });
  let estimateLines: string[];
  if (estimate.status === "estimated") {
    const months = String(estimate.monthsRemaining);
    const duration =
      estimate.monthlyTrend > 0
        ? text("passiveIncome.goalEstimateDurationWithTrend", { months, trend: `+${format.moneyWithCents(estimate.monthlyTrend)}` })
        : text("passiveIncome.goalEstimateDuration", { months });
    estimateLines = [duration, text("passiveIncome.goalEstimateTarget", { date: dateFormat.format(localDate(estimate.targetDate)) })];
  } else {
    estimateLines = [text(estimate.status === "reached" ? "passiveIncome.goalReached" : "passiveIncome.goalEstimateUnavailable")];
  }
  const explanation = passiveIncomeGoalExplanation(estimate, monthlyIncome, goal, format.money, toBcp47Locale(locale), (key) => uiText(locale, key));
  return (
    <section className="passive-income-goal-panel" data-testid="passive-income-goal">
      {header}
      <p className="passive-income-goal-figures">
        <strong className={tone}>{format.money(monthlyIncome)}</strong> / <span>{format.money(goal)}</span> <span>{text("analysis.passiveIncomePerMonth")}</span>
      </p>
      <div
        className="passive-income-progress"
        role="progressbar"
        aria-label={text("passiveIncome.goalProgress")}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={hidden ? 0 : Math.round(progress)}
        aria-valuetext={hidden ? format.mask : `${Math.round(progress)}%`}
      >
        <span className="passive-income-progress-fill" style={{ width: `${hidden ? 0 : progress}%` }} />
      </div>
      <p className="passive-income-progress-label">{hidden ? format.money(0) : `${Math.round(progress)}%`}</p>
      <p className="passive-income-goal-remaining">
        {remaining === 0 ? text("passiveIncome.goalReached") : `${format.money(remaining)} ${text("passiveIncome.goalRemaining")}`}
      </p>
      <div className="passive-income-goal-estimate">
        {estimateLines.map((line) => (
          <p key={line}>{line}</p>
        ))}
        <p className="passive-income-small-print">{explanation}</p>
      </div>
    </section>
  );
}

function EvolutionPanel({
  document,
  locale,
  format,
  monthlyIncome,
  today,
}: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly format: PageFormat;
  readonly monthlyIncome: number;
  readonly today: Date;
}) {
  const stats = passiveIncomePeriodStats(document.history ?? [], monthlyIncome, today);
  const rows: readonly [string, PeriodChange][] = [
    ["portfolio.today", stats.today],
    ["portfolio.thisMonth", stats.month],
    ["portfolio.thisYear", stats.year],
  ];
  return (
    <section className="passive-income-evolution-panel" data-testid="passive-income-changes">
      <span className="passive-income-kicker">
        <TrendingUp size={16} />
        {uiText(locale, "portfolio.evolution")}
      </span>
      <dl className="passive-income-changes">
        {rows.map(([key, change]) => {
          const shown = periodChangeText(change, format, locale);
          return (
            <div key={key}>
              <dt>{uiText(locale, key)}</dt>
              <dd className={shown.className}>{shown.text}</dd>
            </div>
          );
        })}
        <div>
          <dt>{uiText(locale, "portfolio.historicalRecord")}</dt>
          <dd>{format.money(Math.max(Number.isFinite(document.highestPassiveIncomeMonthlyNet) ? document.highestPassiveIncomeMonthlyNet : 0, monthlyIncome))}</dd>
        </div>
      </dl>
    </section>
  );
}

function DistributionSection({ document, locale, format }: { readonly document: VoreviDocument; readonly locale: Locale; readonly format: PageFormat }) {
  const workspace = useWorkspace();
  const analysis = useMemo(() => passiveIncomeAnalysis(document), [document]);
  const rows = analysis.assetContributions;
  const stored = document.passiveIncomeView?.distributionView;
  const view = resolveDistributionView(stored, rows);
  // A stored view that is no longer offered falls back to "assets", written back.
  useEffect(() => {
    if (stored !== view) {
      workspace.updateDocument(
        (latest) => (latest.passiveIncomeView.distributionView === view ? latest : { ...latest, passiveIncomeView: { ...latest.passiveIncomeView, distributionView: view } }),
        { undoable: false },
      );
    }
  }, [stored, view, workspace]);
  const options = useMemo(
    () => distributionViews(rows).map((entry) => ({ id: entry, label: distributionViewLabel(entry, locale) })).sort(compareLabels(locale)),
    [rows, locale],
  );
  const items = useMemo(
    () =>
      incomeDistributionItems(document, rows, view, {
        family: familyTitles(locale),
        noDepositary: uiText(locale, "passiveIncome.noDepositary"),
        noSupport: uiText(locale, "passiveIncome.noSupport"),
        unassigned: uiText(locale, "passiveIncome.unassigned"),
      }),
    [document, rows, view, locale],
  );
  const zones = distributionZones(items);
  const total = items.reduce((sum, item) => sum + item.value, 0);
  const gridItems = (entries: readonly DistributionItem[]) =>
    entries.map((item) => ({ id: item.key, label: item.label, detail: item.detail, value: item.value, weight: Math.abs(item.value), color: item.color }));
  const share = (percent: number) => `${new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 1 }).format(percent)}%`;
  const empty = <p className="passive-income-empty">{uiText(locale, "passiveIncome.distributionEmpty")}</p>;
  return (
    <section id="page-section-passive-income-distribution" className="passive-income-section" aria-labelledby="passive-income-distribution-title">
      <div className="passive-income-section-header">
        <h2 id="passive-income-distribution-title">{uiText(locale, "passiveIncome.distributionSection")}</h2>
        <label className="passive-income-select">
          <span>{uiText(locale, "passiveIncome.distributionView")}</span>
          <select
            value={view}
            onChange={(event) => {
              const next = event.target.value as DistributionView;
              workspace.updateDocument((latest) => ({ ...latest, passiveIncomeView: { ...latest.passiveIncomeView, distributionView: next } }), { undoable: false });
            }}
          >
            {options.map((option) => (
              <option key={option.id} value={option.id}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      </div>
      {items.length === 0 ? (
        empty
      ) : (
        <>
          <p className="passive-income-distribution-total">
            {uiText(locale, "portfolio.allocationTotal")} : <strong>{format.detailMoney(total)}</strong>
          </p>
          <div className={`passive-income-zones${zones.style ? " has-two-zones" : ""}`} style={zones.style as CSSProperties | undefined}>
            {zones.positive.length > 0 ? (
              <div className="passive-income-zone passive-income-zone-positive">
                <h3>
                  {uiText(locale, "passiveIncome.distributionPositive")} <span>{format.detailMoney(zones.positiveTotal)}</span>
                </h3>
                <DistributionGrid items={gridItems(zones.positive)} formatValue={format.detailMoney} ariaLabel={uiText(locale, "passiveIncome.distributionPositive")} emptyContent={empty} formatShare={share} />
              </div>
            ) : null}
            {zones.negative.length > 0 ? (
              <div className="passive-income-zone passive-income-zone-negative">
                <h3>
                  {uiText(locale, "passiveIncome.distributionNegative")} <span>{format.detailMoney(zones.negativeTotal)}</span>
                </h3>
                <DistributionGrid items={gridItems(zones.negative)} formatValue={format.detailMoney} ariaLabel={uiText(locale, "passiveIncome.distributionNegative")} emptyContent={empty} formatShare={share} />
              </div>
            ) : null}
          </div>
        </>
      )}
    </section>
  );
}

function EvolutionSection({ document, locale, format, today }: { readonly document: VoreviDocument; readonly locale: Locale; readonly format: PageFormat; readonly today: Date }) {
  const workspace = useWorkspace();
  const views = useMemo(() => passiveIncomeEvolutionViews(document, today), [document, today]);
  const viewLabel = (id: string, ownerName: string | undefined) => {
    if (id === "all") return evolutionViewLabels[locale].assets ?? id;
    if (id === "asset_types") return evolutionViewLabels[locale].asset_types ?? id;
    if (id.startsWith("owner:")) return ownerName ? `${uiText(locale, "owners.ownerPrefix")} ${ownerName}` : uiText(locale, "passiveIncome.formerOwner");
    return evolutionViewLabels[locale][id] ?? id;
  };
  const options = useMemo(() => {
    const labelled = views.map((entry) => ({ id: entry.id, label: viewLabel(entry.id, entry.ownerName) }));
    return [...labelled.slice(0, 2), ...labelled.slice(2).sort(compareLabels(locale))];
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [views, locale]);
  const storedView = document.passiveIncomeView?.evolutionView;
  const period = document.passiveIncomeView?.evolutionPeriod ?? "6_months";
  const view = options.some((option) => option.id === storedView) ? storedView : "all";
  useEffect(() => {
    if (storedView !== view) {
      workspace.updateDocument(
        (latest) => (latest.passiveIncomeView.evolutionView === view ? latest : { ...latest, passiveIncomeView: { ...latest.passiveIncomeView, evolutionView: view } }),
        { undoable: false },
      );
    }
  }, [storedView, view, workspace]);
  const change = (nextView: string, nextPeriod: EvolutionPeriod) =>
    workspace.updateDocument(
      (latest) => ({ ...latest, passiveIncomeView: { ...latest.passiveIncomeView, evolutionView: nextView as PassiveIncomeEvolutionView, evolutionPeriod: nextPeriod } }),
      { undoable: false },
    );
  const points = useMemo(() => passiveIncomeEvolutionPoints(document, period, view, today), [document, period, view, today]);
  const series = useMemo(
    () => passiveIncomeEvolutionSeries(points, view, uiText(locale, "analysis.passiveIncomeMonthlyNet"), familyTitlesForSeries(locale)),
    [points, view, locale],
  );
  const dates = useMemo(() => [...new Set(series.flatMap((entry) => entry.points.map((point) => point.date)))].sort(), [series]);
  const dateFormat = useMemo(() => new Intl.DateTimeFormat(toBcp47Locale(locale)), [locale]);
  return (
    <section id="page-section-passive-income-evolution" className="passive-income-section" aria-labelledby="passive-income-evolution-title">
      <div className="passive-income-section-header">
        <h2 id="passive-income-evolution-title">{uiText(locale, "passiveIncome.evolutionSection")}</h2>
        <div className="passive-income-selects">
          <label className="passive-income-select">
            <span>{uiText(locale, "portfolio.evolutionChart")}</span>
            <select value={view} onChange={(event) => change(event.target.value, period)}>
              {options.map((option) => (
                <option key={option.id} value={option.id}>
                  {option.label}
                </option>
              ))}
            </select>
          </label>
          <label className="passive-income-select">
            <span>{uiText(locale, "portfolio.evolutionPeriod")}</span>
            <select value={period} onChange={(event) => change(view, event.target.value as EvolutionPeriod)}>
              {evolutionPeriods.map((entry) => (
                <option key={entry} value={entry}>
                  {evolutionPeriodLabels[locale][entry] ?? entry}
                </option>
              ))}
            </select>
          </label>
        </div>
      </div>
      <TimeSeriesChart
        dates={dates}
        series={series}
        stacked={view === "asset_types"}
        formatDate={(date) => dateFormat.format(localDate(date))}
        formatValue={format.money}
        emptyLabel={uiText(locale, "portfolio.evolutionEmpty")}
        valueLabel={uiText(locale, "analysis.passiveIncomeMonthlyNet")}
        dateLabel={uiText(locale, "portfolio.evolutionTooltipDate")}
        referenceDate={points[0]?.referenceDate}
        referenceLabel={uiText(locale, "portfolio.evolutionReferenceDate")}
      />
    </section>
  );
}

function familyTitlesForSeries(locale: Locale): Record<string, string> {
  return { ...evolutionViewLabels[locale] };
}

export function PassiveIncomePage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const today = useMemo(() => localDate(workspace.today), [workspace.today]);
  const unavailable = useMemo(() => conversionUnavailable(document), [document]);
  const format = useMemo(
    () => createPageFormat(locale, document.primaryCurrency, unavailable, document.obfuscateValues),
    [locale, document.primaryCurrency, unavailable, document.obfuscateValues],
  );
  const analysis = useMemo(() => passiveIncomeAnalysis(document), [document]);
  const monthlyIncome = analysis.totalMonthlyIncome;
  const estimate = useMemo(() => {
    const steps = loanEndIncomeSteps(document, today);
    const hasKnownLoans = (document.realEstateLoanLiabilities ?? []).length + (document.personalLoanLiabilities ?? []).length > 0;
    return estimatePassiveIncomeGoal(document.history ?? [], monthlyIncome, document.passiveIncomeMonthlyGoal, steps, today, {
      hasKnownLoans,
      hasIncomeLinkedLoans: steps.length > 0,
    });
  }, [document, monthlyIncome, today]);
  const [dialog, setDialog] = useState<"none" | "details" | "goal">("none");
  const detailsLabel = uiText(locale, "analysis.passiveIncomeDetailsDialogTitle");
  return (
    <div className="passive-income-page">
      <section id="page-section-passive-income-situation" className="passive-income-section" aria-labelledby="passive-income-situation-title">
        <div className="passive-income-section-header">
          <h2 id="passive-income-situation-title">{uiText(locale, "passiveIncome.situationSection")}</h2>
          {unavailable ? <ChecksResultLink locale={locale} onClick={workspace.openChecks ? () => workspace.openChecks?.({ kind: "currency" }) : undefined} /> : null}
        </div>
        <PassiveIncomeCard
          locale={locale}
          passiveIncome={analysis}
          currencyConversionUnavailable={unavailable}
          obfuscateValues={document.obfuscateValues}
          formatDetailedPercent={format.detailedPercent}
          formatCurrency={format.money}
          formatCurrencyWithCents={format.moneyWithCents}
          detailsAction={
            <button type="button" className="passive-income-icon-button" aria-label={detailsLabel} title={detailsLabel} onClick={() => setDialog("details")}>
              <ReceiptText size={16} />
            </button>
          }
          goalContent={<GoalPanel document={document} locale={locale} format={format} monthlyIncome={monthlyIncome} estimate={estimate} onEdit={() => setDialog("goal")} />}
          evolutionContent={<EvolutionPanel document={document} locale={locale} format={format} monthlyIncome={monthlyIncome} today={today} />}
        />
      </section>
      <DistributionSection document={document} locale={locale} format={format} />
      <EvolutionSection document={document} locale={locale} format={format} today={today} />
      {dialog === "details" ? <PassiveIncomeDetailsDialog document={document} locale={locale} format={format} onClose={() => setDialog("none")} /> : null}
      {dialog === "goal" ? (
        <PassiveIncomeGoalDialog
          document={document}
          locale={locale}
          format={format}
          monthlyIncome={monthlyIncome}
          today={today}
          onCancel={() => setDialog("none")}
          onSave={(amount) => {
            workspace.updateDocument((latest) => (latest.passiveIncomeMonthlyGoal === amount ? latest : { ...latest, passiveIncomeMonthlyGoal: amount }));
            setDialog("none");
          }}
        />
      ) : null}
    </div>
  );
}

