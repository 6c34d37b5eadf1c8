// The situation page's sections that read the history: the evolution chart
// with the period's strongest and weakest assets, the yearly variation
// history with its monthly bar chart, and the allocation tiles.

import { useMemo, useState } from "react";
import { evolutionPeriods, voreviEvolutionPoints, voreviEvolutionSeries } from "../../analysis/evolution";
import type { AllocationItem } from "../../analysis/situationFigures";
import { evolutionTopFlop, netVoreviVariations, variationToneClass, type TopFlopEntry, type VariationYear } from "../../analysis/variations";
import { performanceIndicatorClass } from "../../document/balance";
import { uiText } from "../../dialogs/texts";
import type { EvolutionPeriod, EvolutionView, VoreviDocument } from "../../document/types";
import { evolutionPeriodLabels, evolutionViewLabels } from "../../i18n/labels";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { DistributionGrid, type DistributionItem } from "../charts/DistributionGrid";
import { TimeSeriesChart } from "../charts/TimeSeriesChart";
import { labelCollator } from "../portfolio/compareRows";
import { documentFigure } from "./figureMemo";
import { formatNumericDate, signedPercent } from "./situationFormat";
import { variationHistoryTexts } from "./situationTexts";

/** Leading articles removed before sorting view labels (the first that matches wins). */
const leadingArticles: Readonly<Record<Locale, readonly string[]>> = {
  fr: ["tous les", "toutes les", "les", "le", "la", "l'"],
  en: ["all", "the"],
  de: ["alle", "der", "die", "das"],
  es: ["todos los", "todas las", "los", "las", "el", "la"],
  hr: ["svi", "sve"],
  it: ["tutti gli", "tutte le", "gli", "le", "il", "la", "i"],
  lt: ["visi", "visos"],
  nl: ["alle", "de", "het"],
  pl: ["wszyscy", "wszystkie"],
  pt: ["todos os", "todas as", "os", "as", "o", "a"],
  ro: ["toate", "toți", "toată", "tot", "cei", "cele"],
  cs: ["všechny", "všichni", "všechna"],
  sv: ["alla", "hela"],
  da: ["alle", "hele"],
};

/** The label without one leading article of the locale (case-insensitive; French needs no blank after it). */
export function withoutLeadingArticle(label: string, locale: Locale): string {
  const lower = label.toLocaleLowerCase(toBcp47Locale(locale));
  for (const article of leadingArticles[locale]) {
    if (!lower.startsWith(article)) continue;
    const rest = label.slice(article.length);
    if (locale === "fr") return rest.trimStart();
    if (/^\s+/.test(rest)) return rest.trimStart();
  }
  return label;
}

export function evolutionViewLabel(view: string, document: VoreviDocument, locale: Locale, ownerNames?: ReadonlyMap<string, string>): string {
  if (view.startsWith("owner:")) {
    const id = view.slice("owner:".length);
    const name = ownerNames !== undefined ? ownerNames.get(id) : document.owners.find((entry) => entry.id === id)?.name;
    return `${uiText(locale, "owners.ownerPrefix")} ${name ?? ""}`.trimEnd();
  }
  return evolutionViewLabels[locale][view] ?? evolutionViewLabels.en[view] ?? view;
}

/** The offered views sorted by label, leading articles removed (owners' names looked up once, each sort key made once). */
export function sortedEvolutionViews(views: readonly string[], document: VoreviDocument, locale: Locale): { id: string; label: string }[] {
  const collator = labelCollator(locale);
  const ownerNames = new Map<string, string>();
  for (const owner of document.owners) if (!ownerNames.has(owner.id)) ownerNames.set(owner.id, owner.name);
  return views
    .map((id) => {
      const label = evolutionViewLabel(id, document, locale, ownerNames);
      return { id, label, key: withoutLeadingArticle(label, locale) };
    })
    .sort((a, b) => collator.compare(a.key, b.key))
    .map(({ id, label }) => ({ id, label }));
}

export interface EvolutionSectionProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly availableViews: readonly string[];
  readonly formatCurrency: (value: number) => string;
  readonly formatSignedCurrency: (value: number) => string;
  readonly onChange: (change: { readonly evolutionView: EvolutionView | string; readonly evolutionPeriod: EvolutionPeriod }) => void;
  readonly now?: Date;
}

/**
 * What the evolution section shows of a document: its views sorted, the
 * period's points, the chart's series and the best and weakest assets; kept
 * with the document when computed for the current moment (see figureMemo.ts).
 */
export function evolutionFigures(document: VoreviDocument, locale: Locale, availableViews: readonly string[], now?: Date) {
  const view = availableViews.includes(document.evolutionView) ? document.evolutionView : "assets";
  const period = document.evolutionPeriod;
  const compute = (moment: Date) => {
    const views = sortedEvolutionViews(availableViews, document, locale);
    const viewLabels: Record<string, string> = Object.fromEntries(views.map((entry) => [entry.id, entry.label]));
    const familyLabels = { ...evolutionViewLabels.en, ...evolutionViewLabels[locale] };
    const points = voreviEvolutionPoints(document, period, view, moment);
    // An owner's series is labelled with the owner's view label ("The owner Ann"), not its id.
    const series = voreviEvolutionSeries(view, points, { ...familyLabels, ...viewLabels }).map((entry) =>
      viewLabels[entry.id] !== undefined && entry.label === entry.id ? { ...entry, label: viewLabels[entry.id] as string } : entry,
    );
    return { view, period, views, viewLabels, points, series, topFlop: evolutionTopFlop(document, view, period, familyLabels, moment) };
  };
  if (now !== undefined) return compute(now);
  const moment = new Date();
  return documentFigure(document, `evolution/${locale}/${moment.toDateString()}/${availableViews.join("\u0000")}`, () => compute(moment));
}

export function EvolutionSection({ document, locale, availableViews, formatCurrency, formatSignedCurrency, onChange, now }: EvolutionSectionProps) {
  const day = (now ?? new Date()).toDateString();
  const { view, period, views, viewLabels, points, series, topFlop } = useMemo(
    () => evolutionFigures(document, locale, availableViews, now),
    [document, locale, availableViews, now, day], // eslint-disable-line react-hooks/exhaustive-deps
  );
  const dates = useMemo(() => [...new Set(series.flatMap((entry) => entry.points.map((point) => point.date)))].sort(), [series]);
  const text = (key: string) => uiText(locale, key);
  const reference = points[0]?.referenceDate;
  return (
    <section id="page-section-evolution" className="situation-card" aria-labelledby="situation-evolution-title">
      <div className="situation-card-header">
        <h2 id="situation-evolution-title">{text("portfolio.evolution")}</h2>
        <div className="situation-selects">
          <label>
            <span>{text("portfolio.evolutionChart")}</span>
            <select value={view} onChange={(event) => onChange({ evolutionView: event.target.value, evolutionPeriod: period })}>
              {views.map((entry) => (
                <option key={entry.id} value={entry.id}>
                  {entry.label}
                </option>
              ))}
            </select>
          </label>
          <label>
            <span>{text("portfolio.evolutionPeriod")}</span>
            <select value={period} onChange={(event) => onChange({ evolutionView: view, evolutionPeriod: event.target.value as EvolutionPeriod })}>
              {evolutionPeriods.map((entry) => (
                <option key={entry} value={entry}>
                  {evolutionPeriodLabels[locale][entry] ?? entry}
                </option>
              ))}
            </select>
          </label>
        </div>
      </div>
      <div className="evolution-layout">
        <TimeSeriesChart
          dates={dates}
          series={series}
          stacked={view === "asset_types"}
          formatDate={(date) => formatNumericDate(locale, date)}
          formatValue={formatCurrency}
          emptyLabel={text("portfolio.evolutionEmpty")}
          valueLabel={text("portfolio.evolutionTooltipValue")}
          dateLabel={text("portfolio.evolutionTooltipDate")}
          referenceDate={reference}
          referenceLabel={reference !== undefined ? text("portfolio.evolutionReferenceDate") : undefined}
        />
        <TopFlopPanel locale={locale} top={topFlop.top} flop={topFlop.flop} formatSignedCurrency={formatSignedCurrency} />
      </div>
    </section>
  );
}

function TopFlopPanel({ locale, top, flop, formatSignedCurrency }: {
  readonly locale: Locale;
  readonly top: readonly TopFlopEntry[];
  readonly flop: readonly TopFlopEntry[];
  readonly formatSignedCurrency: (value: number) => string;
}) {
  const topTitle = uiText(locale, "portfolio.evolutionTopAssets");
  const flopTitle = uiText(locale, "portfolio.evolutionFlopAssets");
  const list = (title: string, entries: readonly TopFlopEntry[], arrow: string) => (
    <div className="top-flop-list">
      <h3>{title}</h3>
      {entries.length === 0 ? (
        <p className="top-flop-empty">{uiText(locale, "portfolio.evolutionTopFlopEmpty")}</p>
      ) : (
        <ol>
          {entries.map((entry) => (
            <li key={`${entry.family}-${entry.id}`}>
              <span className="top-flop-name">
                <strong>{entry.name}</strong>
                <small>{entry.familyLabel}</small>
              </span>
              <span className={`top-flop-figures ${performanceIndicatorClass(entry.rate)}`}>
                <span aria-hidden="true">{arrow}</span> {formatSignedCurrency(entry.amount)} · {signedPercent(locale, entry.rate, 1)}
              </span>
            </li>
          ))}
        </ol>
      )}
    </div>
  );
  return (
    <aside className="top-flop-panel" aria-label={`${topTitle} / ${flopTitle}`}>
      {list(topTitle, top, "▲")}
      {list(flopTitle, flop, "▼")}
    </aside>
  );
}

export const variationYearsPerPage = 5;

/** Heights of the variation bars of a year (per cent of the track) and the scale S of the axis. */
export function variationBars(year: VariationYear): { scale: number; heights: (number | null)[] } {
  let scale = 1;
  for (const month of year.months) if (month.rate !== null) scale = Math.max(scale, Math.abs(month.rate));
  return { scale, heights: year.months.map((month) => (month.rate === null ? null : Math.max(1.5, (Math.abs(month.rate) / scale) * 46))) };
}

/** The yearly variations of net wealth; kept with the document when computed for the current moment (see figureMemo.ts). */
export function variationsOf(document: VoreviDocument, now?: Date): readonly VariationYear[] {
  if (now !== undefined) return netVoreviVariations(document, now);
  const moment = new Date();
  return documentFigure(document, `variations/${moment.toDateString()}`, () => netVoreviVariations(document, moment));
}

export function VariationHistorySection({ document, locale, now }: { readonly document: VoreviDocument; readonly locale: Locale; readonly now?: Date }) {
  const texts = variationHistoryTexts[locale];
  const day = (now ?? new Date()).toDateString();
  const years = useMemo(() => variationsOf(document, now), [document, day]); // eslint-disable-line react-hooks/exhaustive-deps
  const [selectedYear, setSelectedYear] = useState(() => (now ?? new Date()).getFullYear());
  const [page, setPage] = useState(0);
  const [openBar, setOpenBar] = useState<number | null>(null);
  const pages = Math.ceil(years.length / variationYearsPerPage);
  const shownPage = Math.min(page, Math.max(0, pages - 1));
  const pageYears = years.slice(shownPage * variationYearsPerPage, (shownPage + 1) * variationYearsPerPage);
  const selected = years.find((entry) => entry.year === selectedYear) ?? years[0];
  const goToPage = (next: number) => {
    const clamped = Math.min(Math.max(0, next), Math.max(0, pages - 1));
    setPage(clamped);
    const newest = years[clamped * variationYearsPerPage];
    if (newest !== undefined) setSelectedYear(newest.year);
  };
  const tag = toBcp47Locale(locale);
  const monthNames = useMemo(
    () => Array.from({ length: 12 }, (_, month) => new Intl.DateTimeFormat(tag, { month: "short" }).format(new Date(2000, month, 1))),
    [tag],
  );
  const rateText = (rate: number | null) => (rate === null ? "" : signedPercent(locale, rate, 2));
  const bars = selected ? variationBars(selected) : undefined;
  const scaleText = (value: number) => `${new Intl.NumberFormat(tag, { maximumFractionDigits: 2 }).format(value)}%`;

  return (
    <section id="page-section-variation-history" className="situation-card" aria-labelledby="variation-history-title">
      <div className="situation-card-header">
        <h2 id="variation-history-title">{texts.title}</h2>
        {pages > 1 ? (
          <nav className="variation-navigation" aria-label={texts.navigation}>
            <button type="button" disabled={shownPage >= pages - 1} onClick={() => goToPage(shownPage + 1)}>
              {texts.previousYears}
            </button>
            <span>{`${pageYears[pageYears.length - 1]?.year ?? ""}–${pageYears[0]?.year ?? ""}`}</span>
            <button type="button" disabled={shownPage === 0} onClick={() => goToPage(shownPage - 1)}>
              {texts.nextYears}
            </button>
          </nav>
        ) : null}
      </div>
      {selected === undefined || bars === undefined ? (
        <p className="situation-empty">{texts.empty}</p>
      ) : (
        <>
          <figure className="variation-chart" aria-label={texts.chartLabel.replace("{year}", String(selected.year))}>
            <div className="variation-axis" aria-hidden="true">
              <span>{scaleText(bars.scale)}</span>
              <span>0%</span>
              <span>{scaleText(-bars.scale)}</span>
            </div>
            <div className="variation-bars">
              {selected.months.map((month, index) => {
                const height = bars.heights[index];
                const tone = variationToneClass(month.rate);
                return (
                  <div key={month.month} className={`variation-bar-track ${tone}`}>
                    {height !== null ? (
                      <button
                        type="button"
                        className={`variation-bar ${tone}`}
                        style={{ height: `${height}%`, ...(month.rate !== null && month.rate < 0 ? { top: "50%" } : { bottom: "50%" }) }}
                        aria-label={`${monthNames[index]} ${rateText(month.rate)}`}
                        aria-expanded={openBar === index}
                        onClick={() => setOpenBar((current) => (current === index ? null : index))}
                      >
                        {openBar === index ? <span className="variation-bar-tooltip">{rateText(month.rate)}</span> : null}
                      </button>
                    ) : null}
                    <span className="variation-bar-month" aria-hidden="true">
                      {monthNames[index]}
                    </span>
                  </div>
                );
              })}
            </div>
          </figure>
          <div className="variation-table">
            <div className="variation-row variation-header" aria-hidden="true">
              <span>{texts.year}</span>
              {monthNames.map((name) => (
                <span key={name}>
                  {name}
                </span>
              ))}
              <span>{texts.annualChange}</span>
            </div>
            {pageYears.map((entry) => (
              <button
                key={entry.year}
                type="button"
                className="variation-row"
                aria-pressed={entry.year === selected.year}
                aria-label={texts.showYear.replace("{year}", String(entry.year))}
                onClick={() => setSelectedYear(entry.year)}
              >
                <span>{entry.year}</span>
                {entry.months.map((month) => (
                  <span key={month.month} className={variationToneClass(month.rate)}>
                    {rateText(month.rate)}
                  </span>
                ))}
                <span className={`variation-annual ${variationToneClass(entry.rate)}`}>
                  {rateText(entry.rate)}
                </span>
              </button>
            ))}
          </div>
        </>
      )}
    </section>
  );
}

/** The allocation's `AllocationItem`s as a distribution grid. */
export function AllocationGrid({ items, locale, formatCurrency }: { readonly items: readonly AllocationItem[]; readonly locale: Locale; readonly formatCurrency: (value: number) => string }) {
  const gridItems: DistributionItem[] = useMemo(
    () => items.map((item) => ({ id: item.id, label: item.label, detail: item.detail, value: item.value, weight: item.value, color: item.color })),
    [items],
  );
  return (
    <DistributionGrid
      items={gridItems}
      formatValue={formatCurrency}
      ariaLabel={uiText(locale, "portfolio.allocation")}
      emptyContent={uiText(locale, "portfolio.allocationEmpty")}
    />
  );
}
