// The budget page: one month at a time from the current month onwards, with a
// card per budgeted current or joint account, the month's transfers and
// investments, the investment capacity with the credit and debit donuts, and
// the flow diagram. It changes the budgets only through `onChangeBudgets` and
// the savings balances through `onChangeAccountBalance`.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type ReactNode, type RefObject } from "react";
import { addMonthsToMonthKey, isBudgetMonth } from "../../budget/calendar";
import {
  addBudgetAccount,
  deleteBudget,
  deleteBudgetEntry,
  deleteBudgetTransfer,
  moveBudget,
  saveBudgetEntry,
  saveBudgetTransfer,
  setMinimumBalance,
  setOccurrenceAmount,
  transferAvailability,
  type TransferAvailability,
} from "../../budget/editing";
import { breakdownDonutFill, investmentGoalBreakdownKey, type BudgetBreakdownRow, type BudgetFlowNode } from "../../budget/flows";
import type { BudgetGoalPlanner } from "../../budget/goals";
import { budgetLedgerRows, isBudgetPageAccount, type LedgerOccurrence, type LedgerRow } from "../../budget/ledger";
import { budgetEntryLinkKind, excludeEntryOccurrence, excludeTransferOccurrence, toggleEntryOccurrenceCompleted, toggleTransferOccurrenceCompleted } from "../../budget/model";
import { budgetAccountMonthOf, entryOccurrenceSnapshot, transferOccurrenceSnapshot } from "../../budget/month";
import { ConfirmDeleteDialog } from "../../dialogs/ConfirmDeleteDialog";
import { virtualRowsThreshold } from "../../shared/VirtualRows";
import { convertAmount } from "../../document/money";
import { currentMonthKey } from "../../document/dates";
import type { AssetFamily, Budget, BudgetEntry, BudgetTransfer, InvestmentGoal, LiabilityFamily, SavingsAccountAsset, VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import { accountPresentation, accountSupportDetail, accountTypeDetail } from "./accounts";
import { BudgetAccountCard, type LinkShortcut } from "./BudgetAccountCard";
import { BudgetIcon, CategoryIcon } from "./budgetIcons";
import { AddBudgetAccountDialog, BudgetAddMenu, BudgetItemDeleteDialog, BudgetTransferDialog, MinimumBalanceRecommendationDialog, type AddMenuChoice } from "./budgetDialogs";
import { budgetPageTexts, type BudgetTexts } from "./budgetTexts";
import { BudgetFlowDiagram } from "./BudgetFlowDiagram";
import { BudgetEntryDialog, type EntryDialogKind } from "./entryDialogs";
import { createBudgetFormat, type BudgetFormat } from "./format";
import { computeBudgetPageData } from "./pageData";
import "./budget.css";

export interface BudgetRequest {
  readonly requestId: number;
}

export interface BudgetPageProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly goalPlanner?: BudgetGoalPlanner;
  /** The current month ("YYYY-MM"); the local calendar month by default. */
  readonly currentMonth?: string;
  readonly onChangeBudgets: (budgets: readonly Budget[]) => void;
  readonly onChangeAccountBalance: (accountId: string, balance: number) => void;
  readonly onEditAsset: (id: string, family: AssetFamily) => void;
  readonly onEditSupport: (id: string) => void;
  readonly onEditLiability: (id: string, family: LiabilityFamily) => void;
  readonly onEditInvestmentGoal: (goal: InvestmentGoal) => void;
  readonly onCreateCurrentAccount: () => void;
  readonly initiallyExpandedBudgetIds?: readonly string[];
  readonly expandAccountRequest?: BudgetRequest & { readonly accountId: string; readonly scroll?: boolean };
  readonly investmentGoalRequest?: BudgetRequest & { readonly budgetId: string; readonly goalId: string };
  readonly focusEntryRequest?: BudgetRequest & { readonly budgetId: string; readonly accountId: string; readonly entryId: string };
  readonly onScrollElementIntoView: (element: HTMLElement, position: "center" | "start") => void;
  readonly onInvestmentGoalDialogClosed: (goalId: string) => void;
  readonly onInvestmentSummaryVisibilityChange: (visible: boolean) => void;
  readonly onFlowDiagramVisibilityChange: (visible: boolean) => void;
  readonly onChecksMonthChange: (month: string) => void;
  readonly onShowChecks: (accountId: string | undefined, kind: "currency" | "transfer-cycle") => void;
  readonly checksLinkLabel: string;
  readonly registerPendingEditFlush: (flush: () => void) => () => void;
}

type DialogState =
  | { readonly kind: "entry"; readonly dialog: EntryDialogKind; readonly budgetId: string; readonly entry?: BudgetEntry; readonly requestedGoalId?: string }
  | { readonly kind: "transfer"; readonly budgetId: string; readonly direction: "incoming" | "outgoing"; readonly transfer?: BudgetTransfer; readonly storedInId?: string }
  | { readonly kind: "delete-row"; readonly budgetId: string; readonly row: LedgerRow }
  | { readonly kind: "recommendation"; readonly budgetId: string }
  | { readonly kind: "add-account" }
  | { readonly kind: "delete-budget"; readonly budgetId: string };

export const highlightDurationMs = 2600;

function categoryLabel(texts: BudgetTexts, category: string | undefined): string {
  if (category === undefined) return texts.noItems;
  return texts.categories[category as keyof BudgetTexts["categories"]] ?? category;
}

type SetExpanded = (update: (set: ReadonlySet<string>) => ReadonlySet<string>) => void;
type BudgetPageData = ReturnType<typeof computeBudgetPageData>;

/** The month shown (never before the current one) and the month field's text while it is typed. */
function useBudgetMonth(current: string, onChecksMonthChange: (month: string) => void) {
  const [month, setMonth] = useState(current);
  const [monthText, setMonthText] = useState(current);
  const shown = month < current ? current : month;
  const changeMonth = (next: string) => {
    if (!isBudgetMonth(next) || next < current) return;
    setMonth(next);
    setMonthText(next);
  };
  const typeMonth = (text: string) => {
    setMonthText(text);
    if (isBudgetMonth(text) && text >= current) setMonth(text);
  };
  useEffect(() => {
    onChecksMonthChange(shown);
  }, [shown]); // eslint-disable-line react-hooks/exhaustive-deps
  return { shown, monthText, changeMonth, typeMonth, resetMonthText: () => setMonthText(shown) };
}

/** Publishes the month bar's height as `--budget-page-header-height` while the bar is shown. */
function useBudgetHeaderHeight(hasBudgets: boolean) {
  const header = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = header.current;
    const root = globalThis.document?.documentElement;
    if (element === null || root === undefined) return undefined;
    const publish = () => root.style.setProperty("--budget-page-header-height", `${Math.round(element.getBoundingClientRect().height)}px`);
    publish();
    if (typeof ResizeObserver !== "function") return () => root.style.removeProperty("--budget-page-header-height");
    const observer = new ResizeObserver(publish);
    observer.observe(element);
    return () => {
      observer.disconnect();
      root.style.removeProperty("--budget-page-header-height");
    };
  }, [hasBudgets]);
  return header;
}

/**
 * The workspace's requests to the page (expand an account, open a goal's
 * investment entry, show an entry), each handled once; answers the entry
 * highlighted for a moment after a focus request.
 */
function useWorkspaceBudgetRequests(props: BudgetPageProps, setExpanded: SetExpanded, setDialog: (dialog: DialogState) => void): string | undefined {
  const { document } = props;
  const [highlighted, setHighlighted] = useState<string | undefined>(undefined);
  const handled = useRef(new Set<string>());
  const once = (kind: string, requestId: number | undefined) => {
    if (requestId === undefined) return false;
    const key = `${kind}:${requestId}`;
    if (handled.current.has(key)) return false;
    handled.current.add(key);
    return true;
  };
  const expandRequest = props.expandAccountRequest;
  useEffect(() => {
    if (expandRequest === undefined || !once("expand", expandRequest.requestId)) return;
    const budget = document.budgets.find((item) => item.accountId === expandRequest.accountId);
    if (budget === undefined) return;
    setExpanded((set) => (set.has(budget.id) ? set : new Set([...set, budget.id])));
    if (expandRequest.scroll === false) return;
    requestAnimationFrame(() => {
      const card = globalThis.document.getElementById(`page-section-budget-account-${budget.accountId}`);
      if (card !== null) props.onScrollElementIntoView(card, "start");
    });
  }, [expandRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const goalRequest = props.investmentGoalRequest;
  useEffect(() => {
    if (goalRequest === undefined || !once("goal", goalRequest.requestId)) return;
    const budget = document.budgets.find((item) => item.id === goalRequest.budgetId);
    if (budget === undefined) return;
    const existing = budget.entries.find((entry) => entry.investmentGoalId === goalRequest.goalId);
    setDialog({ kind: "entry", dialog: "goal_investment", budgetId: budget.id, entry: existing, requestedGoalId: goalRequest.goalId });
  }, [goalRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const focusRequest = props.focusEntryRequest;
  const highlightTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => {
    if (focusRequest === undefined || !once("focus", focusRequest.requestId)) return;
    const budget = document.budgets.find((item) => item.id === focusRequest.budgetId);
    if (budget === undefined || !budget.entries.some((entry) => entry.id === focusRequest.entryId)) return;
    setExpanded((set) => new Set([...set, budget.id]));
    requestAnimationFrame(() => {
      const row = globalThis.document.getElementById(`budget-ledger-entry-${focusRequest.entryId}`);
      if (row !== null) props.onScrollElementIntoView(row, "center");
      setHighlighted(focusRequest.entryId);
      clearTimeout(highlightTimer.current);
      highlightTimer.current = setTimeout(() => setHighlighted(undefined), highlightDurationMs);
    });
  }, [focusRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => () => clearTimeout(highlightTimer.current), []);
  return highlighted;
}

/** The texts of a ledger row: its details line, whether it can be edited, its shortcut and the label of an occurrence. */
function ledgerRowPresentation(props: BudgetPageProps, texts: BudgetTexts, format: BudgetFormat) {
  const { document } = props;
  const rowDetails = (row: LedgerRow): string => {
    const parts: string[] = [];
    const last = row.kind === "transfer" ? row.transfer?.lastOccurrence : row.resolved?.lastOccurrence;
    if (row.kind === "transfer" && row.transfer !== undefined) {
      parts.push(row.direction === "incoming" ? texts.incomingTransfers : texts.outgoingTransfers, texts.transferModes[row.transfer.mode], texts.frequencies[row.transfer.frequency]);
    } else if (row.resolved !== undefined) {
      parts.push(categoryLabel(texts, row.resolved.category), texts.frequencies[row.resolved.frequency] ?? row.resolved.frequency);
    }
    if (last) parts.push(`${texts.lastOccurrence} : ${format.shortDate(last)}`);
    if (row.resolved?.liabilityMissing) parts.push(texts.deletedLiability);
    if (row.resolved?.investmentTargetMissing) parts.push(row.entry?.investmentSupportId ? texts.deletedSupport : texts.deletedAsset);
    if (row.resolved?.assetMissing) parts.push(texts.deletedAsset);
    return parts.join(" · ");
  };
  const rowEditDisabled = (row: LedgerRow) => row.resolved?.liabilityMissing === true || row.resolved?.assetMissing === true || row.resolved?.investmentTargetMissing === true;
  const rowShortcut = (row: LedgerRow): LinkShortcut | undefined => {
    const entry = row.entry;
    if (entry === undefined || rowEditDisabled(row)) return undefined;
    switch (budgetEntryLinkKind(entry)) {
      case "goal_investment": {
        const goal = document.investmentGoals.find((item) => item.id === entry.investmentGoalId);
        return goal === undefined ? undefined : { label: texts.editInvestmentGoal, run: () => props.onEditInvestmentGoal(goal) };
      }
      case "asset_investment":
        return { label: texts.openAsset, run: () => props.onEditAsset(entry.investmentAssetId as string, entry.investmentAssetFamily as AssetFamily) };
      case "support_contribution":
        return { label: texts.openSupport, run: () => props.onEditSupport(entry.investmentSupportId as string) };
      case "asset_income":
      case "residence_expenses":
        return { label: texts.editAsset, run: () => props.onEditAsset(entry.assetId as string, entry.assetFamily as AssetFamily) };
      case "loan_payment":
        return { label: texts.editLiability, run: () => props.onEditLiability(entry.liabilityId as string, entry.liabilityFamily as LiabilityFamily) };
      default:
        return undefined;
    }
  };
  const childLabel = (occurrence: LedgerOccurrence) => (occurrence.credit ? texts.income : occurrence.lineType ?? categoryLabel(texts, occurrence.lineCategory));
  return { rowDetails, rowEditDisabled, rowShortcut, childLabel };
}

/** The edits a ledger row offers: completing an occurrence, opening the row's dialog, and the add menu's choices. */
function ledgerRowEdits(document: VoreviDocument, goalPlanner: BudgetGoalPlanner | undefined, change: (next: readonly Budget[]) => void, setDialog: (dialog: DialogState) => void) {
  const toggleOccurrence = (budget: Budget, row: LedgerRow, occurrence: LedgerOccurrence) => {
    if (row.kind === "transfer" && row.transfer !== undefined) {
      const snapshot = occurrence.completed ? undefined : transferOccurrenceSnapshot(document, row.budgetId, row.transfer.id, occurrence.date, { goalPlanner });
      change(toggleTransferOccurrenceCompleted(document.budgets, row.budgetId, row.transfer.id, occurrence.date, snapshot));
      return;
    }
    const snapshot = occurrence.completed ? undefined : entryOccurrenceSnapshot(document, budget.id, row.id, occurrence.date, occurrence.assetExpenseId, { goalPlanner });
    change(toggleEntryOccurrenceCompleted(document.budgets, budget.id, row.id, occurrence.date, occurrence.assetExpenseId, snapshot));
  };
  const editRow = (budget: Budget, row: LedgerRow) => {
    if (row.kind === "transfer" && row.transfer !== undefined) {
      setDialog({ kind: "transfer", budgetId: budget.id, direction: row.direction ?? "incoming", transfer: row.transfer, storedInId: row.budgetId });
      return;
    }
    if (row.entry === undefined) return;
    const linkKind = budgetEntryLinkKind(row.entry);
    setDialog({ kind: "entry", dialog: linkKind === "free" ? (row.entry.kind === "income" ? "free_income" : "free_expense") : linkKind, budgetId: budget.id, entry: row.entry });
  };
  const chooseAdd = (budget: Budget, choice: AddMenuChoice) => {
    if (choice === "transfer_incoming" || choice === "transfer_outgoing") {
      setDialog({ kind: "transfer", budgetId: budget.id, direction: choice === "transfer_incoming" ? "incoming" : "outgoing" });
    } else {
      setDialog({ kind: "entry", dialog: choice, budgetId: budget.id });
    }
  };
  return { toggleOccurrence, editRow, chooseAdd };
}

/** The flow diagram's node texts and icons. */
function flowNodePresentation(document: VoreviDocument, texts: BudgetTexts, savingsById: ReadonlyMap<string, SavingsAccountAsset>) {
  const nodeLabel = (node: BudgetFlowNode): string => {
    switch (node.kind) {
      case "balance_source":
        return texts.existingBalanceUsed;
      case "balance_sink":
        return texts.monthlySurplus;
      case "investment":
        return texts.otherInvestments;
      case "investment_goal":
        return texts.investmentGoals;
      case "budget":
        return texts.monthlyBudget;
      case "account": {
        const position = document.budgets.findIndex((budget) => budget.accountId === node.accountId);
        const account = node.accountId === undefined ? undefined : savingsById.get(node.accountId);
        return `${position + 1}. ${account?.name ?? texts.chooseAccount}`;
      }
      default:
        return node.category !== undefined ? categoryLabel(texts, node.category) : texts.noItems;
    }
  };
  const nodeDetail = (node: BudgetFlowNode): string | undefined => {
    if (node.kind !== "account" || node.accountId === undefined) return undefined;
    const account = savingsById.get(node.accountId);
    if (account === undefined) return undefined;
    const support = document.supports.find((item) => item.id === account.supportId);
    return [support?.name, account.currency].filter((part) => part).join(" · ");
  };
  const nodeIcon = (node: BudgetFlowNode): ReactNode => (node.kind === "investment_goal" ? <BudgetIcon name="Target" size={16} /> : <CategoryIcon category={node.category} size={16} />);
  return { nodeLabel, nodeDetail, nodeIcon };
}

export function BudgetPage(props: BudgetPageProps) {
  const { document, locale, goalPlanner } = props;
  const texts = budgetPageTexts[locale];
  const current = props.currentMonth ?? currentMonthKey();
  const month = useBudgetMonth(current, props.onChecksMonthChange);
  const shown = month.shown;
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set(props.initiallyExpandedBudgetIds ?? document.budgets.map((budget) => budget.id)));
  const [dialog, setDialog] = useState<DialogState | undefined>(undefined);
  const format = useMemo(() => createBudgetFormat(locale, document.obfuscateValues === true), [locale, document.obfuscateValues]);
  const data = useMemo(() => computeBudgetPageData(document, shown, current, goalPlanner), [document, shown, current, goalPlanner]);
  const savingsById = useMemo(() => new Map(document.savingsAccountAssets.map((account) => [account.id, account])), [document.savingsAccountAssets]);
  const change = (next: readonly Budget[]) => {
    if (next !== document.budgets) props.onChangeBudgets(next);
  };
  const header = useBudgetHeaderHeight(document.budgets.length > 0);
  const highlighted = useWorkspaceBudgetRequests(props, setExpanded, setDialog);

  const investmentRows = data.investmentDebits.filter((debit) => isBudgetPageAccount(savingsById.get(debit.accountId)));
  const showInvestments = investmentRows.length > 0;
  const showFlow = data.graph.links.some((link) => link.kind !== "transfer" && link.kind !== "balance");
  useEffect(() => props.onInvestmentSummaryVisibilityChange(showInvestments), [showInvestments]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => props.onFlowDiagramVisibilityChange(showFlow), [showFlow]); // eslint-disable-line react-hooks/exhaustive-deps

  const checksLink = (onClick: () => void): ReactNode => (
    <button type="button" className="budget-checks-link" onClick={onClick}>
      {props.checksLinkLabel}
    </button>
  );
  const unbudgetedAccounts = document.savingsAccountAssets.filter((account) => isBudgetPageAccount(account) && !document.budgets.some((budget) => budget.accountId === account.id));
  const addAccount = () => {
    if (unbudgetedAccounts.length > 0) setDialog({ kind: "add-account" });
    else props.onCreateCurrentAccount();
  };
  const closeDialog = () => {
    if (dialog?.kind === "entry" && dialog.requestedGoalId !== undefined) props.onInvestmentGoalDialogClosed(dialog.requestedGoalId);
    setDialog(undefined);
  };
  const section = { props, texts, format, data, shown, change, checksLink };

  return (
    <div className="budget-page" style={{ "--budget-month-count": 1 } as CSSProperties}>
      {document.budgets.length > 0 ? <BudgetMonthBar texts={texts} format={format} current={current} month={month} header={header} /> : null}
      <BudgetAccountsSection
        {...section}
        current={current}
        savingsById={savingsById}
        expanded={expanded}
        setExpanded={setExpanded}
        highlighted={highlighted}
        setDialog={setDialog}
        addAccount={addAccount}
      />
      {document.budgets.some((budget) => budget.incomingTransfers.length > 0) ? (
        <TransferSummary {...{ document, texts, format, data, locale, savingsById, isFuture: data.future, change }} />
      ) : null}
      {showInvestments ? <InvestmentSummary {...section} rows={investmentRows} savingsById={savingsById} /> : null}
      {document.budgets.length > 0 ? <BudgetCapacitySummary {...section} /> : null}
      {showFlow ? <BudgetFlowSection {...section} savingsById={savingsById} /> : null}
      <Dialogs
        {...props}
        dialog={dialog}
        texts={texts}
        format={format}
        month={shown}
        savingsById={savingsById}
        unbudgetedAccounts={unbudgetedAccounts}
        childLabel={ledgerRowPresentation(props, texts, format).childLabel}
        close={closeDialog}
        change={change}
        onAddedAccount={(budgetId) => {
          setExpanded((set) => new Set([...set, budgetId]));
        }}
      />
    </div>
  );
}

/** What every section of the page is given. */
interface BudgetSectionProps {
  readonly props: BudgetPageProps;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly data: BudgetPageData;
  readonly shown: string;
  readonly change: (next: readonly Budget[]) => void;
  readonly checksLink: (onClick: () => void) => ReactNode;
}

function BudgetMonthBar({ texts, format, current, month, header }: {
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly current: string;
  readonly month: ReturnType<typeof useBudgetMonth>;
  readonly header: RefObject<HTMLDivElement | null>;
}) {
  const { shown } = month;
  return (
    <div className="budget-month-bar" ref={header}>
      <span className="budget-month-label">{texts.projectedMonth}</span>
      <button type="button" className="icon-button" aria-label={texts.previousMonth} title={texts.previousMonth} disabled={shown <= current} onClick={() => month.changeMonth(addMonthsToMonthKey(shown, -1))}>
        <BudgetIcon name="ArrowUp" size={16} />
      </button>
      <input
        type="month"
        className="budget-month-input"
        aria-label={texts.projectedMonth}
        min={current}
        value={month.monthText}
        onChange={(event) => month.typeMonth(event.target.value)}
        onBlur={month.resetMonthText}
      />
      <span className="budget-month-name" aria-live="polite">
        {format.longMonth(shown)}
      </span>
      <button type="button" className="icon-button" aria-label={texts.nextMonth} title={texts.nextMonth} onClick={() => month.changeMonth(addMonthsToMonthKey(shown, 1))}>
        <BudgetIcon name="ArrowDown" size={16} />
      </button>
    </div>
  );
}

function BudgetAccountsSection(section: BudgetSectionProps & {
  readonly current: string;
  readonly savingsById: ReadonlyMap<string, SavingsAccountAsset>;
  readonly expanded: ReadonlySet<string>;
  readonly setExpanded: SetExpanded;
  readonly highlighted: string | undefined;
  readonly setDialog: (dialog: DialogState) => void;
  readonly addAccount: () => void;
}) {
  const { props, texts, addAccount } = section;
  const { document } = props;
  const hasPageAccounts = document.savingsAccountAssets.some((account) => isBudgetPageAccount(account));
  return (
    <section id="page-section-budget-accounts" className="budget-section" aria-labelledby="budget-accounts-title">
      {document.budgets.length === 0 ? (
        <div className="budget-empty-card">
          <h2 id="budget-accounts-title">{texts.noBudgetedAccount}</h2>
          {!hasPageAccounts ? <p>{texts.noCurrentAccount}</p> : null}
          <button type="button" className="primary-action" onClick={addAccount}>
            <BudgetIcon name="Plus" size={16} />
            {texts.addAccount}
          </button>
        </div>
      ) : (
        <>
          <h2 id="budget-accounts-title" className="budget-section-title">
            {texts.budgetedAccounts}
          </h2>
          <BudgetAccountCards {...section} />
          <button type="button" className="budget-add-account" onClick={addAccount}>
            <BudgetIcon name="Plus" size={16} />
            {texts.addAccount}
          </button>
        </>
      )}
    </section>
  );
}

/** Whether each shown budget's account can take an incoming and an outgoing transfer (the same for every month). */
function useTransferAvailability(budgets: readonly Budget[], visibleBudgets: readonly Budget[]): ReadonlyMap<string, TransferAvailability> {
  return useMemo(() => {
    const candidates = visibleBudgets.map((budget) => budget.accountId);
    return new Map(visibleBudgets.map((budget) => [budget.id, transferAvailability(budgets, budget.accountId, candidates)]));
  }, [budgets, visibleBudgets]);
}

/** A card per budgeted account shown on the page, with its month's ledger. */
function BudgetAccountCards(section: Parameters<typeof BudgetAccountsSection>[0]) {
  const { props, texts, format, data, shown, change, checksLink, current, savingsById, expanded, setExpanded, highlighted, setDialog } = section;
  const { document, locale, goalPlanner } = props;
  const compareNames = useMemo(() => new Intl.Collator(locale).compare, [locale]);
  const visibleBudgets = useMemo(() => document.budgets.filter((budget) => isBudgetPageAccount(savingsById.get(budget.accountId))), [document.budgets, savingsById]);
  const availability = useTransferAvailability(document.budgets, visibleBudgets);
  const presentation = ledgerRowPresentation(props, texts, format);
  const edits = ledgerRowEdits(document, goalPlanner, change, setDialog);
  const toggleExpanded = (budgetId: string) =>
    setExpanded((set) => {
      const next = new Set(set);
      if (next.has(budgetId)) next.delete(budgetId);
      else next.add(budgetId);
      return next;
    });
  const ledgers = visibleBudgets.map((budget) => {
    const position = document.budgets.indexOf(budget);
    return budgetLedgerRows({
      document: data.effective,
      budget: data.effective.budgets[position] ?? budget,
      month: shown,
      fullMonth: data.fullMonth,
      pendingMonth: data.pendingMonth,
      resolvedEntries: data.resolved,
      goalPlanner,
      compareNames,
    });
  });
  // The page's ledgers together are one long list: past that length every ledger renders only its rows on screen.
  const windowed = ledgers.reduce((sum, rows) => sum + rows.length, 0) > virtualRowsThreshold;
  return visibleBudgets.map((budget, index) => {
    const account = savingsById.get(budget.accountId) as SavingsAccountAsset;
    const position = document.budgets.indexOf(budget);
    const rows = ledgers[index];
    const { incoming, outgoing } = availability.get(budget.id) ?? { incoming: false, outgoing: false };
    return (
      <BudgetAccountCard
        key={budget.id}
        budget={budget}
        position={position}
        count={document.budgets.length}
        presentation={accountPresentation(document, account, locale)}
        balance={account.balance}
        texts={texts}
        format={format}
        month={shown}
        isCurrentMonth={shown === current}
        future={data.future}
        full={budgetAccountMonthOf(data.fullMonth, budget.accountId)}
        pending={budgetAccountMonthOf(data.pendingMonth, budget.accountId)}
        projection={data.projected.get(budget.accountId)}
        rows={rows}
        windowed={windowed}
        expanded={expanded.has(budget.id)}
        highlightedRowId={highlighted}
        addMenu={
          <BudgetAddMenu
            texts={texts}
            locale={locale}
            canIncoming={incoming}
            canOutgoing={outgoing}
            hasGoals={document.investmentGoals.length > 0}
            onChoose={(choice) => edits.chooseAdd(budget, choice)}
          />
        }
        rowDetails={presentation.rowDetails}
        rowShortcut={presentation.rowShortcut}
        rowEditDisabled={presentation.rowEditDisabled}
        childLabel={presentation.childLabel}
        onToggle={() => toggleExpanded(budget.id)}
        onMove={(delta) => change(moveBudget(document.budgets, budget.id, delta))}
        onDelete={() => setDialog({ kind: "delete-budget", budgetId: budget.id })}
        onChangeBalance={(balance) => props.onChangeAccountBalance(budget.accountId, balance)}
        onChangeMinimum={(amount) => change(setMinimumBalance(document.budgets, budget.id, amount))}
        onRecommendation={() => setDialog({ kind: "recommendation", budgetId: budget.id })}
        onEditRow={(row) => edits.editRow(budget, row)}
        onDeleteRow={(row) => setDialog({ kind: "delete-row", budgetId: budget.id, row })}
        onToggleOccurrence={(row, occurrence) => edits.toggleOccurrence(budget, row, occurrence)}
        onOccurrenceAmount={(row, date, amount) => change(setOccurrenceAmount(document.budgets, budget.id, row.id, date, amount))}
        onShowChecks={(kind) => props.onShowChecks(budget.accountId, kind)}
        checksLink={checksLink}
        registerFlush={props.registerPendingEditFlush}
      />
    );
  });
}

type InvestmentDebit = BudgetPageData["investmentDebits"][number];

function InvestmentSummary(section: BudgetSectionProps & { readonly rows: readonly InvestmentDebit[]; readonly savingsById: ReadonlyMap<string, SavingsAccountAsset> }) {
  const { texts, rows } = section;
  return (
    <section id="page-section-budget-investment-summary" className="budget-section" aria-labelledby="budget-investments-title">
      <h2 id="budget-investments-title" className="budget-section-title">
        {texts.investmentSummary}
      </h2>
      <div className="budget-summary-frame" style={{ "--budget-summary-rows": rows.length + 1 } as CSSProperties}>
        <table className="budget-summary-table">
          <thead>
            <tr>
              <th scope="col">{texts.date}</th>
              <th scope="col">{texts.chooseAccount}</th>
              <th scope="col">{texts.label}</th>
              <th scope="col" className="amount">
                {texts.amount}
              </th>
              <th scope="col">
                <span className="visually-hidden">{texts.edit}</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {rows.map((debit) => (
              <InvestmentSummaryRow key={debit.id} {...section} debit={debit} />
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}

function InvestmentSummaryRow({ props, texts, format, data, change, debit, savingsById }: BudgetSectionProps & { readonly debit: InvestmentDebit; readonly savingsById: ReadonlyMap<string, SavingsAccountAsset> }) {
  const { document } = props;
  const account = savingsById.get(debit.accountId) as SavingsAccountAsset;
  const converted = account.currency.toUpperCase() === debit.currency.toUpperCase() ? undefined : convertAmount(debit.amount, debit.currency, account.currency, document.exchangeRates);
  const kindLabel = { goal: texts.targetGoal, asset: texts.targetAsset, support: texts.targetSupport, liability: texts.targetLiability, free: texts.targetFree }[debit.target.kind];
  const missingLabel = debit.target.kind === "asset" ? texts.deletedAsset : debit.target.kind === "support" ? texts.deletedSupport : debit.target.kind === "liability" ? texts.deletedLiability : kindLabel;
  const shortcut = debit.target.missing || debit.target.kind === "free" ? undefined : debit.target.kind === "goal" ? texts.targetGoal : debit.target.kind === "asset" ? texts.openAsset : debit.target.kind === "support" ? texts.openSupport : texts.editLiability;
  const openTarget = () => {
    const { kind, id = "", family } = debit.target;
    if (kind === "goal") {
      const goal = document.investmentGoals.find((item) => item.id === id);
      if (goal !== undefined) props.onEditInvestmentGoal(goal);
    } else if (kind === "asset") props.onEditAsset(id, family as AssetFamily);
    else if (kind === "support") props.onEditSupport(id);
    else if (kind === "liability") props.onEditLiability(id, family as LiabilityFamily);
  };
  const toggleCompleted = () =>
    change(toggleEntryOccurrenceCompleted(document.budgets, debit.budgetId, debit.entryId, debit.date, debit.assetExpenseId, debit.completed ? undefined : { amount: debit.amount, currency: debit.currency }));
  return (
    <tr>
      <td>{format.mediumDate(debit.date)}</td>
      <td>{document.budgets.findIndex((budget) => budget.id === debit.budgetId) + 1}</td>
      <td>
        <span className="budget-row-icon">{debit.target.kind === "goal" ? <BudgetIcon name="Target" /> : <CategoryIcon category="investment" />}</span>
        <strong>{debit.name}</strong> <span className="budget-muted">{debit.target.missing ? missingLabel : kindLabel}</span>
      </td>
      <td className="amount">
        {format.amount(debit.amount, debit.currency)}
        {converted !== undefined ? (
          <span className="budget-muted budget-block">{converted.status === "available" ? format.amount(converted.value, account.currency) : texts.conversionUnavailable}</span>
        ) : null}
      </td>
      <td className="budget-row-actions">
        {!data.future ? (
          <button
            type="button"
            className="budget-completion"
            aria-pressed={debit.completed}
            aria-label={`${debit.completed ? texts.markPending : texts.markCompleted} (${debit.name}, ${format.ledgerDate(debit.date)})`}
            onClick={toggleCompleted}
          >
            {debit.completed ? <BudgetIcon name="CheckCircle2" size={16} /> : <span className="budget-completion-empty" />}
          </button>
        ) : null}
        {shortcut !== undefined ? (
          <button type="button" className="icon-button" aria-label={`${shortcut} ${debit.name}`} title={shortcut} onClick={openTarget}>
            <BudgetIcon name="Share2" size={16} />
          </button>
        ) : null}
      </td>
    </tr>
  );
}

function BudgetCapacitySummary({ props, texts, format, data, shown, checksLink }: BudgetSectionProps) {
  const primary = props.document.primaryCurrency;
  return (
    <section id="page-section-budget-summary" className="budget-section" aria-labelledby="budget-summary-title">
      <h2 id="budget-summary-title" className="budget-section-title">
        {texts.summary}
      </h2>
      <div className="budget-summary-grid">
        <div className="budget-summary-card budget-capacity">
          <h3>{texts.availableAfterBudgeting}</h3>
          <p className="budget-muted">{`${texts.projectedMonth} : ${format.longMonth(shown)}`}</p>
          <strong className="budget-capacity-value" data-testid="budget-capacity">
            {data.capacity.beyondHorizon ? "—" : format.amount(data.capacity.total, primary)}
          </strong>
          <p>{texts.capacityHelp}</p>
          {data.capacity.missingCurrencies.length > 0 ? (
            <p className="budget-warning">
              {`${texts.partialAmount} ${data.capacity.missingCurrencies.join(", ")}`} {checksLink(() => props.onShowChecks(undefined, "currency"))}
            </p>
          ) : null}
        </div>
        <Donut title={texts.credits} empty={texts.noCredit} rows={data.credits} currency={primary} format={format} texts={texts} />
        <Donut title={texts.debits} empty={texts.noDebit} rows={data.debits} currency={primary} format={format} texts={texts} />
      </div>
    </section>
  );
}

function BudgetFlowSection({ props, texts, format, data, checksLink, savingsById }: BudgetSectionProps & { readonly savingsById: ReadonlyMap<string, SavingsAccountAsset> }) {
  const primary = props.document.primaryCurrency;
  const nodes = flowNodePresentation(props.document, texts, savingsById);
  return (
    <section id="page-section-budget-flow-diagram" className="budget-section" aria-labelledby="budget-flow-title">
      <h2 id="budget-flow-title" className="budget-section-title">
        {texts.flowDiagram}
      </h2>
      {data.graph.missingCurrencies.length > 0 ? (
        <p className="budget-warning">
          {`${texts.partialDiagramRates} ${data.graph.missingCurrencies.join(", ")}. `}
          {checksLink(() => props.onShowChecks(undefined, "currency"))}
        </p>
      ) : null}
      {data.graph.hasTransferCycle ? (
        <p className="budget-warning">
          {texts.partialDiagramCycle} {checksLink(() => props.onShowChecks(undefined, "transfer-cycle"))}
        </p>
      ) : null}
      <BudgetFlowDiagram
        graph={data.graph}
        labels={{ globalView: texts.globalView, byAccount: texts.byAccount, summary: texts.flowSummaryLabel, from: texts.from, to: texts.to }}
        nodeLabel={nodes.nodeLabel}
        nodeDetail={nodes.nodeDetail}
        nodeIcon={nodes.nodeIcon}
        formatAmount={(value, currency) => format.amount(value, currency ?? primary)}
      />
    </section>
  );
}

/**
 * The transfer summary's row keys: a row's transfer and its place among that transfer's occurrences in
 * the month (not its date), so that a month switch updates the rows of the same transfers in place.
 */
function transferRowKeys(rows: readonly { readonly budgetId: string; readonly transferId: string }[]): string[] {
  const seen = new Map<string, number>();
  return rows.map((row) => {
    const transfer = `${row.budgetId}:${row.transferId}`;
    const place = seen.get(transfer) ?? 0;
    seen.set(transfer, place + 1);
    return `${transfer}:${place}`;
  });
}

function TransferSummary({ document, texts, format, data, locale, savingsById, isFuture, change }: {
  readonly document: VoreviDocument;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly data: ReturnType<typeof computeBudgetPageData>;
  readonly locale: Locale;
  readonly savingsById: ReadonlyMap<string, SavingsAccountAsset>;
  readonly isFuture: boolean;
  readonly change: (next: readonly Budget[]) => void;
}) {
  const accountCell = (accountId: string, index: number) => {
    const account = savingsById.get(accountId) as SavingsAccountAsset;
    const presentation = accountPresentation(document, account, locale);
    return (
      <span className="budget-transfer-account">
        <span className="budget-account-number">{index + 1}</span>
        {presentation.picture ? <img src={presentation.picture} alt="" className="budget-account-thumb" /> : <BudgetIcon name="Wallet" size={16} />}
        <span>
          <strong>{account.name}</strong>
          <span className="budget-muted budget-block">{accountTypeDetail(presentation)}</span>
        </span>
      </span>
    );
  };
  const keys = transferRowKeys(data.transferRows);
  return (
    <section id="page-section-budget-transfer-summary" className="budget-section" aria-labelledby="budget-transfers-title">
      <h2 id="budget-transfers-title" className="budget-section-title">
        {texts.transferSummary}
      </h2>
      {data.transferRows.length === 0 ? (
        <p className="budget-empty">{texts.noTransfer}</p>
      ) : (
        <div className="budget-summary-frame" style={{ "--budget-summary-rows": data.transferRows.length + 1 } as CSSProperties}>
          <table className="budget-summary-table">
            <thead>
              <tr>
                <th scope="col">{texts.date}</th>
                <th scope="col">{texts.sourceAccount}</th>
                <th scope="col">
                  <span className="visually-hidden">→</span>
                </th>
                <th scope="col">{texts.destinationAccount}</th>
                <th scope="col" className="amount">
                  {texts.amount}
                </th>
                <th scope="col">
                  <span className="visually-hidden">{texts.markCompleted}</span>
                </th>
              </tr>
            </thead>
            <tbody>
              {data.transferRows.map((row, index) => (
                <tr key={keys[index]}>
                  <td>{format.mediumDate(row.date)}</td>
                  <td>{accountCell(row.sourceAccountId, row.sourceIndex)}</td>
                  <td aria-hidden="true">→</td>
                  <td>{accountCell(row.targetAccountId, row.targetIndex)}</td>
                  <td className="amount">
                    {format.amount(row.sourceAmount, row.sourceCurrency)}
                    {row.sourceCurrency.toUpperCase() !== row.targetCurrency.toUpperCase() ? (
                      <span className="budget-muted budget-block">{row.targetAmount === undefined ? texts.conversionUnavailable : format.amount(row.targetAmount, row.targetCurrency)}</span>
                    ) : null}
                  </td>
                  <td>
                    {!isFuture ? (
                      <button
                        type="button"
                        className="budget-completion"
                        aria-pressed={row.completed}
                        disabled={row.toggleDisabled}
                        aria-label={`${row.completed ? texts.markPending : texts.markCompleted} (${format.ledgerDate(row.date)})`}
                        onClick={() =>
                          change(
                            toggleTransferOccurrenceCompleted(
                              document.budgets,
                              row.budgetId,
                              row.transferId,
                              row.date,
                              row.completed ? undefined : { sourceAmount: row.sourceAmount, targetAmount: row.targetAmount ?? 0 },
                            ),
                          )
                        }
                      >
                        {row.completed ? <BudgetIcon name="CheckCircle2" size={16} /> : <span className="budget-completion-empty" />}
                      </button>
                    ) : null}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}

function Donut({ title, empty, rows, currency, format, texts }: {
  readonly title: string;
  readonly empty: string;
  readonly rows: readonly BudgetBreakdownRow[];
  readonly currency: string;
  readonly format: BudgetFormat;
  readonly texts: BudgetTexts;
}) {
  const total = rows.reduce((sum, row) => sum + row.value, 0);
  const fill = breakdownDonutFill(rows);
  const labelOf = (row: BudgetBreakdownRow) =>
    row.key === investmentGoalBreakdownKey ? texts.investmentGoals : row.category === "investment" ? texts.otherInvestments : categoryLabel(texts, row.category);
  return (
    <div className="budget-summary-card budget-donut-card">
      <h3>{title}</h3>
      {rows.length === 0 ? (
        <p className="budget-empty">{empty}</p>
      ) : (
        <>
          <div className="budget-donut" style={fill !== undefined ? { background: fill } : undefined} role="img" aria-label={`${title}: ${format.amount(total, currency)}`}>
            <div className="budget-donut-hole">
              <strong>{format.amount(total, currency)}</strong>
              <span>{title}</span>
            </div>
          </div>
          <ul className="budget-donut-rows">
            {rows.map((row) => (
              <li key={row.key ?? row.category}>
                <span className="budget-swatch" style={{ background: row.color }} aria-hidden="true" />
                <span>{labelOf(row)}</span>
                <strong>{format.amount(row.value, currency)}</strong>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}

function Dialogs(props: BudgetPageProps & {
  readonly dialog: DialogState | undefined;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly month: string;
  readonly savingsById: ReadonlyMap<string, SavingsAccountAsset>;
  readonly unbudgetedAccounts: readonly SavingsAccountAsset[];
  readonly childLabel: (occurrence: LedgerOccurrence) => string;
  readonly close: () => void;
  readonly change: (next: readonly Budget[]) => void;
  readonly onAddedAccount: (budgetId: string) => void;
}) {
  const { dialog, document, locale, texts, format, close, change } = props;
  const budgetOf = useCallback((id: string) => document.budgets.find((budget) => budget.id === id), [document.budgets]);
  if (dialog === undefined) return null;
  switch (dialog.kind) {
    case "entry": {
      const budget = budgetOf(dialog.budgetId);
      if (budget === undefined) return null;
      return (
        <BudgetEntryDialog
          kind={dialog.dialog}
          document={document}
          budget={budget}
          accountCurrency={props.savingsById.get(budget.accountId)?.currency ?? document.primaryCurrency}
          entry={dialog.entry}
          requestedGoalId={dialog.requestedGoalId}
          locale={locale}
          texts={texts}
          format={format}
          goalPlanner={props.goalPlanner}
          onCancel={close}
          onSave={(entry) => {
            change(saveBudgetEntry(document.budgets, budget.id, entry));
            close();
          }}
        />
      );
    }
    case "transfer": {
      const budget = budgetOf(dialog.budgetId);
      if (budget === undefined) return null;
      return (
        <BudgetTransferDialog
          document={document}
          budget={budget}
          direction={dialog.direction}
          transfer={dialog.transfer}
          storedIn={dialog.storedInId === undefined ? undefined : budgetOf(dialog.storedInId)}
          locale={locale}
          texts={texts}
          onCancel={close}
          onSave={(transfer, targetAccountId) => {
            change(saveBudgetTransfer(document.budgets, targetAccountId, transfer));
            close();
          }}
        />
      );
    }
    case "delete-row": {
      const { row } = dialog;
      const transfer = row.kind === "transfer";
      const frequency = (transfer ? row.transfer?.frequency : row.resolved?.frequency) ?? "monthly";
      return (
        <BudgetItemDeleteDialog
          locale={locale}
          texts={texts}
          format={format}
          itemName={row.name}
          transfer={transfer}
          frequency={row.realEstate !== undefined ? "monthly" : frequency}
          occurrences={row.occurrences.map((occurrence) => ({
            id: occurrence.key,
            date: occurrence.date,
            ...(row.realEstate !== undefined ? { label: props.childLabel(occurrence) } : {}),
            ...(occurrence.assetExpenseId !== undefined ? { assetExpenseId: occurrence.assetExpenseId } : {}),
          }))}
          onCancel={close}
          onDeleteOccurrence={(occurrence) => {
            change(
              transfer
                ? excludeTransferOccurrence(document.budgets, row.budgetId, row.id, occurrence.date)
                : excludeEntryOccurrence(document.budgets, row.budgetId, row.id, occurrence.date, occurrence.assetExpenseId),
            );
            close();
          }}
          onDeleteSeries={() => {
            change(transfer ? deleteBudgetTransfer(document.budgets, row.budgetId, row.id) : deleteBudgetEntry(document.budgets, row.budgetId, row.id));
            close();
          }}
        />
      );
    }
    case "recommendation":
      return (
        <MinimumBalanceRecommendationDialog
          document={document}
          budgetId={dialog.budgetId}
          month={props.month}
          locale={locale}
          texts={texts}
          format={createBudgetFormat(locale, document.obfuscateValues === true)}
          goalPlanner={props.goalPlanner}
          onCancel={close}
          onUse={(amount) => {
            change(setMinimumBalance(document.budgets, dialog.budgetId, amount));
            close();
          }}
        />
      );
    case "add-account":
      return (
        <AddBudgetAccountDialog
          document={document}
          accounts={props.unbudgetedAccounts}
          locale={locale}
          texts={texts}
          onCancel={close}
          onSave={(accountId) => {
            const id = globalThis.crypto.randomUUID();
            change(addBudgetAccount(document.budgets, accountId, id));
            props.onAddedAccount(id);
            close();
            requestAnimationFrame(() => {
              const card = globalThis.document.getElementById(`page-section-budget-account-${accountId}`);
              if (card !== null) {
                props.onScrollElementIntoView(card, "start");
                card.querySelector<HTMLElement>("button")?.focus();
              }
            });
          }}
        />
      );
    case "delete-budget":
      return <ConfirmBudgetDelete locale={locale} message={texts.deleteBudgetConfirm} onCancel={close} onConfirm={() => {
        change(deleteBudget(document.budgets, dialog.budgetId));
        close();
      }} />;
    default:
      return null;
  }
}

function ConfirmBudgetDelete(props: { readonly locale: Locale; readonly message: string; readonly onCancel: () => void; readonly onConfirm: () => void }) {
  return <ConfirmDeleteDialog {...props} />;
}
