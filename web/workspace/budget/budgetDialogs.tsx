// The add menu of an account card, the transfer dialog, and the deletion,
// recommendation and account dialogs of the budget page.

import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type RefObject } from "react";
import { todayUtcDate } from "../../budget/calendar";
import { frequencyForTransferMode, transferModeFrequencies, transferPartnerAccounts, budgetItemDeleteMode } from "../../budget/editing";
import type { BudgetGoalPlanner } from "../../budget/goals";
import { budgetFrequencies, budgetTransferModes } from "../../budget/model";
import { minimumBalanceRecommendation, roundUpRecommendation } from "../../budget/projection";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { Trash2 } from "../../dialogs/icons";
import { DecimalInput } from "../../dialogs/DecimalInput";
import { isRefusedDecimalText } from "../../i18n/decimalText";
import { SearchableEntitySelect, type PickerOption } from "../../dialogs/SearchableEntitySelect";
import { artworks } from "../../dialogs/icons/artworks";
import type { Budget, BudgetFrequency, BudgetTransfer, BudgetTransferMode, SavingsAccountAsset, VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import { fillMessage } from "../../i18n/plural";
import { accountPresentation, accountSupportDetail, accountTypeDetail } from "./accounts";
import { BudgetIcon } from "./budgetIcons";
import { BudgetConfirmButton, BudgetDialog } from "./BudgetDialog";
import type { BudgetTexts } from "./budgetTexts";
import { amountStartText, Field, LastOccurrenceField, lastOccurrenceInvalid, readAmount, type EntryDialogKind } from "./entryDialogs";
import type { BudgetFormat } from "./format";

// ---------------------------------------------------------------------------
// Add menu

export type AddMenuChoice = EntryDialogKind | "transfer_incoming" | "transfer_outgoing";

export interface BudgetAddMenuProps {
  readonly texts: BudgetTexts;
  readonly locale: Locale;
  readonly canIncoming: boolean;
  readonly canOutgoing: boolean;
  readonly hasGoals: boolean;
  readonly onChoose: (choice: AddMenuChoice) => void;
}

/** Small windows (at most 760 wide or 500 high) show the menu as a dialog. */
export function isSmallWindow(): boolean {
  return typeof window !== "undefined" && (window.innerWidth <= 760 || window.innerHeight <= 500);
}

/** The room a pop-up keeps from the window's edges. */
const popoverMargin = 8;

/**
 * Where the open add menu fits in the window (below the workspace's sticky
 * header): below its button while it has the room there, else on the side
 * with more room, no taller than that room, scrolling inside itself when its
 * choices need more.
 */
function usePopoverFit(open: boolean, button: RefObject<HTMLElement | null>, popover: RefObject<HTMLElement | null>): CSSProperties | undefined {
  const [fit, setFit] = useState<CSSProperties | undefined>(undefined);
  useLayoutEffect(() => {
    if (!open) {
      setFit(undefined);
      return undefined;
    }
    const place = () => {
      const anchor = button.current?.getBoundingClientRect();
      const element = popover.current;
      if (anchor === undefined || element === null) return;
      const needed = element.scrollHeight + 2;
      // The workspace's sticky header (the ribbon) covers the window's top.
      const header = Number.parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--app-sticky-header-height")) || 0;
      const below = window.innerHeight - anchor.bottom - 6 - popoverMargin;
      const above = anchor.top - header - 6 - popoverMargin;
      if (needed <= below || below >= above) setFit({ maxHeight: Math.max(120, below), overflowY: "auto" });
      else setFit({ top: "auto", bottom: "calc(100% + 6px)", maxHeight: Math.max(120, above), overflowY: "auto" });
    };
    place();
    window.addEventListener("resize", place);
    return () => window.removeEventListener("resize", place);
  }, [open, button, popover]);
  return fit;
}

export function BudgetAddMenu({ texts, locale, canIncoming, canOutgoing, hasGoals, onChoose }: BudgetAddMenuProps) {
  const [open, setOpen] = useState(false);
  const [asDialog, setAsDialog] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const popover = useRef<HTMLDivElement>(null);
  const fit = usePopoverFit(open && !asDialog, button, popover);
  const menuId = useId();
  const label = `${texts.addCredit} / ${texts.addDebit}`;
  useEffect(() => {
    if (!open || asDialog) return undefined;
    const onPointer = (event: PointerEvent) => {
      if (root.current !== null && !root.current.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    document.addEventListener("pointerdown", onPointer, true);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("pointerdown", onPointer, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [open, asDialog]);
  const groups: { title: string; items: { choice: AddMenuChoice; label: string; enabled: boolean }[] }[] = [
    {
      title: texts.creditGroup,
      items: [
        { choice: "free_income", label: texts.addIncome, enabled: true },
        { choice: "asset_income", label: texts.addIncomeFromAsset, enabled: true },
        { choice: "transfer_incoming", label: texts.incomingTransfers, enabled: canIncoming },
      ],
    },
    {
      title: texts.debitGroup,
      items: [
        { choice: "free_expense", label: texts.addExpense, enabled: true },
        { choice: "residence_expenses", label: texts.addResidenceExpenses, enabled: true },
        { choice: "loan_payment", label: texts.addLoanExpense, enabled: true },
        { choice: "goal_investment", label: texts.addGoal, enabled: hasGoals },
        { choice: "asset_investment", label: texts.investInAsset, enabled: true },
        { choice: "support_contribution", label: texts.contributeToSupport, enabled: true },
        { choice: "transfer_outgoing", label: texts.outgoingTransfers, enabled: canOutgoing },
      ],
    },
  ];
  const choose = (choice: AddMenuChoice) => {
    setOpen(false);
    onChoose(choice);
  };
  const list = (
    <div className="budget-add-groups">
      {groups.map((group) => (
        <div key={group.title} role="group" aria-label={group.title} className="budget-add-group">
          <h4>{group.title}</h4>
          {group.items.map((item) => (
            <button key={item.choice} type="button" role="menuitem" className="budget-add-item" data-choice={item.choice} disabled={!item.enabled} onClick={() => choose(item.choice)}>
              {item.label}
            </button>
          ))}
        </div>
      ))}
    </div>
  );
  return (
    <div className="budget-add-menu" ref={root}>
      <button
        ref={button}
        type="button"
        className="budget-add-button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        onClick={() => {
          setAsDialog(isSmallWindow());
          setOpen(!open);
        }}
      >
        <BudgetIcon name="Plus" size={16} />
        <span>{label}</span>
      </button>
      {open && !asDialog ? (
        <div ref={popover} id={menuId} role="menu" aria-label={label} className="budget-add-popover" style={fit}>
          {list}
        </div>
      ) : null}
      {open && asDialog ? <AddMenuDialog locale={locale} title={label} texts={texts} onCancel={() => setOpen(false)}>{list}</AddMenuDialog> : null}
    </div>
  );
}

function AddMenuDialog({ locale, title, texts, onCancel, children }: { readonly locale: Locale; readonly title: string; readonly texts: BudgetTexts; readonly onCancel: () => void; readonly children: React.ReactNode }) {
  const ids = useId();
  useDialogKeyboardShortcuts({ onCancel });
  return (
    <BudgetDialog locale={locale} layer="top" titleId={`${ids}-title`} title={title} compact cancelLabel={texts.cancel} onCancel={onCancel}>
        <div role="menu" aria-label={title}>
          {children}
        </div>
    </BudgetDialog>
  );
}

// ---------------------------------------------------------------------------
// Transfer dialog

export interface BudgetTransferDialogProps {
  readonly document: VoreviDocument;
  /** The account whose card opened the dialog. */
  readonly budget: Budget;
  readonly direction: "incoming" | "outgoing";
  /** The stored transfer and the budget that stores it, when editing. */
  readonly transfer?: BudgetTransfer;
  readonly storedIn?: Budget;
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly onCancel: () => void;
  /** The transfer and the account whose budget receives it. */
  readonly onSave: (transfer: BudgetTransfer, targetAccountId: string) => void;
}

export function BudgetTransferDialog({ document, budget, direction, transfer, storedIn, locale, texts, onCancel, onSave }: BudgetTransferDialogProps) {
  const ids = useId();
  const initialAccount = transfer === undefined ? "" : direction === "incoming" ? transfer.sourceAccountId : storedIn?.accountId ?? "";
  const [account, setAccount] = useState(initialAccount);
  const [mode, setMode] = useState<BudgetTransferMode>(transfer?.mode ?? "fixed");
  const [frequency, setFrequency] = useState<BudgetFrequency>(transfer?.frequency ?? "monthly");
  const [amountText, setAmountText] = useState(() => amountStartText(transfer?.amount, locale));
  const [next, setNext] = useState(transfer?.nextOccurrence ?? todayUtcDate());
  const [last, setLast] = useState(transfer?.lastOccurrence ?? "");

  // The transfer being edited does not count against itself.
  const budgets = useMemo(
    () => (transfer === undefined ? document.budgets : document.budgets.map((item) => ({ ...item, incomingTransfers: item.incomingTransfers.filter((other) => other.id !== transfer.id) }))),
    [document.budgets, transfer],
  );
  const options = useMemo((): PickerOption[] => {
    const budgetedAccounts = budgets.map((item) => item.accountId).filter((id) => document.savingsAccountAssets.some((asset) => asset.id === id));
    return transferPartnerAccounts(budgets, budget.accountId, direction, budgetedAccounts).map((id) => {
      const asset = document.savingsAccountAssets.find((item) => item.id === id) as SavingsAccountAsset;
      const presentation = accountPresentation(document, asset, locale);
      return { id, name: asset.name, details: accountSupportDetail(presentation), searchText: asset.name, imageDataUrl: presentation.picture, icon: artworks.Wallet };
    });
  }, [budgets, budget.accountId, direction, document, locale]);

  const amount = readAmount(amountText, locale);
  // An amount that is not a number keeps Save enabled: pressing it brings the amount's hint into view.
  const amountRefused = mode === "fixed" && isRefusedDecimalText(amountText, locale);
  const lastInvalid = lastOccurrenceInvalid(next, last, frequency);
  const valid = options.some((option) => option.id === account) && (mode !== "fixed" || amount > 0) && next !== "" && !lastInvalid;
  const save = () => {
    if (!valid) return;
    const record: BudgetTransfer = {
      id: transfer?.id ?? globalThis.crypto.randomUUID(),
      sourceAccountId: direction === "incoming" ? account : budget.accountId,
      mode,
      amount: mode === "fixed" ? amount : 0,
      frequency,
      nextOccurrence: next,
      ...(frequency !== "once" && last !== "" ? { lastOccurrence: last } : {}),
      completedOccurrences: transfer?.completedOccurrences ?? [],
      excludedOccurrences: transfer?.excludedOccurrences ?? [],
      completedOccurrenceAmounts: transfer?.completedOccurrenceAmounts ?? {},
    };
    onSave(record, direction === "incoming" ? budget.accountId : account);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, confirmDisabled: !valid && !amountRefused });
  const frequencies = transferModeFrequencies(mode, budgetFrequencies);

  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={texts.transferTitle}
      cancelLabel={texts.cancel}
      onCancel={onCancel}
      actions={<BudgetConfirmButton label={texts.save} form={`${ids}-form`} disabled={!valid && !amountRefused} />}
    >
        <form id={`${ids}-form`} className="form-grid" noValidate onSubmit={(event) => { event.preventDefault(); save(); }}>
          <SearchableEntitySelect
            className="wide"
            label={direction === "incoming" ? texts.sourceAccount : texts.destinationAccount}
            value={account}
            options={options}
            allowNone={false}
            noneLabel={texts.none}
            searchPlaceholder={texts.searchAccount}
            noResultsLabel={texts.noMatchingAccount}
            cancelLabel={texts.cancel}
            onChange={setAccount}
          />
          <Field id={`${ids}-mode`} label={texts.transferMode}>
            <select
              id={`${ids}-mode`}
              value={mode}
              onChange={(event) => {
                const nextMode = event.target.value as BudgetTransferMode;
                setMode(nextMode);
                setFrequency(frequencyForTransferMode(nextMode, frequency));
              }}
            >
              {budgetTransferModes.map((item) => (
                <option key={item} value={item}>
                  {texts.transferModes[item]}
                </option>
              ))}
            </select>
          </Field>
          {mode === "fixed" ? (
            <Field id={`${ids}-amount`} label={texts.amount}>
              <DecimalInput id={`${ids}-amount`} locale={locale} text={amountText} onTextChange={setAmountText} />
            </Field>
          ) : null}
          <Field id={`${ids}-frequency`} label={texts.frequency}>
            <select id={`${ids}-frequency`} value={frequency} onChange={(event) => setFrequency(event.target.value as BudgetFrequency)}>
              {frequencies.map((item) => (
                <option key={item} value={item}>
                  {texts.frequencies[item]}
                </option>
              ))}
            </select>
          </Field>
          <Field id={`${ids}-next`} label={texts.nextOccurrence}>
            <input id={`${ids}-next`} type="date" required value={next} onChange={(event) => setNext(event.target.value)} />
          </Field>
          {frequency !== "once" ? <LastOccurrenceField id={`${ids}-last`} texts={texts} next={next} value={last} invalid={lastInvalid} onChange={setLast} /> : null}
        </form>
    </BudgetDialog>
  );
}

// ---------------------------------------------------------------------------
// Deletion of an occurrence or an item

export interface DeleteOccurrence {
  readonly id: string;
  readonly date: string;
  readonly label?: string;
  readonly assetExpenseId?: string;
}

export interface BudgetItemDeleteDialogProps {
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly itemName: string;
  readonly transfer: boolean;
  readonly frequency: BudgetFrequency;
  readonly occurrences: readonly DeleteOccurrence[];
  readonly onCancel: () => void;
  readonly onDeleteOccurrence: (occurrence: DeleteOccurrence) => void;
  readonly onDeleteSeries: () => void;
}

export function BudgetItemDeleteDialog({ locale, texts, format, itemName, transfer, frequency, occurrences, onCancel, onDeleteOccurrence, onDeleteSeries }: BudgetItemDeleteDialogProps) {
  const ids = useId();
  const mode = budgetItemDeleteMode(frequency, occurrences.length);
  const [selected, setSelected] = useState(occurrences.length === 1 ? occurrences[0].id : "");
  const chosen = occurrences.find((occurrence) => occurrence.id === selected);
  useDialogKeyboardShortcuts({ onCancel, onConfirm: mode === "occurrence" ? undefined : onDeleteSeries, allowEnterFromAnyTarget: true });
  const message = mode === "occurrence" ? texts.deleteOccurrenceMessage : mode === "series" ? texts.deleteSeriesMessage : texts.deleteOnceMessage;
  const describe = (occurrence: DeleteOccurrence) => (occurrence.label ? `${format.ledgerDate(occurrence.date)} — ${occurrence.label}` : format.ledgerDate(occurrence.date));
  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={`${transfer ? texts.deleteTransferTitle : texts.deleteItemTitle} — ${itemName}`}
      compact
      describedBy={`${ids}-message`}
      cancelLabel={texts.cancel}
      onCancel={onCancel}
      actions={
        <>
          {mode === "occurrence" ? (
            <button type="button" className="goal-delete-action" disabled={chosen === undefined} onClick={() => chosen && onDeleteOccurrence(chosen)}>
              <Trash2 size={18} />
              {texts.deleteThisOccurrence}
            </button>
          ) : null}
          <button type="button" className="goal-delete-action" onClick={onDeleteSeries}>
            <Trash2 size={18} />
            {mode === "one-time" ? texts.delete : texts.deleteAllOccurrences}
          </button>
        </>
      }
    >
        <p id={`${ids}-message`}>{message}</p>
        {mode === "occurrence" ? (
          occurrences.length === 1 ? (
            <p>
              <strong>{describe(occurrences[0])}</strong>
            </p>
          ) : (
            <div className="field">
              <label htmlFor={`${ids}-occurrence`}>{texts.occurrenceToDelete}</label>
              <select id={`${ids}-occurrence`} value={selected} onChange={(event) => setSelected(event.target.value)}>
                <option value="" disabled>
                  —
                </option>
                {occurrences.map((occurrence) => (
                  <option key={occurrence.id} value={occurrence.id}>
                    {describe(occurrence)}
                  </option>
                ))}
              </select>
            </div>
          )
        ) : null}
    </BudgetDialog>
  );
}

// ---------------------------------------------------------------------------
// Minimum-balance recommendation

export interface MinimumBalanceRecommendationDialogProps {
  readonly document: VoreviDocument;
  readonly budgetId: string;
  readonly month: string;
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly format: BudgetFormat;
  readonly goalPlanner?: BudgetGoalPlanner;
  readonly onCancel: () => void;
  readonly onUse: (amount: number) => void;
}

export const safetyMargin = 0.25;

export function MinimumBalanceRecommendationDialog({ document, budgetId, month, locale, texts, format, goalPlanner, onCancel, onUse }: MinimumBalanceRecommendationDialogProps) {
  const ids = useId();
  const recommendation = useMemo(() => minimumBalanceRecommendation(document, budgetId, month, { goalPlanner }), [document, budgetId, month, goalPlanner]);
  const [margin, setMargin] = useState(false);
  const [flowsOpen, setFlowsOpen] = useState(false);
  const recommended = recommendation === undefined ? 0 : roundUpRecommendation(recommendation.calculatedAmount, margin ? safetyMargin : 0);
  const use = () => {
    if (recommendation !== undefined) onUse(recommended);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: use, confirmDisabled: recommendation === undefined });
  if (recommendation === undefined) return null;
  const money = (value: number) => format.amount(value, recommendation.currency);
  const count = recommendation.determiningFlows.length;
  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={texts.recommendationTitle}
      cancelLabel={texts.cancel}
      onCancel={onCancel}
      actions={<BudgetConfirmButton label={texts.useRecommendation} onClick={use} />}
    >
        <div className="budget-recommendation-figure">
          <span>{texts.recommendedMinimum}</span>
          <strong data-testid="budget-recommended-amount">{money(recommended)}</strong>
        </div>
        <dl className="budget-recommendation-details">
          <div>
            <dt>{texts.analyzedMonth}</dt>
            <dd>{format.longMonth(recommendation.month)}</dd>
          </div>
          <div>
            <dt>{texts.calculatedStrictMinimum}</dt>
            <dd>{money(recommendation.calculatedAmount)}</dd>
          </div>
          {recommendation.lowPointDate !== undefined ? (
            <div>
              <dt>{texts.forecastLowPoint}</dt>
              <dd>{`${money(recommendation.lowPointAmount)} · ${format.longDate(recommendation.lowPointDate)}`}</dd>
            </div>
          ) : null}
        </dl>
        <label className="budget-checkbox">
          <input type="checkbox" checked={margin} onChange={(event) => setMargin(event.target.checked)} />
          {texts.addSafetyMargin}
        </label>
        <p className="budget-muted">{texts.safetyMarginHelp}</p>
        {recommendation.calculatedAmount === 0 ? (
          <p>{texts.noOpeningRequired}</p>
        ) : (
          <div className="budget-determining">
            <button type="button" className="budget-link-button" aria-expanded={flowsOpen} onClick={() => setFlowsOpen(!flowsOpen)}>
              {fillMessage(locale, texts.determiningTransactions, { count })}
            </button>
            {flowsOpen ? (
              <ul>
                {recommendation.determiningFlows.map((flow) => (
                  <li key={flow.id}>
                    <span>{format.longDate(flow.date)}</span>
                    <span>
                      {flow.kind === "transfer_in" ? `${texts.incomingTransfers} · ${flow.label}` : flow.kind === "transfer_out" ? `${texts.outgoingTransfers} · ${flow.label}` : flow.label}
                    </span>
                    <strong className={flow.amount < 0 ? "is-negative" : "is-positive"}>{money(flow.amount)}</strong>
                  </li>
                ))}
              </ul>
            ) : null}
          </div>
        )}
        {recommendation.hasTransferCycle ? <p className="budget-warning">{texts.recommendationCycle}</p> : null}
        {recommendation.missingCurrencies.length > 0 ? <p className="budget-warning">{`${texts.recommendationPartial} ${recommendation.missingCurrencies.join(", ")}`}</p> : null}
        <p className="budget-muted">{texts.recommendationScope}</p>
    </BudgetDialog>
  );
}

// ---------------------------------------------------------------------------
// Account to budget

export interface AddBudgetAccountDialogProps {
  readonly document: VoreviDocument;
  readonly accounts: readonly SavingsAccountAsset[];
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly onCancel: () => void;
  readonly onSave: (accountId: string) => void;
}

export function AddBudgetAccountDialog({ document, accounts, locale, texts, onCancel, onSave }: AddBudgetAccountDialogProps) {
  const ids = useId();
  const [account, setAccount] = useState("");
  const options = accounts.map((item): PickerOption => {
    const presentation = accountPresentation(document, item, locale);
    return { id: item.id, name: item.name, details: accountTypeDetail(presentation), searchText: item.name, imageDataUrl: presentation.picture, icon: artworks.Wallet };
  });
  const valid = accounts.some((item) => item.id === account);
  const save = () => {
    if (valid) onSave(account);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, confirmDisabled: !valid });
  return (
    <BudgetDialog
      locale={locale}
      titleId={`${ids}-title`}
      title={texts.addAccount}
      compact
      cancelLabel={texts.cancel}
      onCancel={onCancel}
      actions={<BudgetConfirmButton label={texts.addAccount} disabled={!valid} onClick={save} />}
    >
        <SearchableEntitySelect
          label={texts.chooseAccount}
          value={account}
          options={options}
          allowNone={false}
          noneLabel={texts.none}
          searchPlaceholder={texts.searchAccount}
          noResultsLabel={texts.noMatchingAccount}
          cancelLabel={texts.cancel}
          autoFocus
          onChange={setAccount}
        />
    </BudgetDialog>
  );
}

// ---------------------------------------------------------------------------
// Deleting a savings account that carries a budget

export interface BudgetAccountDeleteDialogProps {
  readonly locale: Locale;
  readonly texts: BudgetTexts;
  readonly accountName: string;
  readonly transferCount: number;
  readonly replacements: readonly SavingsAccountAsset[];
  readonly historyLabel: string;
  readonly purgeWarning?: React.ReactNode;
  readonly onCancel: () => void;
  readonly onDeleteBudget: (purgeHistory: boolean) => void;
  readonly onReassign: (accountId: string, purgeHistory: boolean) => void;
}

export function BudgetAccountDeleteDialog({ locale, texts, accountName, transferCount, replacements, historyLabel, purgeWarning, onCancel, onDeleteBudget, onReassign }: BudgetAccountDeleteDialogProps) {
  const ids = useId();
  const [replacement, setReplacement] = useState("");
  const [purge, setPurge] = useState(false);
  useDialogKeyboardShortcuts({ onCancel });
  return (
    <BudgetDialog
      locale={locale}
      layer="alert"
      titleId={`${ids}-title`}
      title={`${texts.delete} — ${accountName}`}
      compact
      cancelLabel={texts.cancel}
      onCancel={onCancel}
      actions={
        <>
          <button type="button" className="goal-delete-action" onClick={() => onDeleteBudget(purge)}>
            <Trash2 size={18} />
            {`${texts.delete} · ${texts.deleteThisBudget}`}
          </button>
          {replacements.length > 0 ? (
            <button type="button" className="primary-action" disabled={replacement === ""} onClick={() => onReassign(replacement, purge)}>
              {texts.chooseAccount}
            </button>
          ) : null}
        </>
      }
    >
        <p>{texts.deleteBudgetConfirm}</p>
        <p>{`${texts.surplusTransfers}: ${transferCount}`}</p>
        {replacements.length > 0 ? (
          <div className="field">
            <label htmlFor={`${ids}-replacement`}>{texts.chooseAccount}</label>
            <select id={`${ids}-replacement`} value={replacement} onChange={(event) => setReplacement(event.target.value)}>
              <option value="">—</option>
              {replacements.map((account) => (
                <option key={account.id} value={account.id}>{`${account.name} (${account.currency})`}</option>
              ))}
            </select>
          </div>
        ) : null}
        <label className="budget-checkbox">
          <input type="checkbox" checked={purge} onChange={(event) => setPurge(event.target.checked)} />
          {historyLabel}
        </label>
        {purge ? purgeWarning : null}
    </BudgetDialog>
  );
}
