// Creates and edits one SCPI holding, with the catalogue lookup on its code.

import { useState } from "react";
import type { ScpiAsset, VoreviDocument } from "../document/types";
import { annualExpensesTotal, associatedLoanAnnualPayments, scpiNetIncome } from "../document/valuation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey, entityOptions } from "../dialogs/entityOptionLists";
import { BrickWall } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, SelectField, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { AssociatedLiabilitiesTable, IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { IncomeExpensesEditor } from "./IncomeExpensesEditor";
import { FieldWithRefresh, useMarketRefresh } from "./listedDialogParts";
import { ScpiLookupPanel } from "./LookupPanels";
import { SquarePicture } from "./PictureBlock";
import { resizeImageUrl } from "./pictures";
import { useEntityServices, type ScpiEntry } from "./services";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";
import { useSuggestionLookup, useThumbnails } from "./useSuggestionLookup";

export interface ScpiDialogProps extends EntityDialogProps<ScpiAsset> {
  readonly document: VoreviDocument;
}

export function ScpiDialog(props: ScpiDialogProps) {
  const { asset, isNew, locale, accounts, document, selectedSupportId, onCreateSupport, onQuickCreateSupport, onCancel, onDelete, onSave } = props;
  const { market } = useEntityServices();
  const { draft, setDraft, patch, currencySync, date } = useAssetDraft(asset, {
    isNew,
    accounts,
    primaryCurrency: document.primaryCurrency,
    selectedSupportId,
    locale,
    dateField: "purchaseDate",
    dateKind: "purchaseDate",
  });
  const [message, setMessage] = useState<string | null>(null);
  const query = draft.code.trim();
  const lookup = useSuggestionLookup<ScpiEntry>({ query, minLength: 3, delayMs: 450, search: (text) => market.searchScpis(text) });
  const images = useThumbnails(lookup.suggestions, (entry) => entry.id, async (entry) => {
    const image = await market.fetchScpiImage(entry);
    return image === undefined ? undefined : resizeImageUrl(image, 64, 64);
  }, Number.POSITIVE_INFINITY);

  const pick = async (suggestion: ScpiEntry) => {
    let entry = suggestion;
    try {
      entry = (await market.getScpi(suggestion.id)) ?? suggestion;
    } catch {
      entry = suggestion;
    }
    currencySync.lockCurrencyFromLookup(entry.currency ?? undefined);
    setDraft((current) => ({
      ...current,
      code: entry.id,
      name: entry.name,
      ...(entry.currency ? { currency: entry.currency } : {}),
      ...(current.purchasePricePerShare <= 0 && entry.sharePrice !== null ? { purchasePricePerShare: entry.sharePrice } : {}),
      ...(entry.withdrawalPrice !== null ? { resaleValuePerShare: entry.withdrawalPrice } : {}),
      ...(entry.distributionRate !== null ? { distributionRate: entry.distributionRate } : {}),
    }));
    lookup.stop();
    try {
      const image = await market.fetchScpiImage(entry);
      if (image !== undefined) {
        const imageDataUrl = await resizeImageUrl(image, 500, 500);
        setDraft((current) => ({ ...current, imageDataUrl }));
      }
    } catch {
      // The picture is optional.
    }
  };

  const { refreshing, run: runRefresh } = useMarketRefresh(t(locale, "scpi.refreshNotFound"), setMessage, t(locale, "scpi.lookupUnavailable"));
  const refresh = () =>
    runRefresh(draft.code.trim(), async (code) => {
      await market.prepareScpiCatalog();
      const entry = await market.getScpi(code);
      if (entry === undefined || entry.withdrawalPrice === null) return false;
      patch({ resaleValuePerShare: entry.withdrawalPrice });
      return true;
    });

  const { save, warningDialog } = useAssetSave({ family: "scpi", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: lookup.suggestions.length > 0 });

  const loans = associatedLoanAnnualPayments(document, "scpi", draft.id);
  const expenses = annualExpensesTotal(document, draft.incomeExpenses);
  const gross = scpiNetIncome(document, draft) + loans + expenses;

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.scpi"
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField
          label={t(locale, "scpi.code")}
          value={draft.code}
          onChange={(code) => {
            lookup.onTyped();
            patch({ code });
          }}
        />
        <TextField label={t(locale, "scpi.name")} value={draft.name} onChange={(name) => patch({ name })} />
        {lookup.active && query.length >= 3 ? (
          <ScpiLookupPanel locale={locale} status={lookup.status} suggestions={lookup.suggestions} suggestionImages={images} onSelect={(entry) => void pick(entry)} />
        ) : null}
        <SelectField label={t(locale, "scpi.type")} value={draft.ownershipType} options={entityOptions("scpiOwnershipTypes", locale)} onChange={(ownershipType) => patch({ ownershipType })} />
        <SquarePicture locale={locale} family="scpi" value={draft.imageDataUrl} onChange={(imageDataUrl) => patch({ imageDataUrl })} />
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, "scpi.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "scpi.shareCount")} value={draft.shareCount} onChange={(shareCount) => patch({ shareCount })} />
        <NumberField label={t(locale, "scpi.purchasePrice")} value={draft.purchasePricePerShare} onChange={(purchasePricePerShare) => patch({ purchasePricePerShare })} />
        <FieldWithRefresh
          label={t(locale, "assets.refresh")}
          busy={refreshing}
          onRefresh={() => void refresh()}
          field={<NumberField label={t(locale, "scpi.resaleValue")} value={draft.resaleValuePerShare} onChange={(resaleValuePerShare) => patch({ resaleValuePerShare })} />}
        />
        <NumberField label={t(locale, "scpi.netDividendsReceived")} value={draft.netDividendsReceived} onChange={(netDividendsReceived) => patch({ netDividendsReceived })} />
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <NumberField label={t(locale, "scpi.distributionRate")} value={draft.distributionRate} onChange={(distributionRate) => patch({ distributionRate })} />
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => patch({ incomeFrequency })} />
        <AssociatedLiabilitiesTable locale={locale} document={document} family="scpi" assetId={draft.id} />
        <IncomeExpensesEditor locale={locale} defaultCurrency={draft.currency} expenses={draft.incomeExpenses} onChange={(incomeExpenses) => patch({ incomeExpenses })} />
        <IncomeSummaryCard locale={locale} currency={document.primaryCurrency} grossAnnualIncome={gross} annualLoanPayments={loans} annualExpenses={expenses} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes })),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("scpi", isNew) as MessageKey)}
      titleIcon={<BrickWall size={24} />}
      labelledBy="scpi-dialog-title"
      sections={sections}
      date={date}
      isNew={isNew}
      onDelete={onDelete}
      onCancel={onCancel}
      onSave={save}
      warningDialog={warningDialog}
      message={{ title: t(locale, "scpi.title"), text: message, onClose: () => setMessage(null) }}
    />
  );
}
