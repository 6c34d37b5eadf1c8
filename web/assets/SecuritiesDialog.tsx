// Creates and edits one securities holding, with the instrument lookup on its
// symbol and a refresh of its current value.

import { useId, useState } from "react";
import type { SecuritiesAsset, VoreviDocument } from "../document/types";
import { securitiesIncome } from "../document/valuation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey } from "../dialogs/entityOptionLists";
import { Landmark } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { FieldWithRefresh, useMarketRefresh } from "./listedDialogParts";
import { SecurityLookupPanel } from "./LookupPanels";
import { RiskIndicator, riskLabelKey } from "../market/RiskIndicator";
import { useEntityServices, type MarketInstrument } from "./services";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";
import { useSuggestionLookup } from "./useSuggestionLookup";

export interface SecuritiesDialogProps extends EntityDialogProps<SecuritiesAsset> {
  readonly document: VoreviDocument;
}

export function SecuritiesDialog(props: SecuritiesDialogProps) {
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
  const riskLabelId = useId();
  const query = draft.symbol.trim().toUpperCase();
  const lookup = useSuggestionLookup<MarketInstrument>({
    query,
    minLength: 2,
    delayMs: 650,
    search: (text, signal) => market.searchMarketInstrumentsWithPrices(text, signal),
  });

  const pick = async (entry: MarketInstrument) => {
    currencySync.lockCurrencyFromLookup(entry.currency);
    setDraft((current) => ({
      ...current,
      symbol: entry.symbol,
      name: entry.name,
      ...(entry.price > 0 ? { currentValue: entry.price } : {}),
      ...(entry.currency ? { currency: entry.currency } : {}),
    }));
    lookup.stop();
    try {
      const { dividendYield } = await market.fetchDividendYield(entry.symbol);
      if (dividendYield > 0) {
        setDraft((current) => (current.symbol === entry.symbol ? { ...current, yieldRate: dividendYield } : current));
      }
    } catch {
      // The yield is optional.
    }
  };

  const { refreshing, run: runRefresh } = useMarketRefresh(t(locale, "securities.refreshNotFound"), setMessage, t(locale, "securities.lookupUnavailable"));
  const refresh = () =>
    runRefresh(draft.symbol.trim().toUpperCase(), async (symbol) => {
      const quote = await market.fetchMarketPrice(symbol);
      if (!(quote.value > 0)) return false;
      currencySync.lockCurrencyFromLookup(quote.currency);
      setDraft((current) => ({ ...current, currentValue: quote.value, ...(quote.currency ? { currency: quote.currency } : {}) }));
      return true;
    });

  const { save, warningDialog } = useAssetSave({ family: "securities", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: lookup.suggestions.length > 0 || refreshing });

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.securities"
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField
          label={t(locale, "securities.symbol")}
          value={draft.symbol}
          onChange={(symbol) => {
            lookup.onTyped();
            patch({ symbol: symbol.toUpperCase() });
          }}
        />
        <TextField label={t(locale, "securities.name")} value={draft.name} onChange={(name) => patch({ name })} />
        {lookup.active ? <SecurityLookupPanel locale={locale} status={lookup.status} suggestions={lookup.suggestions} onSelect={(entry) => void pick(entry)} /> : null}
        <div className="field wide">
          <span id={riskLabelId} className="field-label">
            {t(locale, "securities.riskIndicator")}
          </span>
          <div className="field-with-action" style={{ alignItems: "center" }}>
            <RiskIndicator locale={locale} value={draft.riskIndicator} interactive onChange={(riskIndicator) => patch({ riskIndicator })} />
            <span data-testid="risk-label">{t(locale, riskLabelKey(draft.riskIndicator))}</span>
          </div>
        </div>
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, "securities.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "securities.quantity")} value={draft.quantity} onChange={(quantity) => patch({ quantity })} />
        <NumberField label={t(locale, "securities.purchasePrice")} value={draft.purchasePrice} onChange={(purchasePrice) => patch({ purchasePrice })} />
        <FieldWithRefresh
          label={t(locale, "securities.refresh")}
          busy={refreshing}
          onRefresh={() => void refresh()}
          field={<NumberField label={t(locale, "securities.currentValue")} value={draft.currentValue} onChange={(currentValue) => patch({ currentValue })} />}
        />
        <NumberField label={t(locale, "securities.netDividendsReceived")} value={draft.netDividendsReceived} onChange={(netDividendsReceived) => patch({ netDividendsReceived })} />
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <NumberField label={t(locale, "income.yield")} precision={3} value={draft.yieldRate} onChange={(yieldRate) => patch({ yieldRate })} />
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => patch({ incomeFrequency })} />
        <IncomeSummaryCard locale={locale} currency={document.primaryCurrency} grossAnnualIncome={securitiesIncome(document, draft)} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes }), {
      extra: <TextField label={t(locale, "securities.importTicker")} value={draft.importTicker} onChange={(importTicker) => patch({ importTicker: importTicker.toUpperCase() })} />,
    }),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("securities", isNew) as MessageKey)}
      titleIcon={<Landmark size={24} />}
      labelledBy="securities-dialog-title"
      sections={sections}
      date={date}
      isNew={isNew}
      onDelete={onDelete}
      onCancel={onCancel}
      onSave={save}
      warningDialog={warningDialog}
      message={{ title: t(locale, "securities.title"), text: message, onClose: () => setMessage(null) }}
    />
  );
}
