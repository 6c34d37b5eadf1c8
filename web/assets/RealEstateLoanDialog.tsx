// Creates and edits one loan of either family, with its figures evaluated at
// every keystroke.

import { useMemo, useRef, useState, type FocusEvent, type KeyboardEvent } from "react";
import { supportsAutomaticLoanTracking } from "../document/loans";
import type { Depositary, ExchangeRateMap, Loan, LoanKind, LoanPaymentFrequency, RateKind } from "../document/types";
import { AssetOptionPresentation } from "../dialogs/AssetOptionPresentation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { useListEscape } from "../dialogs/useListEscape";
import { entityOptions, liabilityDialogTitleKey } from "../dialogs/entityOptionLists";
import { CircleUserRound, CreditCard } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import type { AssociatedAssetOption } from "./associatedAssetOptions";
import { DraftSupportSelect, SelectField, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { evaluateLoan } from "./saveRules";
import { formatMoney, t } from "./texts";

export interface RealEstateLoanDialogProps extends Omit<EntityDialogProps<Loan>, "asset"> {
  readonly liability: Loan;
  readonly primaryCurrency: string;
  readonly exchangeRates: ExchangeRateMap;
  readonly depositaries: readonly Depositary[];
  readonly associatedAssetOptions: readonly AssociatedAssetOption[];
}

/** Options whose label, short label, support and depositary names contain the trimmed, lower-cased query. */
export function filterAssociatedOptions(options: readonly AssociatedAssetOption[], query: string, locale: Locale): AssociatedAssetOption[] {
  const tag = toBcp47Locale(locale);
  const wanted = query.trim().toLocaleLowerCase(tag);
  if (wanted === "") return [...options];
  return options.filter((option) => [option.label, option.shortLabel, option.supportName, option.depositaryName].join(" ").toLocaleLowerCase(tag).includes(wanted));
}

interface AssociatedAssetsFieldProps {
  readonly locale: Locale;
  readonly options: readonly AssociatedAssetOption[];
  readonly value: Loan["associatedAssets"];
  readonly open: boolean;
  readonly onOpenChange: (open: boolean) => void;
  readonly onChange: (value: Loan["associatedAssets"]) => void;
}

function AssociatedAssetsField({ locale, options, value, open, onOpenChange, onChange }: AssociatedAssetsFieldProps) {
  const [query, setQuery] = useState("");
  const containerRef = useRef<HTMLDivElement>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);
  useListEscape(
    open,
    () => {
      onOpenChange(false);
      setQuery("");
    },
    triggerRef,
  );
  const isChosen = (option: AssociatedAssetOption) => value.some((entry) => entry.family === option.family && entry.id === option.id);
  const chosenLabels = options.filter(isChosen).map((option) => option.shortLabel);
  const summary = chosenLabels.length > 0 ? chosenLabels.join(", ") : t(locale, "realEstateLoans.noAssociatedAssets");
  const toggle = (option: AssociatedAssetOption) =>
    onChange(isChosen(option) ? value.filter((entry) => !(entry.family === option.family && entry.id === option.id)) : [...value, { family: option.family, id: option.id }]);
  const shown = filterAssociatedOptions(options, query, locale);
  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    if (open && !containerRef.current?.contains(event.relatedTarget as Node | null)) {
      onOpenChange(false);
      setQuery("");
    }
  };
  const onKey = (event: KeyboardEvent<HTMLElement>, option: AssociatedAssetOption) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      toggle(option);
    }
  };
  return (
    <div className="field wide entity-multi-picker" ref={containerRef} onBlur={onBlur}>
      <span className="field-label">{t(locale, "realEstateLoans.associatedAssets")}</span>
      <button ref={triggerRef} type="button" className="entity-multi-trigger" aria-expanded={open} aria-label={summary} title={summary} onClick={() => onOpenChange(!open)}>
        {summary}
      </button>
      {open ? (
        <div className="entity-multi-list" data-dialog-enter-block-container="true">
          <div className="field-with-action">
            <input
              type="search"
              aria-label={t(locale, "realEstateLoans.searchAssociatedAssets")}
              placeholder={t(locale, "realEstateLoans.searchAssociatedAssets")}
              value={query}
              autoFocus
              onChange={(event) => setQuery(event.target.value)}
            />
            <button type="button" className="inline-action" onClick={() => onChange([])}>
              {t(locale, "realEstateLoans.clearAssociatedAssets")}
            </button>
          </div>
          {shown.length === 0 ? (
            <p>{t(locale, "realEstateLoans.noAssociatedAssetResults")}</p>
          ) : (
            <ul role="group">
              {shown.map((option) => (
                <li
                  key={`${option.family}:${option.id}`}
                  role="checkbox"
                  aria-checked={isChosen(option)}
                  tabIndex={0}
                  className="entity-multi-item"
                  onClick={() => toggle(option)}
                  onKeyDown={(event) => onKey(event, option)}
                >
                  <input type="checkbox" tabIndex={-1} aria-hidden="true" checked={isChosen(option)} readOnly />
                  <AssetOptionPresentation
                    compact
                    imageDataUrl={option.depositaryImage}
                    name={option.shortLabel}
                    details={`${option.familyLabel} · ${option.supportName} · ${formatMoney(locale, option.balance, option.currency)}`}
                  />
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : null}
    </div>
  );
}

export function RealEstateLoanDialog(props: RealEstateLoanDialogProps) {
  const {
    liability,
    isNew,
    locale,
    primaryCurrency,
    exchangeRates,
    accounts,
    depositaries,
    associatedAssetOptions,
    selectedSupportId,
    onCreateSupport,
    onQuickCreateSupport,
    onCancel,
    onDelete,
    onSave,
  } = props;
  const isPersonal = liability.family === "personal_loans";
  const { draft, patch, currencySync, date } = useAssetDraft(liability, {
    isNew,
    accounts,
    primaryCurrency,
    selectedSupportId,
    locale,
    dateField: "subscriptionDate",
    dateKind: "subscriptionDate",
  });
  const [listOpen, setListOpen] = useState(false);
  const evaluated = useMemo(() => evaluateLoan({ primaryCurrency, exchangeRates }, draft), [draft, primaryCurrency, exchangeRates]);
  const supported = supportsAutomaticLoanTracking(draft.loanKind, draft.rateKind);
  const manual = evaluated.trackingMode === "manual" || !supported;
  const isBullet = draft.loanKind === "bullet";

  const save = () => {
    if (!date.validateDate()) return;
    onSave(evaluated);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: listOpen });

  const kindOptions = entityOptions("loanKinds", locale).filter((option) => !isPersonal || option.value === "amortizing");
  const money = (amount: number, currency: string) => formatMoney(locale, amount, currency);
  const interest = evaluated.paidInterest !== 0 ? evaluated.paidInterest : evaluated.cumulativeInterest;
  const dateInput = (label: string, value: string, onChange: (value: string) => void) => (
    <div className="field">
      <label>
        <span className="field-label">{label}</span>
        <input type="date" value={value} onChange={(event) => onChange(event.target.value)} />
      </label>
    </div>
  );

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.loan"
          value={draft.supportId}
          supports={accounts}
          depositaries={depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <AssociatedAssetsField
          locale={locale}
          options={associatedAssetOptions}
          value={draft.associatedAssets}
          open={listOpen}
          onOpenChange={setListOpen}
          onChange={(associatedAssets) => patch({ associatedAssets })}
        />
        <TextField label={t(locale, "realEstateLoans.name")} value={draft.name} onChange={(name) => patch({ name })} />
        <TextField wide rows={2} label={t(locale, "realEstateLoans.description")} value={draft.description} onChange={(description) => patch({ description })} />
        <SelectField<LoanKind> label={t(locale, "realEstateLoans.loanKind")} value={draft.loanKind} options={kindOptions} onChange={(loanKind) => patch({ loanKind })} />
        <SelectField<RateKind> label={t(locale, "realEstateLoans.rateKind")} value={draft.rateKind} options={entityOptions("rateKinds", locale)} onChange={(rateKind) => patch({ rateKind })} />
        {!supported ? <p className="dialog-info wide">{t(locale, "realEstateLoans.manualMessage")}</p> : null}
      </>,
      { summaryKey: "dialogSection.loanGeneralSummary" },
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, "realEstateLoans.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        {manual ? (
          <>
            <NumberField label={t(locale, "realEstateLoans.remainingPrincipal")} precision={2} value={draft.manualRemainingPrincipal} onChange={(manualRemainingPrincipal) => patch({ manualRemainingPrincipal })} />
            {dateInput(t(locale, "realEstateLoans.valuationDate"), draft.valuationDate, (valuationDate) => patch({ valuationDate }))}
            <NumberField label={t(locale, "realEstateLoans.manualPaymentAmount")} precision={2} value={draft.manualPaymentAmount} onChange={(manualPaymentAmount) => patch({ manualPaymentAmount })} />
            <NumberField label={t(locale, "realEstateLoans.manualCurrentRate")} precision={3} value={draft.manualCurrentRate} onChange={(manualCurrentRate) => patch({ manualCurrentRate })} />
            {dateInput(t(locale, "realEstateLoans.manualExpectedEndDate"), draft.manualExpectedEndDate, (manualExpectedEndDate) => patch({ manualExpectedEndDate }))}
          </>
        ) : (
          <>
            <NumberField label={t(locale, "realEstateLoans.initialPrincipal")} precision={2} value={draft.initialPrincipal} onChange={(initialPrincipal) => patch({ initialPrincipal })} />
            {dateInput(t(locale, "realEstateLoans.startDate"), draft.startDate, (startDate) => patch({ startDate }))}
            {isBullet ? (
              dateInput(t(locale, "realEstateLoans.endDate"), draft.endDate, (endDate) => patch({ endDate }))
            ) : (
              <NumberField label={t(locale, "realEstateLoans.durationMonths")} precision={0} value={draft.durationMonths} onChange={(durationMonths) => patch({ durationMonths })} />
            )}
            <NumberField label={t(locale, "realEstateLoans.annualRate")} precision={3} value={draft.annualRate} onChange={(annualRate) => patch({ annualRate })} />
            <SelectField<LoanPaymentFrequency>
              label={t(locale, "realEstateLoans.paymentFrequency")}
              value={draft.paymentFrequency}
              options={entityOptions("loanPaymentFrequencies", locale)}
              onChange={(paymentFrequency) => patch({ paymentFrequency })}
            />
            <NumberField label={t(locale, "realEstateLoans.insuranceAmount")} precision={2} value={draft.insuranceAmount} onChange={(insuranceAmount) => patch({ insuranceAmount })} />
          </>
        )}
        <dl className="read-only-figures wide" data-testid="loan-figures">
          <div>
            <dt>{t(locale, "realEstateLoans.remainingPrincipal")}</dt>
            <dd data-figure="remaining">{money(evaluated.remainingPrincipal, evaluated.currency)}</dd>
          </div>
          <div>
            <dt>{t(locale, "realEstateLoans.remainingPrincipalPrimary")}</dt>
            <dd data-figure="remaining-primary">{money(evaluated.remainingPrincipalInPrimaryCurrency, primaryCurrency)}</dd>
          </div>
          <div>
            <dt>{t(locale, "realEstateLoans.paymentAmount")}</dt>
            <dd data-figure="payment">{money(evaluated.paymentAmount, evaluated.currency)}</dd>
          </div>
          <div>
            <dt>{t(locale, "realEstateLoans.repaidPrincipal")}</dt>
            <dd data-figure="repaid">{money(evaluated.repaidPrincipal, evaluated.currency)}</dd>
          </div>
          <div>
            <dt>{t(locale, isBullet ? "realEstateLoans.cumulativeInterest" : "realEstateLoans.paidInterest")}</dt>
            <dd data-figure="interest">{money(interest, evaluated.currency)}</dd>
          </div>
          <div>
            <dt>{t(locale, "realEstateLoans.totalCreditCost")}</dt>
            <dd data-figure="cost">{money(evaluated.totalCreditCost, evaluated.currency)}</dd>
          </div>
        </dl>
      </>,
      { summaryKey: "dialogSection.loanValuationSummary" },
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes }), { notesRows: 3 }),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, liabilityDialogTitleKey(isPersonal ? "personalLoans" : "realEstateLoans", isNew) as MessageKey)}
      titleIcon={isPersonal ? <CircleUserRound size={24} /> : <CreditCard size={24} />}
      labelledBy={isPersonal ? "personal-loan-dialog-title" : "real-estate-loan-dialog-title"}
      sections={sections}
      date={date}
      isNew={isNew}
      onDelete={onDelete}
      onCancel={onCancel}
      onSave={save}
    />
  );
}
