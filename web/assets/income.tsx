// The income blocks of the asset dialogs: the frequency choice, the net-income
// card and the read-only table of the loans that weigh on an asset.

import { useId } from "react";
import { incomeFrequencies } from "../document/constants";
import { associatedLoanPayments } from "../document/valuation";
import type { AssetFamily, IncomeFrequency, ValuationContext } from "../document/types";
import { expenseFrequencyLabels, paymentFrequencyLabels } from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import { formatMoney, labelOf, t } from "./texts";

export interface IncomeFrequencySelectProps {
  readonly locale: Locale;
  readonly value: IncomeFrequency;
  readonly onChange: (value: IncomeFrequency) => void;
}

export function IncomeFrequencySelect({ locale, value, onChange }: IncomeFrequencySelectProps) {
  const id = useId();
  return (
    <div className="field">
      <label htmlFor={id}>{t(locale, "income.frequency")}</label>
      <select id={id} value={value} onChange={(event) => onChange(event.target.value as IncomeFrequency)}>
        {incomeFrequencies.map((frequency) => (
          <option key={frequency} value={frequency}>
            {labelOf(expenseFrequencyLabels, locale, frequency)}
          </option>
        ))}
      </select>
    </div>
  );
}

export interface IncomeSummaryCardProps {
  readonly locale: Locale;
  /** The document's primary currency. */
  readonly currency: string;
  readonly grossAnnualIncome: number;
  readonly annualLoanPayments?: number;
  readonly annualExpenses?: number;
}

/** net = gross − loans − expenses, per year and per month. */
export function netIncomeFigures(gross: number, loans?: number, expenses?: number) {
  const net = gross - (loans ?? 0) - (expenses ?? 0);
  return { net, monthly: net / 12 };
}

export function IncomeSummaryCard({ locale, currency, grossAnnualIncome, annualLoanPayments, annualExpenses }: IncomeSummaryCardProps) {
  const { net, monthly } = netIncomeFigures(grossAnnualIncome, annualLoanPayments, annualExpenses);
  const tone = net < 0 ? "income-negative" : "income-positive";
  const money = (amount: number) => formatMoney(locale, amount, currency, true);
  return (
    <div className="income-summary-card wide" data-testid="income-summary-card">
      <div className="income-summary-main">
        <strong>{t(locale, "income.netIncome")}</strong>
        <span className={tone} data-figure="net-annual">
          {money(net)} {t(locale, "income.perYear")}
        </span>
        <span aria-hidden="true">=</span>
        <span>{t(locale, "income.orMonthly")}</span>
        <span className={tone} data-figure="net-monthly">
          {money(monthly)} {t(locale, "income.perMonth")}
        </span>
      </div>
      <dl className="income-breakdown" aria-label={t(locale, "income.netAnnualIncome")}>
        <div className="income-breakdown-row">
          <dt>
            <span className="income-breakdown-sign" aria-hidden="true" />
            {t(locale, "income.annualRevenue")}
          </dt>
          <dd data-figure="gross">{money(grossAnnualIncome)}</dd>
        </div>
        {annualLoanPayments !== undefined ? (
          <div className="income-breakdown-row">
            <dt>
              <span className="income-breakdown-sign" aria-hidden="true">
                -
              </span>
              {t(locale, "income.annualLoans")}
            </dt>
            <dd className="income-negative" data-figure="loans">
              {money(-Math.abs(annualLoanPayments))}
            </dd>
          </div>
        ) : null}
        {annualExpenses !== undefined ? (
          <div className="income-breakdown-row">
            <dt>
              <span className="income-breakdown-sign" aria-hidden="true">
                -
              </span>
              {t(locale, "income.annualExpenses")}
            </dt>
            <dd data-figure="expenses">{money(annualExpenses)}</dd>
          </div>
        ) : null}
      </dl>
    </div>
  );
}

export interface AssociatedLiabilitiesTableProps {
  readonly locale: Locale;
  readonly document: ValuationContext;
  readonly family: AssetFamily;
  readonly assetId: string;
}

export function AssociatedLiabilitiesTable({ locale, document, family, assetId }: AssociatedLiabilitiesTableProps) {
  const rows = associatedLoanPayments(document, family, assetId);
  if (rows.length === 0) return null;
  return (
    <div className="wide">
      <h4>{t(locale, "income.associatedLiabilities")}</h4>
      <table className="entity-table">
        <thead>
          <tr>
            <th scope="col">{t(locale, "income.liabilityName")}</th>
            <th scope="col">{t(locale, "income.payment")}</th>
            <th scope="col">{t(locale, "income.frequency")}</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={`${row.liability.family}:${row.liability.id}`}>
              <td>{row.liability.name.trim() === "" ? t(locale, "realEstateLoans.title") : row.liability.name}</td>
              <td>{formatMoney(locale, row.paymentAmount, row.liability.currency)}</td>
              <td>{labelOf(paymentFrequencyLabels, locale, row.liability.paymentFrequency)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
