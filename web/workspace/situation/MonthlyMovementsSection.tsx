// The monthly-movements section of the situation page: one calendar month's
// contributions and outflows, by holding structure, support and position,
// with a navigation between months (never beyond the current month). Every
// amount goes through the page's formatters, so obfuscation hides them all.

import { useMemo, useState } from "react";
import { computeMonthlyMovements, type MovementAsset, type MovementLiability, type MovementSupport, type MovementUnit } from "../../analysis/monthlyMovements";
import { BanknoteArrowDown, BanknoteArrowUp, Building2, CreditCard, Landmark } from "../../dialogs/icons";
import { localIsoDate } from "../../document/dates";
import type { VoreviDocument } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { numberFormat } from "../portfolio/valueFormatter";
import { documentFigure } from "./figureMemo";
import { formatMonthYear, type SituationFormatters } from "./situationFormat";
import { monthlyMovementTexts } from "./situationTexts";

function shiftMonth(month: string, delta: number): string {
  const [year, index] = month.split("-").map(Number) as [number, number];
  const date = new Date(year, index - 1 + delta, 1);
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}`;
}

/** A quantity with at most 4 decimals; a tiny non-zero one reads "< 0.0001" (or "> -0.0001"). */
export function formatQuantity(locale: Locale, value: number, signed = false): string {
  const tag = toBcp47Locale(locale);
  if (value !== 0 && Math.abs(value) < 0.00005) {
    const tiny = numberFormat(tag, { minimumFractionDigits: 4, maximumFractionDigits: 4 }).format(0.0001);
    return value > 0 ? `< ${signed ? "+" : ""}${tiny}` : `> -${tiny}`;
  }
  return numberFormat(tag, { maximumFractionDigits: 4, ...(signed ? { signDisplay: "exceptZero" as const } : {}) }).format(value);
}

export interface MonthlyMovementsSectionProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly formatters: SituationFormatters;
  readonly now?: Date;
}

/** The month's movements; kept with the document when computed for the current moment (see figureMemo.ts). */
export function monthlyMovementsOf(document: VoreviDocument, month: string, now?: Date) {
  if (now !== undefined) return computeMonthlyMovements(document, month, now);
  const moment = new Date();
  return documentFigure(document, `movements/${month}/${localIsoDate(moment)}`, () => computeMonthlyMovements(document, month, moment));
}

export function MonthlyMovementsSection({ document, locale, formatters, now }: MonthlyMovementsSectionProps) {
  const texts = monthlyMovementTexts[locale];
  const today = localIsoDate(now ?? new Date());
  const currentMonth = today.slice(0, 7);
  const [selected, setSelected] = useState(currentMonth);
  const month = selected > currentMonth ? currentMonth : selected;
  const movements = useMemo(() => monthlyMovementsOf(document, month, now), [document, month, today]); // eslint-disable-line react-hooks/exhaustive-deps
  const primary = movements.totals.currency;
  const money = (value: number, currency: string, signed = false) => formatters.formatMoney(value, currency, signed);
  const unitText = (unit: MovementUnit) => texts[unit];

  const assetLine = (asset: MovementAsset) => {
    const quantity = asset.quantity;
    const flows = asset.flows;
    return (
      <li key={asset.id} className="movement-asset">
        <span className="movement-name">{asset.name}</span>
        <span className="movement-badges">
          {quantity ? (
            <span className={`movement-badge${quantity.difference < 0 ? " negative" : ""}`}>
              <span aria-hidden="true">{quantity.difference < 0 ? "↓" : "↑"}</span> {texts.quantity}
            </span>
          ) : null}
          {flows && flows.deposits !== 0 ? <span className="movement-badge">{texts.deposit}</span> : null}
          {flows && flows.withdrawals !== 0 ? <span className="movement-badge negative">{texts.withdrawal}</span> : null}
        </span>
        {quantity ? (
          <span className="movement-detail">
            <span aria-label={`${texts.detail}: ${formatQuantity(locale, quantity.before)} → ${formatQuantity(locale, quantity.after)} ${unitText(quantity.unit)}`}>
              {`${formatQuantity(locale, quantity.before)} → ${formatQuantity(locale, quantity.after)} ${unitText(quantity.unit)}`}
            </span>
            <strong>{`${formatQuantity(locale, quantity.difference, true)} ${unitText(quantity.unit)}`}</strong>
            {quantity.valueInPrimaryCurrency !== undefined ? <span>{`≈ ${money(quantity.valueInPrimaryCurrency, primary, true)}`}</span> : null}
          </span>
        ) : null}
        {flows ? (
          <span className="movement-detail">
            {flows.deposits !== 0 ? (
              <span className="positive">
                {`+${money(flows.deposits, flows.currency)}`}
                {flows.currency !== primary && flows.primaryDeposits !== undefined ? ` (${money(flows.primaryDeposits, primary)})` : ""}
              </span>
            ) : null}
            {flows.withdrawals !== 0 ? (
              <span className="negative">
                {`-${money(flows.withdrawals, flows.currency)}`}
                {flows.currency !== primary && flows.primaryWithdrawals !== undefined ? ` (${money(flows.primaryWithdrawals, primary)})` : ""}
              </span>
            ) : null}
          </span>
        ) : null}
      </li>
    );
  };

  const liabilityLine = (liability: MovementLiability) => (
    <li key={liability.id} className="movement-asset">
      <span className="movement-name">
        <Landmark size={16} aria-hidden="true" /> {liability.name}
      </span>
      <span className="movement-badges">
        <span className="movement-badge">{texts.repayment}</span>
      </span>
      <span className="movement-detail">
        <strong>{money(liability.principalRepaid, liability.currency, true)}</strong>
        {liability.currency !== primary && liability.principalRepaidInPrimaryCurrency !== undefined ? (
          <span>{money(liability.principalRepaidInPrimaryCurrency, primary, true)}</span>
        ) : null}
      </span>
    </li>
  );

  const supportNet = (support: MovementSupport) => {
    if (support.summaryComplete === false || (support.flows === undefined && support.principalRepaid === undefined)) return null;
    const deposits = support.flows?.deposits ?? 0;
    const withdrawals = support.flows?.withdrawals ?? 0;
    const repaid = support.principalRepaid ?? 0;
    const net = deposits - withdrawals + repaid;
    return <span className={`movement-net${deposits + repaid < withdrawals ? " negative" : ""}`}>{money(net, support.currency, true)}</span>;
  };

  return (
    <section id="page-section-monthly-movements" className="situation-card" aria-labelledby="monthly-movements-title">
      <div className="situation-card-header">
        <h2 id="monthly-movements-title">{texts.title}</h2>
        <div className="movement-navigation">
          <button type="button" aria-label={texts.previous} title={texts.previous} onClick={() => setSelected(shiftMonth(month, -1))}>
            ‹
          </button>
          <span aria-live="polite">{formatMonthYear(locale, month)}</span>
          <button type="button" aria-label={texts.next} title={texts.next} disabled={month >= currentMonth} onClick={() => setSelected(shiftMonth(month, 1))}>
            ›
          </button>
        </div>
      </div>
      {month === currentMonth ? <p className="movement-provisional">{texts.provisional}</p> : null}
      <dl className="movement-totals">
        <div>
          <dt>
            <BanknoteArrowUp size={18} aria-hidden="true" /> {texts.deposits}
          </dt>
          <dd>{money(movements.totals.deposits, primary)}</dd>
        </div>
        <div>
          <dt>
            <BanknoteArrowDown size={18} aria-hidden="true" /> {texts.withdrawals}
          </dt>
          <dd>{money(movements.totals.withdrawals, primary)}</dd>
        </div>
      </dl>
      {!movements.totals.complete ? <p className="movement-notice">{texts.incomplete}</p> : null}
      {movements.reconciliationIncomplete ? <p className="movement-notice">{texts.reconciliation}</p> : null}
      {movements.depositaries.length === 0 ? (
        <p className="situation-empty">{texts.empty}</p>
      ) : (
        <ul className="movement-depositaries">
          {movements.depositaries.map((depositary) => (
            <li key={depositary.id} className="movement-depositary">
              <div className="movement-depositary-header">
                <span className="movement-name">
                  <Building2 size={18} aria-hidden="true" /> <strong>{depositary.name}</strong>
                </span>
                {depositary.flowSummary ? (
                  <span
                    className={`movement-net${depositary.flowSummary.net < 0 ? " negative" : ""}`}
                    aria-label={`${texts.net}: ${money(depositary.flowSummary.net, primary, true)}`}
                  >
                    {money(depositary.flowSummary.net, primary, true)}
                  </span>
                ) : null}
              </div>
              <ul className="movement-supports">
                {depositary.supports.map((support) => (
                  <li key={support.id}>
                    <div className="movement-support-header">
                      <span className="movement-name">
                        <CreditCard size={16} aria-hidden="true" /> {support.name}
                      </span>
                      {supportNet(support)}
                    </div>
                    <ul className="movement-assets">
                      {support.assets.map(assetLine)}
                      {support.liabilities.map(liabilityLine)}
                    </ul>
                  </li>
                ))}
              </ul>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
