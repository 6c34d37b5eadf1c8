// Creates and edits one cryptocurrency holding, with the lookup on its code
// and a refresh of its current value.

import { useState } from "react";
import type { CryptoAsset, VoreviDocument } from "../document/types";
import { cryptoIncome } from "../document/valuation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey } from "../dialogs/entityOptionLists";
import { Bitcoin } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { FieldWithRefresh, useMarketRefresh } from "./listedDialogParts";
import { CryptoLookupPanel } from "./LookupPanels";
import { SquarePicture } from "./PictureBlock";
import { resizeImageUrl } from "./pictures";
import { useEntityServices, type CryptoEntry } from "./services";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";
import { useSuggestionLookup, useThumbnails } from "./useSuggestionLookup";

export interface CryptoDialogProps extends EntityDialogProps<CryptoAsset> {
  readonly document: VoreviDocument;
}

export function CryptoDialog(props: CryptoDialogProps) {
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
  const currency = draft.currency.toUpperCase();
  const lookup = useSuggestionLookup<CryptoEntry>({
    query,
    minLength: 2,
    delayMs: 450,
    restartKey: currency,
    search: (text, signal) => market.searchCryptocurrencies(text, currency, signal),
  });
  const images = useThumbnails(lookup.suggestions, (entry) => entry.id, async (entry) => resizeImageUrl(await market.fetchCryptoImage(entry.id), 96, 96), 3);
  const notFound = t(locale, "crypto.refreshNotFound");

  const pick = async (entry: CryptoEntry) => {
    const noted = draft.currency.toUpperCase();
    setDraft((current) => ({ ...current, code: entry.id, name: entry.name, symbol: entry.symbol.toUpperCase() }));
    lookup.stop();
    try {
      const answer = await market.getCryptocurrency(entry.id, noted);
      if (answer === undefined) {
        setMessage(notFound);
        return;
      }
      if (answer.currentPrice > 0) {
        setDraft((current) => ({
          ...current,
          currentValue: answer.currentPrice,
          ...(current.purchasePrice <= 0 ? { purchasePrice: answer.currentPrice } : {}),
        }));
      } else setMessage(notFound);
      if (answer.imageId) {
        try {
          const imageDataUrl = await resizeImageUrl(await market.fetchCryptoImage(answer.imageId), 500, 500);
          setDraft((current) => ({ ...current, imageDataUrl }));
        } catch {
          // The picture is optional.
        }
      }
    } catch {
      setMessage(notFound);
    }
  };

  const { refreshing, run: runRefresh } = useMarketRefresh(notFound, setMessage, t(locale, "crypto.lookupUnavailable"));
  const refresh = () =>
    runRefresh(draft.code.trim(), async (code) => {
      const price = await market.getCryptocurrencyPrice(code, draft.currency);
      if (price > 0) patch({ currentValue: price });
      return price > 0;
    });

  const { save, warningDialog } = useAssetSave({ family: "crypto", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: lookup.suggestions.length > 0 || refreshing });

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.crypto"
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField
          label={t(locale, "crypto.code")}
          value={draft.code}
          onChange={(code) => {
            lookup.onTyped();
            patch({ code });
          }}
        />
        <TextField label={t(locale, "crypto.name")} value={draft.name} onChange={(name) => patch({ name })} />
        {lookup.active && query.length >= 2 ? (
          <CryptoLookupPanel locale={locale} status={lookup.status} suggestions={lookup.suggestions} suggestionImages={images} onSelect={(entry) => void pick(entry)} />
        ) : null}
        <TextField label={t(locale, "crypto.symbol")} value={draft.symbol} onChange={(symbol) => patch({ symbol })} />
        <SquarePicture locale={locale} family="crypto" value={draft.imageDataUrl} onChange={(imageDataUrl) => patch({ imageDataUrl })} />
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <NumberField label={t(locale, "crypto.quantity")} value={draft.quantity} onChange={(quantity) => patch({ quantity })} />
        <CurrencyCombobox label={t(locale, "crypto.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "crypto.purchasePrice")} precision={2} value={draft.purchasePrice} onChange={(purchasePrice) => patch({ purchasePrice })} />
        <FieldWithRefresh
          label={t(locale, "assets.refresh")}
          busy={refreshing}
          onRefresh={() => void refresh()}
          field={<NumberField label={t(locale, "crypto.currentValue")} precision={2} value={draft.currentValue} onChange={(currentValue) => patch({ currentValue })} />}
        />
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <NumberField label={t(locale, "income.yield")} precision={3} value={draft.yieldRate} onChange={(yieldRate) => patch({ yieldRate })} />
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => patch({ incomeFrequency })} />
        <IncomeSummaryCard locale={locale} currency={document.primaryCurrency} grossAnnualIncome={cryptoIncome(document, draft)} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes })),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("crypto", isNew) as MessageKey)}
      titleIcon={<Bitcoin size={24} />}
      labelledBy="crypto-dialog-title"
      sections={sections}
      date={date}
      isNew={isNew}
      onDelete={onDelete}
      onCancel={onCancel}
      onSave={save}
      warningDialog={warningDialog}
      message={{ title: t(locale, "crypto.title"), text: message, onClose: () => setMessage(null) }}
    />
  );
}
