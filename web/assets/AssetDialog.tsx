// Creates and edits one real-estate asset.

import { useCallback } from "react";
import type { RealEstateAsset, VoreviDocument } from "../document/types";
import { annualExpensesTotal, associatedLoanAnnualPayments, realEstateNetIncome } from "../document/valuation";
import { CountryCombobox } from "../dialogs/CountryCombobox";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { entityOptions } from "../dialogs/entityOptionLists";
import { assetDialogTitleKey } from "../dialogs/entityOptionLists";
import { Building2 } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { MessageKey } from "../i18n/messages";
import type { AddressSuggestion } from "./addressSearch";
import { AddressLookupPanel } from "./AddressLookupPanel";
import { DraftSupportSelect, SelectField, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { AssociatedLiabilitiesTable, IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { IncomeExpensesEditor } from "./IncomeExpensesEditor";
import { PictureBlock } from "./PictureBlock";
import { t } from "./texts";
import { useAddressLookup } from "./useAddressLookup";
import { useAssetSave } from "./useAssetSave";

export interface AssetDialogProps extends EntityDialogProps<RealEstateAsset> {
  readonly document: VoreviDocument;
}

export function AssetDialog(props: AssetDialogProps) {
  const { asset, isNew, locale, accounts, document, selectedSupportId, onCreateSupport, onQuickCreateSupport, onCancel, onDelete, onSave } = props;
  const { draft, patch, currencySync, date } = useAssetDraft(asset, {
    isNew,
    accounts,
    primaryCurrency: document.primaryCurrency,
    selectedSupportId,
    locale,
    dateField: "purchaseDate",
    dateKind: "purchaseDate",
  });

  const onChosen = useCallback(
    (suggestion: AddressSuggestion, byUser: boolean) =>
      patch({
        ...(byUser ? { address: suggestion.displayName } : {}),
        ...(suggestion.countryCode !== "" ? { countryCode: suggestion.countryCode } : {}),
      }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  const lookup = useAddressLookup({ address: draft.address, locale, delayMs: 650, chooseExactMatch: true, onChosen });
  const { save, warningDialog } = useAssetSave({ family: "real_estate", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: lookup.suggestions.length > 0 });

  const loans = associatedLoanAnnualPayments(document, "real_estate", draft.id);
  const expenses = annualExpensesTotal(document, draft.incomeExpenses);
  const gross = realEstateNetIncome(document, draft) + loans + expenses;

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.realEstate"
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField label={t(locale, "realEstate.name")} value={draft.name} onChange={(name) => patch({ name })} />
        <SelectField
          label={t(locale, "realEstate.type")}
          value={draft.propertyType}
          options={entityOptions("propertyTypes", locale)}
          onChange={(propertyType) => patch({ propertyType })}
        />
        <SelectField
          label={t(locale, "realEstate.category")}
          value={draft.category}
          options={entityOptions("realEstateCategories", locale)}
          onChange={(category) => patch({ category })}
        />
        <PictureBlock
          label={t(locale, "realEstate.image")}
          touchHint={t(locale, "fileInteraction.imageSelectFullHd")}
          pointerHint={t(locale, "realEstate.imageHint")}
          previewLabel={t(locale, "realEstate.imagePreview")}
          browseLabel={t(locale, "realEstate.imageBrowse")}
          removeLabel={t(locale, "realEstate.imageRemove")}
          errorText={t(locale, "realEstate.imageError")}
          value={draft.imageDataUrl}
          strict
          maxWidth={1920}
          maxHeight={1080}
          onChange={(imageDataUrl) => patch({ imageDataUrl })}
        />
      </>,
    ),
    section(
      "location",
      locale,
      <>
        <TextField
          wide
          label={t(locale, "realEstate.address")}
          value={draft.address}
          onChange={(address) => {
            lookup.onAddressEdited();
            patch({ address });
          }}
        />
        <AddressLookupPanel
          locale={locale}
          status={lookup.status}
          suggestions={lookup.suggestions}
          selectedAddress={lookup.selected}
          onSelect={lookup.choose}
        />
        <CountryCombobox
          label={t(locale, "realEstate.country")}
          locale={locale}
          value={draft.countryCode}
          noneLabel={t(locale, "portfolio.unknownLocation")}
          onChange={(countryCode) => patch({ countryCode })}
        />
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, "realEstate.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "realEstate.purchasePrice")} value={draft.purchasePrice} onChange={(purchasePrice) => patch({ purchasePrice })} />
        <NumberField label={t(locale, "realEstate.currentValue")} value={draft.currentValue} onChange={(currentValue) => patch({ currentValue })} />
        <NumberField
          label={t(locale, "realEstate.netRentalIncomeReceived")}
          value={draft.netRentalIncomeReceived}
          onChange={(netRentalIncomeReceived) => patch({ netRentalIncomeReceived })}
        />
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <NumberField label={t(locale, "income.rent")} value={draft.rentalIncome} onChange={(rentalIncome) => patch({ rentalIncome })} />
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => patch({ incomeFrequency })} />
        <AssociatedLiabilitiesTable locale={locale} document={document} family="real_estate" assetId={draft.id} />
        <IncomeExpensesEditor
          locale={locale}
          defaultCurrency={draft.currency}
          expenses={draft.incomeExpenses}
          onChange={(incomeExpenses) => patch({ incomeExpenses })}
        />
        <IncomeSummaryCard
          locale={locale}
          currency={document.primaryCurrency}
          grossAnnualIncome={gross}
          annualLoanPayments={loans}
          annualExpenses={expenses}
        />
      </>,
      { realEstateIncome: true },
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes }), {
      extra: <NumberField label={t(locale, "realEstate.livingArea")} value={draft.livingArea} onChange={(livingArea) => patch({ livingArea })} />,
    }),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("realEstate", isNew) as MessageKey)}
      titleIcon={<Building2 size={24} />}
      labelledBy="asset-dialog-title"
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
