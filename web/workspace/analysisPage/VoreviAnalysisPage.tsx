// The analysis page: statistics, availability, concentration, debt and the
// three wealth rankings of the open document. It owns two interactions: the
// reference country (stored in the document) and the opt-in to the
// document's own USD rate for the rankings (kept per opened document, never
// saved).

import { useEffect, useMemo, useState } from "react";
import { computeAvailabilityBreakdown, missingValuationRatePairs } from "../../analysis/availability";
import { computeConcentrationAnalysis } from "../../analysis/concentration";
import { computeDebtAnalysis } from "../../analysis/debt";
import {
  defaultRankingOptions,
  internationalVoreviRankings,
  isRankingDisplayCurrency,
  nationalVoreviRanking,
  rankingReferenceCountry,
  voreviRankingCountries,
  worldVoreviRanking,
  type RankingOptions,
} from "../../analysis/ranking";
import { RefreshCw } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import { findExchangeRate } from "../../document/money";
import { netVorevi } from "../../document/valuation";
import { toBcp47Locale } from "../../i18n/locales";
import { ChecksResultLink } from "../ChecksResultLink";
import { numberFormat } from "../portfolio/valueFormatter";
import type { PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { AnalysisDashboard } from "./AnalysisDashboard";
import { rankingConversionNote } from "./analysisModel";
import { conversionUnavailable } from "./conversion";
import { ReferenceCountryDialog } from "./ReferenceCountryDialog";
import { rankingTexts } from "./rankingTexts";
import "./analysisPage.css";

// The ranking comparison of each opened document (by session id); a new
// document starts without the portfolio rate.
const comparisons = new Map<string, RankingOptions>();

export function VoreviAnalysisPage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const sessionId = workspace.documentSessionId;
  const [comparison, setComparisonState] = useState<{ readonly session: string; readonly options: RankingOptions }>(() => ({
    session: sessionId,
    options: comparisons.get(sessionId) ?? defaultRankingOptions,
  }));
  const options = comparison.session === sessionId ? comparison.options : (comparisons.get(sessionId) ?? defaultRankingOptions);
  const setComparison = (next: RankingOptions) => {
    comparisons.set(sessionId, next);
    setComparisonState({ session: sessionId, options: next });
  };
  const [countryDialogOpen, setCountryDialogOpen] = useState(false);

  const unavailable = useMemo(() => conversionUnavailable(document), [document]);
  const wealth = useMemo(() => (unavailable ? null : netVorevi(document)), [document, unavailable]);
  const currency = document.primaryCurrency;
  const rates = document.exchangeRates;
  const countryCode = rankingReferenceCountry(document.voreviAnalysisCountryCode);

  // Missing valuation pairs are handed to the workspace, which acquires them or asks for them.
  const missingPairs = useMemo(() => missingValuationRatePairs(document), [document]);
  const missingKey = missingPairs.map((pair) => `${pair.from}_${pair.to}`).join(",");
  const { reportCurrencyPairs } = workspace;
  useEffect(() => {
    if (missingPairs.length > 0) reportCurrencyPairs?.(missingPairs);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [missingKey, reportCurrencyPairs]);

  const availability = useMemo(() => computeAvailabilityBreakdown(document), [document]);
  const concentration = useMemo(() => computeConcentrationAnalysis(document), [document]);
  const debt = useMemo(() => computeDebtAnalysis(document, new Date(`${workspace.today}T12:00:00`)), [document, workspace.today]);
  const national = useMemo(() => nationalVoreviRanking(wealth, currency, rates, countryCode, options), [wealth, currency, rates, countryCode, options]);
  const world = useMemo(() => worldVoreviRanking(wealth, currency, rates, options), [wealth, currency, rates, options]);
  const international = useMemo(() => internationalVoreviRankings(wealth, currency, rates, options), [wealth, currency, rates, options]);
  const note = rankingConversionNote(currency, rates, options.usePortfolioRate, locale);

  const tag = toBcp47Locale(locale);
  const notAvailable = uiText(locale, "common.notAvailable");
  const mask = uiText(locale, "privacy.obfuscatedValue") || "••••";
  const formatCurrency = (value: number) => {
    if (unavailable) return notAvailable;
    if (document.obfuscateValues) return mask;
    try {
      return numberFormat(tag, { style: "currency", currency, maximumFractionDigits: 0, minimumFractionDigits: 0 }).format(value);
    } catch {
      return numberFormat(tag, { maximumFractionDigits: 0 }).format(value);
    }
  };
  const formatPercent = (value: number) => (unavailable ? notAvailable : numberFormat(tag, { maximumFractionDigits: 1 }).format(value));

  const currencyAction = isRankingDisplayCurrency(currency) ? undefined : (
    <div className="analysis-currency-action">
      <p className="analysis-note">{note.text}</p>
      {options.usePortfolioRate ? null : (
        <button
          type="button"
          className="analysis-text-button"
          onClick={() => {
            setComparison({ usePortfolioRate: true });
            if (findExchangeRate(rates, currency, "USD") === undefined) reportCurrencyPairs?.([{ from: String(currency).trim().toUpperCase(), to: "USD" }]);
          }}
        >
          <RefreshCw size={16} />
          {rankingTexts[locale].useRate}
        </button>
      )}
    </div>
  );

  return (
    <div className="analysis-page">
      {unavailable ? (
        <p className="analysis-unavailable">
          {notAvailable} <ChecksResultLink locale={locale} onClick={workspace.openChecks ? () => workspace.openChecks?.({ kind: "currency" }) : undefined} />
        </p>
      ) : null}
      <AnalysisDashboard
        locale={locale}
        conversionNote={note}
        currencyAction={currencyAction}
        national={national}
        international={international}
        world={world}
        obfuscateValues={document.obfuscateValues}
        availability={availability}
        concentration={concentration}
        debt={debt}
        formatPercent={formatPercent}
        formatCurrency={formatCurrency}
        onEditReferenceCountry={() => setCountryDialogOpen(true)}
      />
      {countryDialogOpen ? (
        <ReferenceCountryDialog
          locale={locale}
          countryCode={countryCode}
          availableCodes={voreviRankingCountries().map((country) => country.id)}
          onCancel={() => setCountryDialogOpen(false)}
          onSave={(code) => {
            workspace.updateDocument((latest) => (latest.voreviAnalysisCountryCode === code ? latest : { ...latest, voreviAnalysisCountryCode: code }));
            setCountryDialogOpen(false);
          }}
        />
      ) : null}
    </div>
  );
}
