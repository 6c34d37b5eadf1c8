// One budgeted account on the budget page: a header with the month's formula
// and the card's actions, and (expanded) the warnings, the opening, minimum,
// end-of-month and available balances, and the ledger of the month.

import { useCallback, useEffect, useRef, type CSSProperties, type ReactNode } from "react";
import type { LedgerOccurrence, LedgerRow } from "../../budget/ledger";
import type { BudgetAccountMonth } from "../../budget/month";
import { accountAvailableBalance, type AccountBalanceProjection } from "../../budget/projection";
import { roundBudgetCents } from "../../budget/model";
import type { Budget } from "../../document/types";
import { ChevronMark } from "../../dialogs/icons";
import { DecimalValueInput } from "../../dialogs/NumberField";
import { VirtualRows, virtualTableProps, type VirtualRowProps } from "../../shared/VirtualRows";
import { BudgetIcon, CategoryIcon } from "./budgetIcons";
import { BudgetMoneyInput } from "./BudgetMoneyInput";
import type { BudgetTexts } from "./budgetTexts";
import type { BudgetFormat } from "./format";
import type { AccountPresentation } from "./accounts";
import { accountSupportDetail } from "./accounts";

/** A ledger row's height before it is measured (an icon beside a name and its details line). */
const ledgerRowHeight = 57;
/** The ledger's columns: date, label, credit, debit and the row's actions. */
const ledgerColumns = 5;

const ledgerRowKey = (row: LedgerRow) => `${row.kind}-${row.id}`;

export interface LinkShortcut {
  readonly label: string;
  readonly run: () => void;
}

export interface BudgetAccountCardProps {
  readonly budget: Budget;
  readonly position: number;
  readonly count: number;
  readonly presentation: AccountPresentation;
  readonly balance: number;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly month: string;
  readonly isCurrentMonth: boolean;
  readonly future: boolean;
  readonly full: BudgetAccountMonth | undefined;
  readonly pending: BudgetAccountMonth | undefined;
  readonly projection: AccountBalanceProjection | undefined;
  readonly rows: readonly LedgerRow[];
  /** The page's ledgers together are long: this one renders only its rows on screen, however few it holds. */
  readonly windowed?: boolean;
  readonly expanded: boolean;
  readonly highlightedRowId: string | undefined;
  readonly addMenu: ReactNode;
  readonly rowDetails: (row: LedgerRow) => string;
  readonly rowShortcut: (row: LedgerRow) => LinkShortcut | undefined;
  readonly rowEditDisabled: (row: LedgerRow) => boolean;
  readonly childLabel: (occurrence: LedgerOccurrence) => string;
  readonly onToggle: () => void;
  readonly onMove: (delta: -1 | 1) => void;
  readonly onDelete: () => void;
  readonly onChangeBalance: (balance: number) => void;
  readonly onChangeMinimum: (amount: number) => void;
  readonly onRecommendation: () => void;
  readonly onEditRow: (row: LedgerRow) => void;
  readonly onDeleteRow: (row: LedgerRow) => void;
  readonly onToggleOccurrence: (row: LedgerRow, occurrence: LedgerOccurrence) => void;
  readonly onOccurrenceAmount: (row: LedgerRow, date: string, amount: number | undefined) => void;
  readonly onShowChecks: (kind: "currency" | "transfer-cycle") => void;
  readonly checksLink: (onClick: () => void) => ReactNode;
  readonly registerFlush: (flush: () => void) => () => void;
}

function signClass(value: number, masked: boolean): string {
  if (masked || value === 0) return "is-neutral";
  return value < 0 ? "is-negative" : "is-positive";
}

export function BudgetAccountCard(props: BudgetAccountCardProps) {
  const { budget, position, count, presentation, texts, format, full, pending, projection, rows, expanded, future } = props;
  const currency = presentation.currency;
  const money = (value: number) => format.amount(value, currency);
  const contentId = `budget-account-${budget.id}-content`;
  const incomingSum = rows.filter((row) => row.kind === "transfer" && row.direction === "incoming").reduce((sum, row) => sum + row.totalAmount, 0);
  const outgoingSum = rows.filter((row) => row.kind === "transfer" && row.direction === "outgoing").reduce((sum, row) => sum + row.totalAmount, 0);
  const hasIncoming = budget.incomingTransfers.length > 0;
  const hasOutgoing = rows.some((row) => row.direction === "outgoing");
  const headerBalance = full === undefined ? 0 : roundBudgetCents(full.month.externalIncome - full.month.expenses + incomingSum - outgoingSum);
  const beyondHorizon = projection?.beyondHorizon === true;
  const opening = future ? projection?.balance ?? props.balance : props.balance;
  const endOfMonth = pending === undefined ? opening : roundBudgetCents(opening + pending.month.balance);
  const available = pending === undefined ? 0 : accountAvailableBalance(opening, budget.minimumBalance, pending.month);
  const detail = accountSupportDetail(presentation);
  const idBase = `budget-${budget.id}`;

  return (
    <section id={`page-section-budget-account-${budget.accountId}`} className="budget-account-card" aria-label={`${position + 1}. ${presentation.name}`}>
      <header className="budget-account-header">
        <button
          type="button"
          className="budget-account-toggle"
          aria-expanded={expanded}
          aria-controls={contentId}
          aria-label={expanded ? texts.collapseAccount : texts.expandAccount}
          title={expanded ? texts.collapseAccount : texts.expandAccount}
          onClick={props.onToggle}
        >
          <span className="budget-account-chevron" data-expanded={expanded}>
            <ChevronMark size={18} />
          </span>
        </button>
        <span className="budget-account-number">{position + 1}</span>
        <span className="budget-account-picture">{presentation.picture ? <img src={presentation.picture} alt="" /> : <BudgetIcon name="Wallet" size={22} />}</span>
        <span className="budget-account-title">
          <h3>{presentation.name}</h3>
          {detail ? <span className="budget-muted">{detail}</span> : null}
        </span>
        {full !== undefined && !beyondHorizon ? (
          <dl className="budget-formula">
            <div>
              <dt>{texts.income}</dt>
              <dd>{money(full.month.externalIncome)}</dd>
            </div>
            <span aria-hidden="true">−</span>
            <div>
              <dt>{texts.expenses}</dt>
              <dd>{money(full.month.expenses)}</dd>
            </div>
            {hasIncoming ? (
              <>
                <span aria-hidden="true">+</span>
                <div>
                  <dt>{texts.incomingTransfers}</dt>
                  <dd>{money(roundBudgetCents(incomingSum))}</dd>
                </div>
              </>
            ) : null}
            {hasOutgoing ? (
              <>
                <span aria-hidden="true">−</span>
                <div>
                  <dt>{texts.outgoingTransfers}</dt>
                  <dd>{money(roundBudgetCents(outgoingSum))}</dd>
                </div>
              </>
            ) : null}
            <span aria-hidden="true">=</span>
            <div className="budget-formula-result">
              <dt>{texts.budgetBalance}</dt>
              <dd className={signClass(headerBalance, format.masked)} data-testid="budget-header-balance">
                {money(headerBalance)}
              </dd>
            </div>
          </dl>
        ) : null}
        <div className="budget-account-actions">
          {props.addMenu}
          <button type="button" className="icon-button" aria-label={texts.moveAccountUp} title={texts.moveAccountUp} disabled={position === 0} onClick={() => props.onMove(-1)}>
            <BudgetIcon name="ArrowUp" />
          </button>
          <button type="button" className="icon-button" aria-label={texts.moveAccountDown} title={texts.moveAccountDown} disabled={position >= count - 1} onClick={() => props.onMove(1)}>
            <BudgetIcon name="ArrowDown" />
          </button>
          <button type="button" className="icon-button danger" aria-label={texts.deleteThisBudget} title={texts.deleteThisBudget} onClick={props.onDelete}>
            <BudgetIcon name="Trash2" />
          </button>
        </div>
      </header>
      {expanded ? (
        <div id={contentId} className="budget-account-body" style={{ "--budget-ledger-rows": rows.length } as CSSProperties}>
          <Warnings {...props} />
          {beyondHorizon ? (
            <p className="budget-warning" role="note">
              {texts.projectionTooFar}
            </p>
          ) : (
            <div className="budget-balances">
              <div className="budget-balance-field">
                {future ? (
                  <>
                    <span className="budget-balance-label">{texts.projectedOpeningBalance}</span>
                    <span className="budget-muted">{texts.projectedOpeningHelp}</span>
                    <strong data-testid="budget-opening-balance">{money(opening)}</strong>
                  </>
                ) : (
                  <>
                    <label className="budget-balance-label" htmlFor={`${idBase}-balance`}>
                      {texts.currentAccountBalance}
                    </label>
                    {props.isCurrentMonth ? <span className="budget-muted">{texts.completedIncluded}</span> : null}
                    {format.masked ? (
                      <strong id={`${idBase}-balance`}>{format.mask}</strong>
                    ) : (
                      <BudgetMoneyInput id={`${idBase}-balance`} label={texts.currentAccountBalance} value={props.balance} currency={currency} onChange={props.onChangeBalance} registerFlush={props.registerFlush} />
                    )}
                  </>
                )}
              </div>
              <div className="budget-balance-field">
                <label className="budget-balance-label" htmlFor={`${idBase}-minimum`}>
                  {texts.minimumBalance}
                </label>
                {format.masked ? (
                  <strong id={`${idBase}-minimum`}>{format.mask}</strong>
                ) : (
                  <BudgetMoneyInput id={`${idBase}-minimum`} label={texts.minimumBalance} value={budget.minimumBalance} minimum={0} currency={currency} onChange={props.onChangeMinimum} registerFlush={props.registerFlush} />
                )}
                <button type="button" className="budget-link-button" onClick={props.onRecommendation}>
                  <BudgetIcon name="Calculator" size={16} />
                  {texts.calculateRecommendation}
                </button>
              </div>
              <div className="budget-balance-field">
                <span className="budget-balance-label">{texts.endOfMonthBalance}</span>
                <strong className={signClass(endOfMonth, format.masked)}>{money(endOfMonth)}</strong>
              </div>
              <div className="budget-balance-field" title={texts.availableBalanceHint}>
                <span className="budget-balance-label">{texts.availableBalance}</span>
                <span className="budget-muted">{texts.availableBalanceDetail}</span>
                <strong data-testid="budget-available-balance">{money(available)}</strong>
              </div>
            </div>
          )}
          <Ledger {...props} />
        </div>
      ) : null}
    </section>
  );
}

function Warnings({ texts, full, projection, future, onShowChecks, checksLink }: BudgetAccountCardProps) {
  const warnings: { key: string; text: string; kind: "currency" | "transfer-cycle" }[] = [];
  if (full !== undefined && full.month.missingCurrencies.length > 0) {
    warnings.push({ key: "partial", text: `${texts.partialResult} ${full.month.missingCurrencies.join(", ")}`, kind: "currency" });
  }
  if (future && projection !== undefined) {
    if (projection.missingCurrencies.length > 0) {
      warnings.push({ key: "projected", text: `${texts.partialProjectedOpening} ${projection.missingCurrencies.join(", ")}`, kind: "currency" });
    }
    if (projection.hasTransferCycle) warnings.push({ key: "cycle", text: texts.projectedOpeningCycle, kind: "transfer-cycle" });
  }
  if (warnings.length === 0) return null;
  return (
    <ul className="budget-warnings">
      {warnings.map((warning) => (
        <li key={warning.key} className="budget-warning">
          <BudgetIcon name="AlertTriangle" size={16} />
          <span>{warning.text}</span> {checksLink(() => onShowChecks(warning.kind))}
        </li>
      ))}
    </ul>
  );
}

function Ledger(props: BudgetAccountCardProps) {
  const { rows, texts, format, future, highlightedRowId } = props;
  if (rows.length === 0) {
    return <p className="budget-empty">{texts.noItems}</p>;
  }
  // A highlighted row of a long ledger is brought on screen (the ledger renders only the rows there).
  const highlighted = highlightedRowId === undefined ? undefined : rows.find((row) => row.id === highlightedRowId);
  return (
    <table className="budget-ledger" {...virtualTableProps(rows.length).table}>
      <thead>
        <tr {...virtualTableProps(rows.length).headRow}>
          <th scope="col">{texts.date}</th>
          <th scope="col">{texts.label}</th>
          <th scope="col" className="amount">
            {texts.credit}
          </th>
          <th scope="col" className="amount">
            {texts.debit}
          </th>
          <th scope="col">
            <span className="visually-hidden">{texts.edit}</span>
          </th>
        </tr>
      </thead>
      <VirtualRows
        as="tbody"
        columns={ledgerColumns}
        className="budget-ledger-rows"
        gap={0}
        estimatedSize={ledgerRowHeight}
        threshold={props.windowed === true ? 0 : undefined}
        emptyWhenFar
        items={rows}
        keyOf={ledgerRowKey}
        pinnedKey={highlighted === undefined ? undefined : ledgerRowKey(highlighted)}
        renderRow={(row, rowProps) => (
          <LedgerRowView key={ledgerRowKey(row)} row={row} rowProps={rowProps} highlighted={row.id === highlightedRowId} {...props} future={future} format={format} />
        )}
      />
    </table>
  );
}

function LedgerRowView(props: BudgetAccountCardProps & { readonly row: LedgerRow; readonly rowProps: VirtualRowProps; readonly highlighted: boolean }) {
  const { row, texts, format, future, highlighted } = props;
  const element = useRef<HTMLTableRowElement | null>(null);
  const measure = props.rowProps.ref;
  const rowRef = useCallback(
    (node: HTMLTableRowElement | null) => {
      element.current = node;
      measure?.(node);
    },
    [measure],
  );
  useEffect(() => {
    if (highlighted) element.current?.focus({ preventScroll: true });
  }, [highlighted]);
  const money = (value: number, currency: string) => format.amount(value, currency);
  const shortcut = props.rowShortcut(row);
  const icon = row.kind === "transfer" ? <BudgetIcon name="ArrowLeftRight" /> : row.entry?.investmentGoalId ? <BudgetIcon name="Target" /> : <CategoryIcon category={row.resolved?.category} />;
  const toggle = (occurrence: LedgerOccurrence) =>
    future ? null : (
      <button
        type="button"
        className="budget-completion"
        aria-pressed={occurrence.completed}
        aria-label={`${occurrence.completed ? texts.markPending : texts.markCompleted} (${format.ledgerDate(occurrence.date)})`}
        title={occurrence.completed ? texts.markPending : texts.markCompleted}
        onClick={() => props.onToggleOccurrence(row, occurrence)}
      >
        {occurrence.completed ? <BudgetIcon name="CheckCircle2" size={16} /> : <span className="budget-completion-empty" />}
      </button>
    );
  const occurrenceLine = (occurrence: LedgerOccurrence, label?: string) => (
    <li key={occurrence.key} className={occurrence.completed ? "is-completed" : undefined}>
      {toggle(occurrence)}
      <span className="budget-occurrence-date">{format.ledgerDate(occurrence.date)}</span>
      {label ? <span className="budget-occurrence-label">{label}</span> : null}
      {row.overridesEditable && !occurrence.completed && !format.masked ? (
        <OverrideField {...props} row={row} occurrence={occurrence} />
      ) : (
        <span className="budget-occurrence-amount">{money(occurrence.amount, occurrence.currency)}</span>
      )}
    </li>
  );

  let creditCell: ReactNode = null;
  let debitCell: ReactNode = null;
  if (row.realEstate !== undefined) {
    const credits = row.occurrences.filter((item) => item.credit);
    const debits = row.occurrences.filter((item) => !item.credit);
    creditCell = credits.length > 0 ? (
      <>
        <strong>{money(row.realEstate.creditSum, row.realEstate.currency)}</strong>
        <ul className="budget-occurrences">{credits.map((item) => occurrenceLine(item, props.childLabel(item)))}</ul>
      </>
    ) : null;
    debitCell = debits.length > 0 ? (
      <>
        <strong>{money(row.realEstate.debitSum, row.realEstate.currency)}</strong>
        <ul className="budget-occurrences">{debits.map((item) => occurrenceLine(item, props.childLabel(item)))}</ul>
      </>
    ) : null;
  } else {
    let cell: ReactNode;
    if (row.occurrences.length <= 1) {
      const only = row.occurrences[0];
      cell = (
        <span className="budget-single-amount">
          {only !== undefined ? toggle(only) : null}
          {only !== undefined && row.overridesEditable && !only.completed && !format.masked ? (
            <OverrideField {...props} row={row} occurrence={only} />
          ) : (
            <strong>{money(only?.amount ?? row.totalAmount, only?.currency ?? row.currency)}</strong>
          )}
        </span>
      );
    } else {
      cell = (
        <>
          <strong>{money(row.totalAmount, row.currency)}</strong>
          <ul className="budget-occurrences">{row.occurrences.map((item) => occurrenceLine(item))}</ul>
        </>
      );
    }
    if (row.credit) creditCell = cell;
    else debitCell = cell;
  }

  return (
    <tr
      ref={rowRef}
      data-index={props.rowProps["data-index"]}
      aria-rowindex={props.rowProps["aria-rowindex"]}
      id={`budget-ledger-entry-${row.id}`}
      tabIndex={highlighted ? -1 : undefined}
      className={`budget-ledger-row${highlighted ? " is-highlighted" : ""}`}
      data-row-kind={row.kind}
    >
      <td className="budget-ledger-date">{row.date ? format.ledgerDate(row.date) : "—"}</td>
      <td className="budget-ledger-label">
        <span className="budget-row-icon">{icon}</span>
        <span>
          <strong>{row.name}</strong>
          <span className="budget-muted">{props.rowDetails(row)}</span>
        </span>
      </td>
      <td className="amount credit">{creditCell}</td>
      <td className="amount debit">{debitCell}</td>
      <td className="budget-row-actions">
        <button type="button" className="icon-button" aria-label={`${texts.edit} ${row.name}`} title={texts.edit} disabled={props.rowEditDisabled(row)} onClick={() => props.onEditRow(row)}>
          <BudgetIcon name="Pencil" size={16} />
        </button>
        {shortcut ? (
          <button type="button" className="icon-button" aria-label={`${shortcut.label} ${row.name}`} title={shortcut.label} onClick={shortcut.run}>
            <BudgetIcon name="Share2" size={16} />
          </button>
        ) : null}
        <button type="button" className="icon-button danger" aria-label={`${texts.delete} ${row.name}`} title={texts.delete} onClick={() => props.onDeleteRow(row)}>
          <BudgetIcon name="Trash2" size={16} />
        </button>
      </td>
    </tr>
  );
}

function OverrideField(props: BudgetAccountCardProps & { readonly row: LedgerRow; readonly occurrence: LedgerOccurrence }) {
  const { row, occurrence, texts, format } = props;
  const value = occurrence.override ?? row.defaultAmount;
  return (
    <span className="budget-override">
      <DecimalValueInput
        aria-label={`${texts.monthlyInvestment} (${format.ledgerDate(occurrence.date)})`}
        value={value}
        onChange={(next) => props.onOccurrenceAmount(row, occurrence.date, next)}
      />
      <span className="budget-money-currency">{occurrence.currency}</span>
      {occurrence.override !== undefined ? (
        <button
          type="button"
          className="icon-button"
          title={`${texts.monthlyInvestment} : ${format.amount(row.defaultAmount, occurrence.currency)}`}
          aria-label={`${texts.monthlyInvestment} : ${format.amount(row.defaultAmount, occurrence.currency)}`}
          onClick={() => props.onOccurrenceAmount(row, occurrence.date, undefined)}
        >
          <BudgetIcon name="RotateCcw" size={14} />
        </button>
      ) : null}
    </span>
  );
}
