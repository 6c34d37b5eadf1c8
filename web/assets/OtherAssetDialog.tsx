// Creates and edits one other asset (collectibles, vehicles, private equity...).

import type { OtherAsset, OtherAssetIncomeMode, VoreviDocument } from "../document/types";
import { otherAssetIncome } from "../document/valuation";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey, entityOptions } from "../dialogs/entityOptionLists";
import { Gem } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, SelectField, TextField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { IncomeFrequencySelect, IncomeSummaryCard } from "./income";
import { SquarePicture } from "./PictureBlock";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";

export interface OtherAssetDialogProps extends EntityDialogProps<OtherAsset> {
  readonly document: VoreviDocument;
}

export function OtherAssetDialog(props: OtherAssetDialogProps) {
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
  const { save, warningDialog } = useAssetSave({ family: "other_assets", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.otherAssets"
          value={draft.supportId}
          supports={accounts}
          depositaries={document.depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField label={t(locale, "otherAssets.name")} value={draft.name} onChange={(name) => patch({ name })} />
        <SelectField label={t(locale, "otherAssets.type")} value={draft.assetType} options={entityOptions("otherAssetTypes", locale)} onChange={(assetType) => patch({ assetType })} />
        <TextField wide rows={3} label={t(locale, "otherAssets.description")} value={draft.description} onChange={(description) => patch({ description })} />
        <SquarePicture locale={locale} family="otherAssets" value={draft.imageDataUrl} onChange={(imageDataUrl) => patch({ imageDataUrl })} />
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <CurrencyCombobox label={t(locale, "otherAssets.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "otherAssets.quantity")} precision={4} value={draft.quantity} onChange={(quantity) => patch({ quantity })} />
        <NumberField label={t(locale, "otherAssets.purchasePrice")} precision={2} value={draft.purchasePrice} onChange={(purchasePrice) => patch({ purchasePrice })} />
        <NumberField label={t(locale, "otherAssets.currentValue")} precision={2} value={draft.currentValue} onChange={(currentValue) => patch({ currentValue })} />
      </>,
    ),
    section(
      "income",
      locale,
      <>
        <SelectField<OtherAssetIncomeMode>
          label={t(locale, "income.mode")}
          value={draft.incomeMode}
          options={[
            { value: "yield", label: t(locale, "income.yield") },
            { value: "rent", label: t(locale, "income.rent") },
          ]}
          onChange={(incomeMode) => patch({ incomeMode })}
        />
        {draft.incomeMode === "rent" ? (
          <NumberField label={t(locale, "income.rent")} precision={2} value={draft.rentalIncome} onChange={(rentalIncome) => patch({ rentalIncome })} />
        ) : (
          <NumberField label={t(locale, "income.yield")} precision={3} value={draft.yieldRate} onChange={(yieldRate) => patch({ yieldRate })} />
        )}
        <IncomeFrequencySelect locale={locale} value={draft.incomeFrequency} onChange={(incomeFrequency) => patch({ incomeFrequency })} />
        <IncomeSummaryCard locale={locale} currency={document.primaryCurrency} grossAnnualIncome={otherAssetIncome(document, draft)} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes })),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("otherAssets", isNew) as MessageKey)}
      titleIcon={<Gem size={24} />}
      labelledBy="other-asset-dialog-title"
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
