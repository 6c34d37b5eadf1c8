// The seven cards of the analysis page: statistics, availability,
// concentration, debt and the three wealth rankings, with the score gauge and
// the radar they draw.

import { useState, type ReactNode } from "react";
import type { AvailabilityLevel } from "../../analysis/availability";
import { availabilityLevelKeys } from "../../analysis/availability";
import { concentrationAxes, unassignedKey, type ConcentrationAnalysis, type ConcentrationAxis } from "../../analysis/concentration";
import type { DebtAnalysis, DebtMetricName } from "../../analysis/debt";
import { isIncomeBasedImputation, type VoreviRanking } from "../../analysis/ranking";
import {
  Banknote,
  Building2,
  Globe2,
  Info,
  Landmark,
  MapPin,
  Pencil,
  Scale,
  ShieldCheck,
  Wallet,
  WalletCards,
} from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import { countryDisplayName } from "../../document/countries";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { averageTermText as averageTerm, radarCentre, radarPoint, rankingBarPercent, rankingTopline, percentText, splitGaugeLabel, type ConversionNote } from "./analysisModel";
import { RankingInformationDialog, type RankingInformationKind } from "./RankingInformationDialog";
import { rankingTexts } from "./rankingTexts";

export const debtMetricKeys: readonly DebtMetricName[] = Object.freeze(["debtRatio", "ltv", "incomeBurden", "variableRate", "concentration"]);

const axisKeys: Readonly<Record<ConcentrationAxis, { readonly axis: string; readonly largest: string }>> = {
  asset: { axis: "analysis.concentrationAxisAsset", largest: "analysis.concentrationLargestAsset" },
  support: { axis: "analysis.concentrationAxisSupport", largest: "analysis.concentrationLargestSupport" },
  depositary: { axis: "analysis.concentrationAxisDepositary", largest: "analysis.concentrationLargestDepositary" },
  country: { axis: "analysis.concentrationAxisCountry", largest: "analysis.concentrationLargestCountry" },
  currency: { axis: "analysis.concentrationAxisCurrency", largest: "analysis.concentrationLargestCurrency" },
};

const axisIcons: Readonly<Record<ConcentrationAxis, typeof Wallet>> = {
  asset: Wallet,
  support: WalletCards,
  depositary: Landmark,
  country: MapPin,
  currency: Banknote,
};

const capitalised = (value: string) => value.replace(/(^|_)([a-z])/g, (_, __, letter: string) => letter.toUpperCase());

const metricLabelKeys: Readonly<Record<DebtMetricName, string>> = {
  debtRatio: "analysis.debtAxisDebtRatio",
  ltv: "analysis.debtAxisLtv",
  incomeBurden: "analysis.debtAxisIncomeBurden",
  variableRate: "analysis.debtAxisVariableRate",
  concentration: "analysis.debtAxisConcentration",
};

const availabilityColors = ["#2f7d4a", "#6c9a3f", "#c49a2c", "#c06b13", "#b74940"];

export interface AnalysisDashboardProps {
  readonly locale: Locale;
  readonly conversionNote: ConversionNote;
  /** The currency action (only when the primary currency is not a display currency). */
  readonly currencyAction?: ReactNode;
  readonly national: VoreviRanking;
  readonly international: readonly VoreviRanking[];
  readonly world: VoreviRanking;
  readonly obfuscateValues: boolean;
  readonly availability: readonly AvailabilityLevel[];
  readonly concentration: ConcentrationAnalysis;
  readonly debt: DebtAnalysis;
  readonly formatPercent: (value: number) => string;
  readonly formatCurrency: (value: number) => string;
  readonly onEditReferenceCountry: () => void;
}

/**
 * The country's mark: its two-letter code in a small badge (flag emoji need
 * a colour font that many systems lack, and then show as empty boxes).
 */
export function CountryMark({ code }: { readonly code: string }) {
  return (
    <span className="analysis-country-mark" aria-hidden="true">
      {code === "WORLD" ? <Globe2 size={14} /> : code}
    </span>
  );
}

export function ScoreGauge({ score, label, levelLabel, splitLabel = false }: { readonly score: number; readonly label: string; readonly levelLabel: string; readonly splitLabel?: boolean }) {
  const radius = 54;
  const circumference = 2 * Math.PI * radius;
  const visible = (Math.max(0, Math.min(100, score)) / 100) * circumference;
  const lines = splitLabel ? splitGaugeLabel(levelLabel) : [levelLabel];
  const rounded = Math.round(score);
  return (
    <div className="score-gauge" role="progressbar" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={rounded} aria-valuetext={`${rounded}/100 ${levelLabel}`}>
      <svg viewBox="0 0 140 140" width="140" height="140" aria-hidden="true">
        <circle cx="70" cy="70" r={radius} className="score-gauge-track" />
        <circle
          cx="70"
          cy="70"
          r={radius}
          className="score-gauge-arc"
          strokeDasharray={`${visible} ${circumference}`}
          transform="rotate(-90 70 70)"
        />
        <text x="70" y="70" className="score-gauge-score" textAnchor="middle">
          {rounded}
        </text>
        <text x="70" y="90" className="score-gauge-scale" textAnchor="middle">
          /100
        </text>
      </svg>
      <span className="score-gauge-label">
        {lines.map((line) => (
          <span key={line}>{line}</span>
        ))}
      </span>
    </div>
  );
}

export function ConcentrationRadar({ label, axes }: { readonly label: string; readonly axes: readonly { readonly label: string; readonly value: number | null; readonly valueText: string }[] }) {
  const polygon = (value: (index: number) => number) =>
    axes
      .map((_, index) => {
        const point = radarPoint(index, value(index), axes.length);
        return `${point.x.toFixed(2)},${point.y.toFixed(2)}`;
      })
      .join(" ");
  const name = `${label}: ${axes.map((axis) => `${axis.label} ${axis.valueText}`).join(", ")}`;
  return (
    <svg className="analysis-radar" viewBox="0 0 240 240" width="240" height="240" role="img" aria-label={name}>
      {[25, 50, 75, 100].map((level) => (
        <polygon key={level} points={polygon(() => level)} className="analysis-radar-grid" />
      ))}
      {axes.map((axis, index) => {
        const end = radarPoint(index, 100, axes.length);
        const labelPoint = radarPoint(index, 135, axes.length);
        const far = radarPoint(index, 100, axes.length);
        const x = labelPoint.x === radarCentre ? far.x : labelPoint.x;
        return (
          <g key={axis.label}>
            <line x1={radarCentre} y1={radarCentre} x2={end.x} y2={end.y} className="analysis-radar-axis" />
            <text x={x} y={index === 0 ? far.y - 10 : far.y + (far.y > radarCentre ? 18 : 4)} textAnchor={Math.abs(far.x - radarCentre) < 1 ? "middle" : far.x > radarCentre ? "start" : "end"} className="analysis-radar-label">
              {axis.label}
            </text>
          </g>
        );
      })}
      <polygon points={polygon((index) => axes[index].value ?? 0)} className="analysis-radar-shape" />
    </svg>
  );
}

function CardHeader({ icon, title, subtitle, actions }: { readonly icon: ReactNode; readonly title: string; readonly subtitle?: string; readonly actions?: ReactNode }) {
  return (
    <header className="analysis-card-header">
      <span className="analysis-card-icon" aria-hidden="true">
        {icon}
      </span>
      <div className="analysis-card-titles">
        <h2>{title}</h2>
        {subtitle ? <p>{subtitle}</p> : null}
      </div>
      {actions ? <div className="analysis-card-actions">{actions}</div> : null}
    </header>
  );
}

function InformationButton({ locale, title, onClick }: { readonly locale: Locale; readonly title: string; readonly onClick: () => void }) {
  const label = `${rankingTexts[locale].informationTitle} · ${title}`;
  return (
    <button type="button" className="analysis-icon-button" aria-label={label} title={label} onClick={onClick}>
      <Info size={16} />
    </button>
  );
}

function concentrationBucketLabel(axis: ConcentrationAxis, key: string, name: string, locale: Locale): string {
  if (key === unassignedKey || name.trim() === "") return uiText(locale, "analysis.concentrationUnassigned");
  if (axis === "country") return countryDisplayName(name, locale) || name;
  if (axis === "currency") {
    let currencyName = name;
    try {
      currencyName = new Intl.DisplayNames(toBcp47Locale(locale), { type: "currency", fallback: "code" }).of(name) ?? name;
    } catch {
      // The code alone.
    }
    return `${name} · ${currencyName}`;
  }
  return name;
}

export function AnalysisDashboard(props: AnalysisDashboardProps) {
  const { locale, conversionNote, currencyAction, national, international, world, obfuscateValues, availability, concentration, debt, formatPercent, formatCurrency } = props;
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const texts = rankingTexts[locale];
  const mask = text("privacy.obfuscatedValue") || "••••";
  const [information, setInformation] = useState<RankingInformationKind | undefined>(undefined);
  const nationalName = countryDisplayName(national.subject.id, locale) || national.subject.id;
  const nationalTitle = national.subject.id === "WORLD" ? text("analysis.worldTitle") : nationalName;
  const quality = (ranking: VoreviRanking) => (isIncomeBasedImputation(ranking.subject) ? texts.imputed : texts.harmonized);
  return (
    <div className="analysis-dashboard" aria-label={text("analysis.title")} role="region">
      <section id="page-section-analysis-statistics" className="analysis-card analysis-statistics">
        <CardHeader icon={<Scale size={20} />} title={text("analysis.statisticsTitle")} />
        <ul className="analysis-statistics-list">
          {concentrationAxes.map((axis) => {
            const Icon = axisIcons[axis];
            return (
              <li key={axis}>
                <Icon size={20} />
                <span>{text(axisKeys[axis].axis)}</span>
                <strong>{concentration.counts[axis]}</strong>
              </li>
            );
          })}
        </ul>
      </section>

      <section id="page-section-analysis-availability" className="analysis-card analysis-availability">
        <CardHeader icon={<Wallet size={20} />} title={text("analysis.availabilityTitle")} />
        <ul className="analysis-availability-list">
          {availability.map((row) => (
            <li key={row.level}>
              <span className="analysis-swatch" style={{ background: availabilityColors[row.level - 1] }} aria-hidden="true" />
              <strong>{obfuscateValues ? mask : `${formatPercent(row.percent)}%`}</strong>
              <span className="analysis-availability-value">{formatCurrency(row.value)}</span>
              <span>{text(availabilityLevelKeys[row.level - 1])}</span>
            </li>
          ))}
        </ul>
        <p className="analysis-note">{text("analysis.indicative")}</p>
      </section>

      <section id="page-section-analysis-concentration" className="analysis-card analysis-concentration">
        <CardHeader icon={<Globe2 size={20} />} title={text("analysis.concentrationTitle")} subtitle={text("analysis.concentrationSubtitle")} />
        {concentration.isEmpty ? (
          <p className="analysis-note">{text("analysis.concentrationEmpty")}</p>
        ) : (
          <>
            <div className={`analysis-concentration-overview concentration-level-${concentration.level}`}>
              <ScoreGauge score={concentration.score} label={text("analysis.concentrationGaugeLabel")} levelLabel={text(`analysis.concentrationLevel${capitalised(concentration.level)}`)} />
              <p className="analysis-conclusion">{text(`analysis.concentrationConclusion${capitalised(concentration.level)}`)}</p>
              <ConcentrationRadar
                label={text("analysis.concentrationRadarLabel")}
                axes={concentrationAxes.map((axis) => ({
                  label: text(axisKeys[axis].axis),
                  value: concentration.concentrations[axis].percent,
                  valueText: `${percentText(concentration.concentrations[axis].percent, locale)}%`,
                }))}
              />
            </div>
            <ul className="analysis-rows">
              {concentrationAxes.map((axis) => {
                const bucket = concentration.concentrations[axis];
                return (
                  <li key={axis} className={`risk-${bucket.risk}`}>
                    <span className="analysis-row-label">{text(axisKeys[axis].largest)}</span>
                    <strong className="analysis-row-name">{concentrationBucketLabel(axis, bucket.key, bucket.name, locale)}</strong>
                    <span className="analysis-bar" aria-hidden="true">
                      <span style={{ width: `${Math.min(100, bucket.percent)}%` }} />
                    </span>
                    <span className="analysis-row-value">{`${percentText(bucket.percent, locale)}%`}</span>
                    <span className="analysis-risk">{text(`analysis.concentrationRisk${capitalised(bucket.risk)}`)}</span>
                  </li>
                );
              })}
            </ul>
          </>
        )}
      </section>

      <section id="page-section-analysis-debt" className="analysis-card analysis-debt">
        <CardHeader icon={<ShieldCheck size={20} />} title={text("analysis.debtTitle")} subtitle={text("analysis.debtSubtitle")} />
        {debt.isDebtFree || debt.loanCount === 0 ? (
          <p className="analysis-note">{text("analysis.debtConclusionDebtFree")}</p>
        ) : (
          <DebtContent {...props} />
        )}
      </section>

      <section id="page-section-analysis-country" className="analysis-card analysis-ranking analysis-national">
        <CardHeader
          icon={<Building2 size={20} />}
          title={text("analysis.referenceCountry")}
          actions={
            <>
              <button type="button" className="analysis-text-button" onClick={props.onEditReferenceCountry}>
                <Pencil size={16} />
                {text("analysis.editReferenceCountry")}
              </button>
              <InformationButton locale={locale} title={nationalTitle} onClick={() => setInformation("national")} />
            </>
          }
        />
        <p className="analysis-ranking-country">
          <CountryMark code={national.subject.id} /> {nationalTitle}
        </p>
        <p className="analysis-ranking-topline" data-testid="ranking-national">
          {rankingTopline(national, obfuscateValues, locale, mask)}
        </p>
        {national.status === "available" && !obfuscateValues ? <p>{text("analysis.richerThan", { percent: percentText(national.percentile ?? 0, locale) })}</p> : null}
        {currencyAction}
        <p className="analysis-note">{texts.comparisonNote}</p>
        <p className="analysis-quality">{quality(national)}</p>
      </section>

      <section id="page-section-analysis-international" className="analysis-card analysis-ranking analysis-international">
        <CardHeader
          icon={<Globe2 size={20} />}
          title={text("analysis.internationalTitle")}
          actions={<InformationButton locale={locale} title={text("analysis.internationalTitle")} onClick={() => setInformation("international")} />}
        />
        {international.length === 0 ? (
          <p className="analysis-ranking-topline">{text("analysis.unavailable")}</p>
        ) : (
          <ul className="analysis-international-list" data-testid="ranking-international">
            {international.map((ranking) => (
              <li key={ranking.subject.id}>
                <span className="analysis-international-country">
                  <CountryMark code={ranking.subject.id} /> {countryDisplayName(ranking.subject.id, locale) || ranking.subject.id}
                </span>
                <span className="analysis-quality">{quality(ranking)}</span>
                <strong>{rankingTopline(ranking, obfuscateValues, locale, mask)}</strong>
                <span className="analysis-bar" aria-hidden="true">
                  <span style={{ width: `${obfuscateValues ? 0 : rankingBarPercent(ranking)}%` }} />
                </span>
              </li>
            ))}
          </ul>
        )}
        <p className="analysis-note">{texts.comparisonNote}</p>
      </section>

      <section id="page-section-analysis-world" className="analysis-card analysis-ranking analysis-world">
        <CardHeader
          icon={<Globe2 size={20} />}
          title={text("analysis.worldTitle")}
          actions={<InformationButton locale={locale} title={text("analysis.worldTitle")} onClick={() => setInformation("world")} />}
        />
        <p className="analysis-ranking-topline" data-testid="ranking-world">
          {rankingTopline(world, obfuscateValues, locale, mask)}
        </p>
        <p className="analysis-note">{texts.comparisonNote}</p>
      </section>

      {information !== undefined ? (
        <RankingInformationDialog
          locale={locale}
          kind={information}
          subject={information === "world" ? world.subject : national.subject}
          cardTitle={information === "world" ? text("analysis.worldTitle") : information === "international" ? text("analysis.internationalTitle") : nationalTitle}
          conversionNote={conversionNote.text}
          onClose={() => setInformation(undefined)}
        />
      ) : null}
    </div>
  );
}

function DebtContent({ locale, debt, obfuscateValues, formatCurrency }: AnalysisDashboardProps) {
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const mask = text("privacy.obfuscatedValue") || "••••";
  const notApplicable = text("analysis.debtNotApplicable");
  const money = (value: number | null) => (value === null ? text("analysis.debtUnavailable") : obfuscateValues ? mask : formatCurrency(value));
  return (
    <>
      <div className={`analysis-concentration-overview debt-level-${debt.level}`}>
        <ScoreGauge score={debt.score} label={text("analysis.debtGaugeLabel")} levelLabel={text(`analysis.debtLevel${capitalised(debt.level)}`)} splitLabel />
        <p className="analysis-conclusion">{text(`analysis.debtConclusion${capitalised(debt.conclusion)}`)}</p>
        <ConcentrationRadar
          label={text("analysis.debtRadarLabel")}
          axes={debtMetricKeys.map((key) => ({
            label: text(metricLabelKeys[key]),
            value: debt.metrics[key].radarValue,
            valueText: debt.metrics[key].value === null ? notApplicable : `${percentText(debt.metrics[key].radarValue, locale)}%`,
          }))}
        />
      </div>
      <ul className="analysis-rows">
        {debtMetricKeys.map((key) => {
          const metric = debt.metrics[key];
          return (
            <li key={key} className={`risk-${metric.risk ?? "unavailable"}`}>
              <span className="analysis-row-label">{text(metricLabelKeys[key])}</span>
              {key === "incomeBurden" && debt.monthlyBudgetIncome !== null ? (
                <span className="analysis-row-name">{text("analysis.debtBudgetIncomeMonthly", { value: obfuscateValues ? mask : formatCurrency(debt.monthlyBudgetIncome) })}</span>
              ) : (
                <span className="analysis-row-name" />
              )}
              <span className="analysis-bar" aria-hidden="true">
                <span style={{ width: `${Math.max(0, Math.min(100, metric.radarValue))}%` }} />
              </span>
              <span className="analysis-row-value">{metric.value === null ? notApplicable : `${percentText(metric.value, locale)}%`}</span>
              <span className="analysis-risk">{metric.risk === null ? notApplicable : text(`analysis.debtRisk${capitalised(metric.risk)}`)}</span>
            </li>
          );
        })}
      </ul>
      <dl className="analysis-debt-stats">
        <div>
          <dt>{text("analysis.debtStatLoans")}</dt>
          <dd>{new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 0 }).format(debt.loanCount)}</dd>
        </div>
        <div>
          <dt>{text("analysis.debtStatRemaining")}</dt>
          <dd>{money(debt.totalDebt)}</dd>
        </div>
        <div>
          <dt>{text("analysis.debtStatMonthlyPayments")}</dt>
          <dd>{money(debt.monthlyPayments)}</dd>
        </div>
        <div>
          <dt>{text("analysis.debtStatRemainingInterest")}</dt>
          <dd>{money(debt.remainingInterest)}</dd>
        </div>
        <div>
          <dt>{text("analysis.debtStatAverageDuration")}</dt>
          <dd>{averageTerm(debt.averageRemainingMonths, locale)}</dd>
        </div>
      </dl>
    </>
  );
}

