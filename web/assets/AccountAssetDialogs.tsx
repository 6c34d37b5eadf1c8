// The savings-account and cash-investment dialogs: twins with a
// performance-tracking section.

import { useId } from "react";
import type { AccountPerformanceTrackingMode, CashInvestmentAsset, SavingsAccountAsset, VoreviDocument } from "../document/types";
import { cashInvestmentIncome, savingsAccountIncome } from "../document/valuation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey, entityOptions } from "../dialogs/entityOptionLists";
import { PiggyBank, Wallet } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, SelectField, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";

export interface PerformanceModeChoiceProps {
  readonly locale: Locale;
  readonly value: string;
  readonly modes: readonly string[];
  readonly onChange: (mode: string) => void;
}

/** The radio group "Performance tracking mode" over the given modes, each with its hint. */
export function PerformanceModeChoice({ locale, value, modes, onChange }: PerformanceModeChoiceProps) {
  const name = useId();
  return (
    <fieldset className="field wide" style={{ border: 0, padding: 0, margin: 0 }}>
      <legend className="field-label">{t(locale, "accounts.performanceTrackingMode")}</legend>
      {modes.map((mode) => (
        <label key={mode} className="radio-choice">
          <input type="radio" name={name} value={mode} checked={value === mode} onChange={() => onChange(mode)} />
          <span>
            {t(locale, `accounts.performanceTracking.${mode}` as MessageKey)}
            <small>{t(locale, `accounts.performanceTracking.${mode}Hint` as MessageKey)}</small>
          </span>
        </label>
      ))}
    </fieldset>
  );
}

type AccountFamilyKey = "savings" | "cashInvestments";

interface AccountDialogProps<A extends SavingsAccountAsset | CashInvestmentAsset> extends EntityDialogProps<A> {
  readonly document: VoreviDocument;
}

function AccountAssetDialog<A extends SavingsAccountAsset | CashInvestmentAsset>({
  props,
  familyKey,
  lockAccountType,
}: {
  props: AccountDialogProps<A>;
  familyKey: AccountFamilyKey;
  lockAccountType: boolean;
}) {
  const { asset, isNew, locale, accounts, document, selectedSupportId, onCreateSupport, onQuickCreateSupport, onCancel, onDelete, onSave } = props;
  const isSavings = familyKey === "savings";
  const { draft, patch, currencySync, date } = useAssetDraft<A>(asset, {
    isNew,
    accounts,
    primaryCurrency: document.primaryCurrency,
    selectedSupportId,
    locale,
    dateField: "openingDate",
    dateKind: "openingDate",
  });
  const { save, warningDialog } = useAssetSave<A>({
    family: isSavings ? "savings" : "cash_investments",
    locale,
    draft,
    validateDate: date.validateDate,
    onSave,
  });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });
  const key = (suffix: string) => `${familyKey}.${suffix}` as MessageKey;
  const set = (changes: Partial<SavingsAccountAsset & CashInvestmentAsset>) => patch(changes as Partial<A>);
  const gross = isSavings ? savingsAccountIncome(document, draft as SavingsAccountAsset) : cashInvestmentIncome(document, draft as CashInvestmentAsset);

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey={isSavings ? "accounts.supportHint.savings" : "accounts.supportHint.cashInvestments"}
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField label={t(locale, key("name"))} value={draft.name} onChange={(name) => set({ name })} />
        {isSavings ? (
          <SelectField
            label={t(locale, "savings.type")}
            value={(draft as SavingsAccountAsset).accountType}
            options={entityOptions("savingsAccountTypes", locale)}
            disabled={lockAccountType}
            onChange={(accountType) => set({ accountType })}
          />
        ) : (
          <SelectField
            label={t(locale, "cashInvestments.type")}
            value={(draft as CashInvestmentAsset).investmentType}
            options={entityOptions("cashInvestmentTypes", locale)}
            onChange={(investmentType) => set({ investmentType })}
          />
        )}
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, key("currency"))} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, key("balance"))} value={draft.balance} onChange={(balance) => set({ balance })} />
      </>,
    ),
    section(
      "performance",
      locale,
      <>
        <PerformanceModeChoice
          locale={locale}
          value={draft.performanceTrackingMode}
          modes={["disabled", "manual"]}
          onChange={(mode) => set({ performanceTrackingMode: mode as AccountPerformanceTrackingMode })}
        />
        {draft.performanceTrackingMode === "manual" ? (
          <>
            <NumberField label={t(locale, key("depositAmount"))} precision={2} value={draft.depositAmount} onChange={(depositAmount) => set({ depositAmount })} />
            <NumberField label={t(locale, key("withdrawalAmount"))} precision={2} value={draft.withdrawalAmount} onChange={(withdrawalAmount) => set({ withdrawalAmount })} />
          </>
        ) : (
          <p className="dialog-info wide">{t(locale, "accounts.performanceTracking.disabledInfo")}</p>
        )}
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <NumberField label={t(locale, key("interestRate"))} value={draft.interestRate} onChange={(interestRate) => set({ interestRate })} />
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => set({ incomeFrequency })} />
        <IncomeSummaryCard locale={locale} currency={document.primaryCurrency} grossAnnualIncome={gross} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => set({ notes })),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey(familyKey, isNew) as MessageKey)}
      titleIcon={isSavings ? <Wallet size={24} /> : <PiggyBank size={24} />}
      labelledBy={isSavings ? "savings-dialog-title" : "cash-investment-dialog-title"}
      sections={sections}
      date={date}
      isNew={isNew}
      onDelete={onDelete}
      onCancel={onCancel}
      onSave={save}
      warningDialog={warningDialog}
    />
  );
}

export interface SavingsAccountDialogProps extends AccountDialogProps<SavingsAccountAsset> {
  /** Set when opened from the budget page: the account type cannot change. */
  readonly lockAccountType?: boolean;
}

export function SavingsAccountDialog(props: SavingsAccountDialogProps) {
  return <AccountAssetDialog props={props} familyKey="savings" lockAccountType={props.lockAccountType ?? false} />;
}

export function CashInvestmentDialog(props: AccountDialogProps<CashInvestmentAsset>) {
  return <AccountAssetDialog props={props} familyKey="cashInvestments" lockAccountType={false} />;
}
