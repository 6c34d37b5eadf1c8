// The headline card of the passive-income page: net income, income before
// loans, the three yields and the count of income-generating assets, with the
// help on income before loans and the dialog that shows how each yield is
// calculated, scope by scope and family by family.

import { useState, type ReactNode } from "react";
import type { FamilyYield, PassiveIncomeAnalysis } from "../../analysis/passiveIncome";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { Calculator, CheckMark, CircleHelp, HandCoins, Info, Lightbulb } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import { performanceIndicatorClass } from "../../document/balance";
import type { AssetFamily } from "../../document/types";
import type { Locale } from "../../i18n/locales";

const epsilon = 0.000001;

export interface PassiveIncomeCardProps {
  readonly locale: Locale;
  readonly passiveIncome: PassiveIncomeAnalysis;
  readonly currencyConversionUnavailable?: boolean;
  readonly obfuscateValues: boolean;
  /** Exactly two decimals, without "%" (the page's formatter: "N/A" and the mask included). */
  readonly formatDetailedPercent: (value: number) => string;
  readonly formatCurrency: (value: number) => string;
  readonly formatCurrencyWithCents: (value: number) => string;
  readonly detailsAction?: ReactNode;
  readonly goalContent?: ReactNode;
  readonly evolutionContent?: ReactNode;
}

export type YieldScope = "gross" | "net" | "generating";

interface ScopeFigures {
  readonly titleKey: string;
  readonly income: number;
  readonly value: number;
  readonly yield: number;
  readonly incomeColumnKey: string;
  readonly yieldColumnKey: string;
  readonly rows: readonly { readonly family: AssetFamily; readonly value: number; readonly income: number; readonly yield: number }[];
}

/** The figures of one yield scope: formula, totals and the family rows of its table. */
export function yieldScopeFigures(analysis: PassiveIncomeAnalysis, scope: YieldScope): ScopeFigures {
  const rows = (pick: (row: FamilyYield) => { value: number; income: number; yield: number }) =>
    analysis.yieldBreakdown.map((row) => ({ family: row.family, ...pick(row) }));
  if (scope === "gross") {
    return {
      titleKey: "analysis.passiveIncomeGlobalGrossYield",
      income: analysis.totalAnnualIncomeBeforeLoans,
      value: analysis.totalGrossValue,
      yield: analysis.grossGlobalYield,
      incomeColumnKey: "analysis.passiveIncomeYieldAnnualGrossIncome",
      yieldColumnKey: "analysis.passiveIncomeYieldGrossYield",
      rows: rows((row) => ({ value: row.grossValue, income: row.annualIncomeBeforeLoans, yield: row.grossYield })),
    };
  }
  if (scope === "net") {
    return {
      titleKey: "analysis.passiveIncomeGlobalNetYield",
      income: analysis.totalAnnualIncome,
      value: analysis.totalNetValue,
      yield: analysis.globalNetYield,
      incomeColumnKey: "analysis.passiveIncomeYieldAnnualNetIncome",
      yieldColumnKey: "analysis.passiveIncomeYieldNetYield",
      rows: rows((row) => ({ value: row.netValue, income: row.annualIncome, yield: row.netYield })),
    };
  }
  return {
    titleKey: "analysis.passiveIncomeGeneratingAssetsYield",
    income: analysis.totalAnnualIncome,
    value: analysis.generatingAssetsNetValue,
    yield: analysis.generatingAssetsYield,
    incomeColumnKey: "analysis.passiveIncomeYieldAnnualNetIncome",
    yieldColumnKey: "analysis.passiveIncomeYieldNetYield",
    rows: rows((row) => ({ value: row.generatingNetValue, income: row.annualIncome, yield: row.generatingYield })).filter(
      (row) => row.value > 0 || Math.abs(row.income) > epsilon,
    ),
  };
}

/** The style classes of the monthly net income: negative, positive or neutral. */
export function monthlyIncomeTone(income: number): string {
  const base = performanceIndicatorClass(income < 0 ? -12 : income > 0 ? 18 : 0);
  return income > 0 ? `${base} passive-income-positive` : base;
}

/** The help text split at each ". " into sentences (all but the last keep their "."). */
export function helpSentences(text: string): string[] {
  const parts = text.split(". ");
  return parts.map((part, index) => (index < parts.length - 1 ? `${part}.` : part));
}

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

interface YieldText {
  readonly text: string;
  readonly className: string;
}

function yieldText(fraction: number, props: Pick<PassiveIncomeCardProps, "obfuscateValues" | "currencyConversionUnavailable" | "formatDetailedPercent" | "locale">): YieldText {
  if (props.currencyConversionUnavailable) return { text: uiText(props.locale, "common.notAvailable"), className: performanceIndicatorClass(undefined) };
  if (props.obfuscateValues) return { text: uiText(props.locale, "privacy.obfuscatedValue") || "••••", className: performanceIndicatorClass(undefined) };
  const percent = fraction * 100;
  return { text: `${props.formatDetailedPercent(percent)}%`, className: performanceIndicatorClass(percent) };
}

export function PassiveIncomeCard(props: PassiveIncomeCardProps) {
  const { locale, passiveIncome: analysis, formatCurrency, detailsAction, goalContent, evolutionContent } = props;
  const [open, setOpen] = useState<"none" | "beforeLoans" | "yields">("none");
  const text = (key: string) => uiText(locale, key);
  const helpText = text("analysis.passiveIncomeBeforeLoansHelp");
  const count = props.currencyConversionUnavailable
    ? text("common.notAvailable")
    : props.obfuscateValues
      ? text("privacy.obfuscatedValue") || "••••"
      : String(analysis.incomeGeneratingAssetCount);
  const yields: readonly [string, number][] = [
    ["analysis.passiveIncomeGlobalGrossYield", analysis.grossGlobalYield],
    ["analysis.passiveIncomeGlobalNetYield", analysis.globalNetYield],
    ["analysis.passiveIncomeGeneratingAssetsYield", analysis.generatingAssetsYield],
  ];
  return (
    <article className="passive-income-card" aria-labelledby="passive-income-card-title">
      <header className="passive-income-card-header">
        <span className="passive-income-card-icon" aria-hidden="true">
          <HandCoins size={22} />
        </span>
        <h3 id="passive-income-card-title">{text("analysis.passiveIncomeTitle")}</h3>
      </header>
      <div className="passive-income-card-blocks">
        <section className="passive-income-net">
          <span className="passive-income-label">{text("analysis.passiveIncomeMonthlyNet")}</span>
          <strong className={`passive-income-monthly ${monthlyIncomeTone(analysis.totalMonthlyIncome)}`} data-testid="passive-income-monthly">
            {formatCurrency(analysis.totalMonthlyIncome)}
            <span className="passive-income-per-month"> {text("analysis.passiveIncomePerMonth")}</span>
          </strong>
          <span className="passive-income-annual" data-testid="passive-income-annual">
            {formatCurrency(analysis.totalAnnualIncome)} {text("analysis.passiveIncomeAnnualNet")}
          </span>
        </section>
        <section className="passive-income-before-loans">
          <h4 className="passive-income-block-heading">
            {text("analysis.passiveIncomeMonthlyBeforeLoans")}
            <button type="button" className="passive-income-help-button" aria-label={helpText} title={helpText} onClick={() => setOpen("beforeLoans")}>
              <CircleHelp size={16} />
            </button>
          </h4>
          <dl className="passive-income-figures">
            <div>
              <dt>{text("analysis.passiveIncomeMonthlyBeforeLoans")}</dt>
              <dd data-testid="passive-income-monthly-before-loans">{formatCurrency(analysis.totalMonthlyIncomeBeforeLoans)}</dd>
            </div>
            <div>
              <dt>{text("analysis.passiveIncomeAnnualBeforeLoans")}</dt>
              <dd data-testid="passive-income-annual-before-loans">{formatCurrency(analysis.totalAnnualIncomeBeforeLoans)}</dd>
            </div>
          </dl>
        </section>
        <section className="passive-income-key-metrics">
          <h4 className="passive-income-block-heading">
            {text("analysis.passiveIncomeKeyMetrics")}
            <button
              type="button"
              className="passive-income-help-button"
              aria-label={text("analysis.passiveIncomeYieldHelp")}
              title={text("analysis.passiveIncomeYieldHelp")}
              onClick={() => setOpen("yields")}
            >
              <Calculator size={16} />
            </button>
          </h4>
          <dl className="passive-income-figures">
            {yields.map(([key, fraction]) => {
              const shown = yieldText(fraction, props);
              return (
                <div key={key}>
                  <dt>{text(key)}</dt>
                  <dd className={shown.className}>{shown.text}</dd>
                </div>
              );
            })}
            <div>
              <dt>{text("analysis.passiveIncomeGeneratingAssets")}</dt>
              <dd data-testid="passive-income-asset-count">
                {count}
                {detailsAction}
              </dd>
            </div>
          </dl>
        </section>
      </div>
      {goalContent}
      {evolutionContent}
      {open === "beforeLoans" ? <BeforeLoansHelpDialog locale={locale} onClose={() => setOpen("none")} /> : null}
      {open === "yields" ? <YieldCalculationsDialog {...props} onClose={() => setOpen("none")} /> : null}
    </article>
  );
}

export function BeforeLoansHelpDialog({ locale, onClose }: { readonly locale: Locale; readonly onClose: () => void }) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="top" onBackdropClick={onClose}>
      <DialogFrame
        locale={locale}
        titleId="before-loans-help-title"
        title={uiText(locale, "analysis.passiveIncomeMonthlyBeforeLoans")}
        className="compact-dialog passive-income-help-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {uiText(locale, "common.close")}
          </button>
        }
      >
        <div className="passive-income-help-body">
          <span className="passive-income-help-icon" aria-hidden="true">
            <Info size={22} />
          </span>
          <ul>
            {helpSentences(uiText(locale, "analysis.passiveIncomeBeforeLoansHelp")).map((sentence) => (
              <li key={sentence}>{sentence}</li>
            ))}
          </ul>
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}

export function YieldCalculationsDialog(props: PassiveIncomeCardProps & { readonly onClose: () => void }) {
  const { locale, passiveIncome: analysis, onClose, formatCurrencyWithCents } = props;
  const [scope, setScope] = useState<YieldScope>("gross");
  useDialogKeyboardShortcuts({ onCancel: onClose });
  const text = (key: string) => uiText(locale, key);
  const selected = yieldScopeFigures(analysis, scope);
  return (
    <DialogPortal layer="top" onBackdropClick={onClose}>
      <DialogFrame
        locale={locale}
        titleId="yield-calculations-title"
        title={text("analysis.passiveIncomeYieldDialogTitle")}
        className="yield-calculations-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {text("common.close")}
          </button>
        }
      >
        <p className="yield-calculations-intro">{text("analysis.passiveIncomeYieldDialogIntro")}</p>
        <div className="yield-formula-cards">
          {(["gross", "net", "generating"] as const).map((entry) => {
            const figures = yieldScopeFigures(analysis, entry);
            const shown = yieldText(figures.yield, props);
            return (
              <button
                key={entry}
                type="button"
                className="yield-formula-card"
                aria-pressed={scope === entry}
                data-scope={entry}
                onClick={() => setScope(entry)}
              >
                <strong className="yield-formula-title">{text(figures.titleKey)}</strong>
                <span className="yield-formula-line">
                  <span>{text("analysis.passiveIncomeYieldNumerator")}</span>
                  <span>{formatCurrencyWithCents(figures.income)}</span>
                </span>
                <span className="yield-formula-line">
                  <span>{text("analysis.passiveIncomeYieldDenominator")}</span>
                  <span>{formatCurrencyWithCents(figures.value)}</span>
                </span>
                <span className="yield-formula-line yield-formula-calculation">
                  <span>{text("analysis.passiveIncomeYieldCalculated")}</span>
                  <span>
                    {formatCurrencyWithCents(figures.income)} / {formatCurrencyWithCents(figures.value)} = <span className={shown.className}>{shown.text}</span>
                  </span>
                </span>
              </button>
            );
          })}
        </div>
        <div className="yield-table-scroll">
          <table className="yield-table" data-scope={scope}>
            <thead>
              <tr>
                <th scope="col">{text("analysis.passiveIncomeYieldFamily")}</th>
                <th scope="col">{text("analysis.passiveIncomeYieldValue")}</th>
                <th scope="col">{text(selected.incomeColumnKey)}</th>
                <th scope="col">{text(selected.yieldColumnKey)}</th>
              </tr>
            </thead>
            <tbody>
              {selected.rows.map((row) => {
                const shown = yieldText(row.yield, props);
                return (
                  <tr key={row.family}>
                    <th scope="row">{text(familyTitleKeys[row.family])}</th>
                    <td>{formatCurrencyWithCents(row.value)}</td>
                    <td>{formatCurrencyWithCents(row.income)}</td>
                    <td className={shown.className}>{shown.text}</td>
                  </tr>
                );
              })}
            </tbody>
            <tfoot>
              <tr>
                <th scope="row">{text("analysis.passiveIncomeYieldTotal")}</th>
                <td>{formatCurrencyWithCents(selected.value)}</td>
                <td>{formatCurrencyWithCents(selected.income)}</td>
                <td className={yieldText(selected.yield, props).className}>{yieldText(selected.yield, props).text}</td>
              </tr>
            </tfoot>
          </table>
        </div>
        <section className="yield-notes" aria-labelledby="yield-notes-title">
          <h3 id="yield-notes-title" className="visually-hidden">
            {text("analysis.passiveIncomeYieldNotesTitle")}
          </h3>
          <ul>
            {["analysis.passiveIncomeYieldZeroNote", "analysis.passiveIncomeYieldNegativeNote", "analysis.passiveIncomeYieldScopeNote", "analysis.passiveIncomeYieldLoansNote"].map((key) => (
              <li key={key}>
                <Lightbulb size={16} />
                <span>{text(key)}</span>
              </li>
            ))}
          </ul>
        </section>
      </DialogFrame>
    </DialogPortal>
  );
}
