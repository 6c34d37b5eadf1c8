// A deposit into, or a withdrawal from, one savings or cash-investment asset,
// or a transfer between two of them.

import { useEffect, useId, useMemo, useRef, useState, type FocusEvent, type KeyboardEvent } from "react";
import { balanceAccounts, convertOrNull, emptyBalanceOperation, transferBalance, type BalanceAccount, type BalanceFamily, type BalanceOperation, type BalanceTransfer } from "../document/balance";
import type { VoreviDocument } from "../document/types";
import { AssetOptionPresentation } from "../dialogs/AssetOptionPresentation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DecimalInput } from "../dialogs/DecimalInput";
import { formatDecimalValue, isRefusedDecimalText, parseDecimalInput } from "../i18n/decimalText";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { useListEscape } from "../dialogs/useListEscape";
import { ArrowRightLeft, BanknoteArrowDown, BanknoteArrowUp, CheckMark, CrossMark, FolderOpen } from "../dialogs/icons";
import { labelCollator } from "../dialogs/supportOptions";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { formatMoney, t } from "./texts";

export type OperationKind = "deposit" | "withdrawal" | "transfer";

export interface OperationCandidate {
  readonly key: string;
  readonly family: BalanceFamily;
  readonly account: BalanceAccount;
  readonly name: string;
  readonly familyLabel: string;
  readonly supportName: string;
  readonly depositaryName: string;
  readonly depositaryImage: string;
  readonly details: string;
}

/** One candidate per savings and cash-investment asset, sorted by name (ignoring case and accents), then id. */
export function operationCandidates(document: VoreviDocument, locale: Locale): OperationCandidate[] {
  const collator = labelCollator(locale);
  const candidates = balanceAccounts(document).map((account): OperationCandidate => {
    const support = document.supports.find((entry) => entry.id === account.asset.supportId);
    const depositary = support === undefined ? undefined : document.depositaries.find((entry) => entry.id === support.depositaryId);
    const familyLabel = t(locale, account.family === "savings" ? "savings.title" : "cashInvestments.title");
    const supportName = support?.name ?? t(locale, "accounts.none");
    return {
      key: `${account.family}:${account.asset.id}`,
      family: account.family,
      account,
      name: account.asset.name,
      familyLabel,
      supportName,
      depositaryName: depositary?.name ?? "",
      depositaryImage: depositary?.imageDataUrl ?? "",
      details: `${familyLabel} · ${supportName} · ${formatMoney(locale, account.asset.balance, account.asset.currency)}`,
    };
  });
  return candidates.sort((a, b) => collator.compare(a.name, b.name) || (a.account.asset.id < b.account.asset.id ? -1 : a.account.asset.id > b.account.asset.id ? 1 : 0));
}

/** Keeps candidates whose name, family, support and depositary, lower-cased, contain the trimmed, lower-cased query. */
export function filterCandidates(candidates: readonly OperationCandidate[], query: string, locale: Locale): OperationCandidate[] {
  const tag = toBcp47Locale(locale);
  const wanted = query.trim().toLocaleLowerCase(tag);
  if (wanted === "") return [...candidates];
  return candidates.filter((candidate) =>
    [candidate.name, candidate.familyLabel, candidate.supportName, candidate.depositaryName].join(" ").toLocaleLowerCase(tag).includes(wanted),
  );
}

interface CandidatePickerProps {
  readonly locale: Locale;
  readonly label: string;
  readonly candidates: readonly OperationCandidate[];
  readonly value: OperationCandidate | undefined;
  readonly open: boolean;
  readonly autoFocus?: boolean;
  readonly onOpenChange: (open: boolean) => void;
  readonly onChoose: (candidate: OperationCandidate) => void;
}

function CandidatePicker({ locale, label, candidates, value, open, autoFocus = false, onOpenChange, onChoose }: CandidatePickerProps) {
  const labelId = useId();
  const [query, setQuery] = useState("");
  const containerRef = useRef<HTMLDivElement>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);
  useListEscape(open, () => onOpenChange(false), triggerRef);
  const shown = filterCandidates(candidates, query, locale);
  useEffect(() => {
    if (!open) setQuery("");
  }, [open]);
  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    if (open && !containerRef.current?.contains(event.relatedTarget as Node | null)) onOpenChange(false);
  };
  const onItemKey = (event: KeyboardEvent<HTMLElement>, candidate: OperationCandidate) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onChoose(candidate);
    }
  };
  return (
    <div className="field wide entity-multi-picker" ref={containerRef} onBlur={onBlur}>
      <span id={labelId} className="field-label">
        {label}
      </span>
      <button ref={triggerRef} type="button" className="entity-multi-trigger" aria-labelledby={labelId} aria-expanded={open} autoFocus={autoFocus} onClick={() => onOpenChange(!open)}>
        {value !== undefined ? (
          <AssetOptionPresentation compact imageDataUrl={value.depositaryImage} name={value.name} details={value.details} />
        ) : (
          <>
            <FolderOpen size={18} />
            <span>{t(locale, "assetOperations.noAssetSelected")}</span>
          </>
        )}
      </button>
      {open ? (
        <div className="entity-multi-list" data-dialog-enter-block-container="true">
          <input
            type="search"
            aria-label={t(locale, "assetOperations.searchAsset")}
            placeholder={t(locale, "assetOperations.searchAsset")}
            value={query}
            autoFocus
            onChange={(event) => setQuery(event.target.value)}
          />
          {shown.length === 0 ? (
            <p>{t(locale, "realEstateLoans.noAssociatedAssetResults")}</p>
          ) : (
            <ul role="radiogroup" aria-labelledby={labelId}>
              {shown.map((candidate) => (
                <li
                  key={candidate.key}
                  role="radio"
                  aria-checked={candidate.key === value?.key}
                  tabIndex={0}
                  className="entity-multi-item"
                  onClick={() => onChoose(candidate)}
                  onKeyDown={(event) => onItemKey(event, candidate)}
                >
                  <AssetOptionPresentation compact imageDataUrl={candidate.depositaryImage} name={candidate.name} details={candidate.details} />
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : null}
    </div>
  );
}

export type AssetOperation = BalanceOperation | BalanceTransfer;

export interface AssetOperationDialogProps {
  readonly document: VoreviDocument;
  readonly initialSelection?: { readonly family: BalanceFamily; readonly assetId: string };
  readonly kind: OperationKind;
  readonly locale: Locale;
  readonly onCancel: () => void;
  readonly onRequireExchangeRatePair?: (pair: { from: string; to: string }) => void;
  readonly onSave: (operation: AssetOperation) => void;
}

/**
 * The operation being entered: the accounts chosen, the currency and amount
 * typed, and the balance after it (which follows the amount and may be typed
 * over for a deposit or withdrawal).
 */
function useOperationDraft(document: VoreviDocument, locale: Locale, kind: OperationKind, initial: OperationCandidate | undefined) {
  const [sourceKey, setSourceKey] = useState(initial?.key);
  const [destinationKey, setDestinationKey] = useState<string | undefined>(undefined);
  const [openList, setOpenList] = useState<"source" | "destination" | null>(null);
  const start = emptyBalanceOperation(initial?.account.asset, document.primaryCurrency, initial?.family);
  const [currency, setCurrency] = useState(start.currency);
  const [amount, setAmount] = useState(0);
  const [amountText, setAmountText] = useState("0");
  const [finalBalance, setFinalBalance] = useState(start.finalBalance);
  const [finalText, setFinalText] = useState(() => formatDecimalValue(start.finalBalance, undefined, locale));

  const setFinal = (value: number) => {
    setFinalBalance(value);
    setFinalText(formatDecimalValue(value, undefined, locale));
  };

  const chooseSource = (candidate: OperationCandidate) => {
    const reset = emptyBalanceOperation(candidate.account.asset, document.primaryCurrency, candidate.family);
    setSourceKey(candidate.key);
    setCurrency(reset.currency);
    setAmount(0);
    setAmountText("0");
    setFinal(reset.finalBalance);
    if (destinationKey === candidate.key) setDestinationKey(undefined);
    setOpenList(null);
  };

  const chooseDestination = (candidate: OperationCandidate) => {
    setDestinationKey(candidate.key);
    setOpenList(null);
  };

  const changeCurrency = (code: string, sourceBalance: number) => {
    setCurrency(code);
    setAmount(0);
    setAmountText("0");
    setFinal(sourceBalance);
  };

  const changeAmount = (text: string, sourceAsset: OperationCandidate["account"]["asset"] | undefined) => {
    setAmountText(text);
    const value = Math.max(0, parseDecimalInput(text, locale) ?? 0);
    setAmount(value);
    if (kind !== "transfer" && sourceAsset !== undefined) {
      const converted = convertOrNull(value, currency, sourceAsset.currency, document.exchangeRates);
      if (converted !== null) setFinal(kind === "deposit" ? sourceAsset.balance + converted : sourceAsset.balance - converted);
    }
  };

  const editFinal = (text: string) => {
    setFinalText(text);
    setFinalBalance(parseDecimalInput(text, locale) ?? 0);
  };

  return { sourceKey, destinationKey, openList, setOpenList, currency, amount, amountText, finalBalance, finalText, chooseSource, chooseDestination, changeCurrency, changeAmount, editFinal };
}

/** The exchange rate the operation lacks: the transfer's trial names it; a deposit or withdrawal lacks its currency's rate. */
function missingExchangePair(
  trial: ReturnType<typeof transferBalance> | undefined,
  conversionMissing: boolean,
  currency: string,
  sourceCurrency: string | undefined,
): { from: string; to: string } | undefined {
  if (trial !== undefined && !trial.ok && trial.error.kind === "missing-exchange-rate") return { from: trial.error.from, to: trial.error.to };
  return conversionMissing && sourceCurrency !== undefined ? { from: currency, to: sourceCurrency } : undefined;
}

export function AssetOperationDialog({ document, initialSelection, kind, locale, onCancel, onRequireExchangeRatePair, onSave }: AssetOperationDialogProps) {
  const candidates = useMemo(() => operationCandidates(document, locale), [document, locale]);
  const initial = candidates.find((candidate) => initialSelection !== undefined && candidate.key === `${initialSelection.family}:${initialSelection.assetId}`);
  const draft = useOperationDraft(document, locale, kind, initial);
  const { sourceKey, destinationKey, openList, setOpenList, currency, amount, amountText, finalBalance } = draft;
  const amountRef = useRef<HTMLInputElement>(null);
  const ids = { currency: useId(), amount: useId(), current: useId(), final: useId(), hint: useId() };

  const source = candidates.find((candidate) => candidate.key === sourceKey);
  const destination = candidates.find((candidate) => candidate.key === destinationKey);
  const isTransfer = kind === "transfer";

  useEffect(() => {
    if (!isTransfer && initial !== undefined) {
      amountRef.current?.focus();
      amountRef.current?.select();
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const sourceAsset = source?.account.asset;
  const conversionMissing = !isTransfer && sourceAsset !== undefined && convertOrNull(amount, currency, sourceAsset.currency, document.exchangeRates) === null;
  const trial = useMemo(() => {
    if (!isTransfer || source === undefined || destination === undefined || !(amount > 0)) return undefined;
    return transferBalance(document, {
      source: { family: source.family, assetId: source.account.asset.id },
      destination: { family: destination.family, assetId: destination.account.asset.id },
      currency,
      amount,
    });
  }, [isTransfer, source, destination, amount, currency, document]);
  const missingPair = missingExchangePair(trial, conversionMissing, currency, sourceAsset?.currency);
  const pairKey = missingPair === undefined ? "" : `${missingPair.from}>${missingPair.to}`;
  useEffect(() => {
    if (missingPair !== undefined) onRequireExchangeRatePair?.(missingPair);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pairKey]);

  // An amount that is not a number leaves Apply enabled: pressing it brings the amount's hint into view.
  const amountRefused = isRefusedDecimalText(amountText, locale);
  const applyDisabled =
    source === undefined ||
    conversionMissing ||
    (isTransfer && !amountRefused && (!(amount > 0) || destination === undefined || trial === undefined || !trial.ok));

  const apply = () => {
    if (applyDisabled || source === undefined) return;
    if (isTransfer && destination !== undefined) {
      onSave({
        source: { family: source.family, assetId: source.account.asset.id },
        destination: { family: destination.family, assetId: destination.account.asset.id },
        currency,
        amount,
      });
    } else if (!isTransfer) {
      onSave({ family: source.family, assetId: source.account.asset.id, kind, currency, amount, finalBalance });
    }
  };

  useDialogKeyboardShortcuts({ onCancel, onConfirm: apply, isSuggestionOpen: openList !== null, confirmDisabled: applyDisabled });

  const title = t(locale, kind === "deposit" ? "assetOperations.deposit" : kind === "withdrawal" ? "assetOperations.withdrawal" : "assetOperations.transfer");
  const icon = kind === "deposit" ? <BanknoteArrowUp size={22} /> : kind === "withdrawal" ? <BanknoteArrowDown size={22} /> : <ArrowRightLeft size={22} />;
  const sourceCurrency = sourceAsset?.currency ?? "";

  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="asset-operation-title"
        title={title}
        titleIcon={icon}
        className="compact-dialog entity-sheet-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {t(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={applyDisabled} onClick={apply}>
              <CheckMark size={18} />
              {t(locale, "common.save")}
            </button>
          </>
        }
      >
        <div className="form-grid balance-operation-grid">
          <CandidatePicker
            locale={locale}
            label={t(locale, isTransfer ? "assetOperations.source" : "assetOperations.asset")}
            candidates={candidates}
            value={source}
            open={openList === "source"}
            autoFocus={initial === undefined}
            onOpenChange={(open) => setOpenList(open ? "source" : null)}
            onChoose={draft.chooseSource}
          />
          {isTransfer ? (
            <CandidatePicker
              locale={locale}
              label={t(locale, "assetOperations.destination")}
              candidates={candidates.filter((candidate) => candidate.key !== sourceKey)}
              value={destination}
              open={openList === "destination"}
              autoFocus={initial !== undefined}
              onOpenChange={(open) => setOpenList(open ? "destination" : null)}
              onChoose={draft.chooseDestination}
            />
          ) : null}
          <CurrencyCombobox
            label={t(locale, "assetOperations.currency")}
            locale={locale}
            value={currency}
            disabled={source === undefined}
            onChange={(code) => draft.changeCurrency(code, sourceAsset?.balance ?? 0)}
          />
          <div className="field">
            <label htmlFor={ids.amount}>
              {t(locale, kind === "deposit" ? "assetOperations.amountDeposited" : kind === "withdrawal" ? "assetOperations.amountWithdrawn" : "assetOperations.transferAmount")}
            </label>
            <div className="field-with-action" style={{ alignItems: "center" }}>
              <DecimalInput
                inputRef={amountRef}
                id={ids.amount}
                locale={locale}
                disabled={source === undefined}
                text={amountText}
                selectOnFocus
                onTextChange={(text) => draft.changeAmount(text, sourceAsset)}
              />
              <span>{currency}</span>
            </div>
          </div>
          {!isTransfer ? (
            <BalanceFields
              locale={locale}
              kind={kind}
              ids={ids}
              balance={sourceAsset?.balance}
              sourceCurrency={sourceCurrency}
              finalText={draft.finalText}
              onFinalText={draft.editFinal}
            />
          ) : null}
          {missingPair !== undefined ? (
            <p className="field-error wide" role="alert">
              {isTransfer ? t(locale, "assetOperations.missingExchangeRatePair", { from: missingPair.from, to: missingPair.to }) : t(locale, "assetOperations.missingExchangeRate")}
            </p>
          ) : null}
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}

/** The account's balance now and after the deposit or withdrawal, which the user may type over. */
function BalanceFields(props: {
  locale: Locale;
  kind: OperationKind;
  ids: { readonly current: string; readonly final: string; readonly hint: string };
  /** The source account's balance; undefined before an account is chosen. */
  balance: number | undefined;
  sourceCurrency: string;
  finalText: string;
  onFinalText: (text: string) => void;
}) {
  const { locale, kind, ids, sourceCurrency, finalText } = props;
  const sourceAsset = props.balance === undefined ? undefined : { balance: props.balance };
  return (
    <>
      <div className="field">
        <label htmlFor={ids.current}>{t(locale, "assetOperations.currentBalance")}</label>
        <div className="field-with-action" style={{ alignItems: "center" }}>
          <input
            id={ids.current}
            type="text"
            readOnly
            tabIndex={-1}
            value={sourceAsset === undefined ? "" : new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 2 }).format(sourceAsset.balance)}
          />
          {sourceAsset === undefined ? null : <span>{sourceCurrency}</span>}
        </div>
      </div>
      <div className="field">
        <label htmlFor={ids.final}>{t(locale, kind === "deposit" ? "assetOperations.balanceAfterDeposit" : "assetOperations.balanceAfterWithdrawal")}</label>
        <div className="field-with-action" style={{ alignItems: "center" }}>
          <DecimalInput
            id={ids.final}
            locale={locale}
            aria-describedby={ids.hint}
            text={finalText}
            onTextChange={props.onFinalText}
          />
          <span>{sourceCurrency}</span>
        </div>
        <small id={ids.hint}>
          {t(locale, kind === "deposit" ? "assetOperations.depositBalanceAdjustmentHint" : "assetOperations.withdrawalBalanceAdjustmentHint")}
        </small>
      </div>
    </>
  );
}
