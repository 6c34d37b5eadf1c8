// Creates and edits one precious-metal holding, with the catalogue lookup on
// its name.

import type { Depositary, PreciousMetalAsset } from "../document/types";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { assetDialogTitleKey, entityOptions } from "../dialogs/entityOptionLists";
import { Coins } from "../dialogs/icons";
import { NumberField } from "../dialogs/NumberField";
import type { Metal, MetalFormat, WeightUnit } from "../document/types";
import type { MessageKey } from "../i18n/messages";
import { DraftSupportSelect, SelectField, TextField, WholeNumberField, section, useAssetDraft, type EntityDialogProps } from "./dialogCore";
import { FamilyDialogFrame, detailsSection } from "./familyDialogFrame";
import { PreciousMetalLookupPanel } from "./LookupPanels";
import { SquarePicture } from "./PictureBlock";
import { resizeImageUrl } from "./pictures";
import { useEntityServices, type PreciousMetalEntry } from "./services";
import { t } from "./texts";
import { useAssetSave } from "./useAssetSave";
import { useSuggestionLookup, useThumbnails } from "./useSuggestionLookup";

export interface PreciousMetalDialogProps extends EntityDialogProps<PreciousMetalAsset> {
  readonly depositaries: readonly Depositary[];
  readonly primaryCurrency: string;
}

const knownMetals: ReadonlySet<string> = new Set(["gold", "silver", "platinum", "palladium", "rhodium", "osmium"]);
const knownFormats: ReadonlySet<string> = new Set(["bar", "small_bar", "coin", "ingot", "jewel", "other"]);

export function PreciousMetalDialog(props: PreciousMetalDialogProps) {
  const { asset, isNew, locale, accounts, depositaries, primaryCurrency, selectedSupportId, onCreateSupport, onQuickCreateSupport, onCancel, onDelete, onSave } = props;
  const { market } = useEntityServices();
  const { draft, setDraft, patch, currencySync, date } = useAssetDraft(asset, {
    isNew,
    accounts,
    primaryCurrency,
    selectedSupportId,
    locale,
    dateField: "purchaseDate",
    dateKind: "purchaseDate",
  });
  const query = draft.name.trim();
  const lookup = useSuggestionLookup<PreciousMetalEntry>({
    query,
    minLength: 2,
    delayMs: 450,
    restartKey: locale,
    search: (text) => market.searchPreciousMetals(text, locale),
  });
  const images = useThumbnails(
    lookup.suggestions,
    (entry) => entry.name,
    async (entry) => {
      const image = await market.fetchPreciousMetalImage(entry, locale);
      return image === undefined ? undefined : resizeImageUrl(image, 64, 64);
    },
    Number.POSITIVE_INFINITY,
  );

  const pick = async (suggestion: PreciousMetalEntry) => {
    let entry = suggestion;
    try {
      entry = (await market.getPreciousMetal(suggestion, locale)) ?? suggestion;
    } catch {
      entry = suggestion;
    }
    setDraft((current) => ({
      ...current,
      name: market.preciousMetalName(entry, locale),
      metal: (knownMetals.has(entry.metal) ? entry.metal : "gold") as Metal,
      format: (knownFormats.has(entry.format) ? entry.format : "other") as MetalFormat,
      weight: entry.weight,
      weightUnit: "g",
      purity: entry.purity,
    }));
    lookup.stop();
    try {
      const image = await market.fetchPreciousMetalImage(entry, locale);
      if (image !== undefined) {
        const imageDataUrl = await resizeImageUrl(image, 500, 500);
        setDraft((current) => ({ ...current, imageDataUrl }));
      }
    } catch {
      // The picture is optional.
    }
  };

  const { save, warningDialog } = useAssetSave({ family: "precious_metals", locale, draft, validateDate: date.validateDate, onSave });
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: lookup.suggestions.length > 0 });

  const sections = [
    section(
      "general",
      locale,
      <>
        <DraftSupportSelect
          locale={locale}
          hintKey="accounts.supportHint.preciousMetals"
          value={draft.supportId}
          supports={accounts}
          depositaries={depositaries}
          currency={draft.currency}
          onChange={currencySync.changeSupport}
          onCreate={onCreateSupport}
          onQuickCreate={onQuickCreateSupport}
        />
        <TextField
          wide
          label={t(locale, "preciousMetals.name")}
          value={draft.name}
          onChange={(name) => {
            lookup.onTyped();
            patch({ name });
          }}
        />
        {lookup.active && query.length >= 2 ? (
          <PreciousMetalLookupPanel
            locale={locale}
            status={lookup.status}
            suggestions={lookup.suggestions}
            suggestionImages={images}
            nameOf={(entry) => market.preciousMetalName(entry, locale)}
            onSelect={(entry) => void pick(entry)}
          />
        ) : null}
        <TextField wide rows={3} label={t(locale, "preciousMetals.description")} value={draft.description} onChange={(description) => patch({ description })} />
        <SelectField label={t(locale, "preciousMetals.metal")} value={draft.metal} options={entityOptions("metals", locale)} onChange={(metal) => patch({ metal })} />
        <SelectField label={t(locale, "preciousMetals.format")} value={draft.format} options={entityOptions("metalFormats", locale)} onChange={(format) => patch({ format })} />
        <SquarePicture locale={locale} family="preciousMetals" value={draft.imageDataUrl} onChange={(imageDataUrl) => patch({ imageDataUrl })} />
      </>,
    ),
    section(
      "valuation",
      locale,
      <>
        <NumberField label={t(locale, "preciousMetals.weight")} value={draft.weight} onChange={(weight) => patch({ weight })} />
        <SelectField<WeightUnit> label={t(locale, "preciousMetals.weightUnit")} value={draft.weightUnit} options={entityOptions("weightUnits", locale)} onChange={(weightUnit) => patch({ weightUnit })} />
        <NumberField label={t(locale, "preciousMetals.purity")} value={draft.purity} max={1000} onChange={(purity) => patch({ purity: Math.min(1000, purity) })} />
        <WholeNumberField label={t(locale, "preciousMetals.quantity")} value={draft.quantity} onChange={(quantity) => patch({ quantity })} />
        <CurrencyCombobox label={t(locale, "preciousMetals.currency")} locale={locale} value={draft.currency} onChange={currencySync.changeCurrency} />
        <NumberField label={t(locale, "preciousMetals.purchasePricePerUnit")} value={draft.purchasePricePerUnit} onChange={(purchasePricePerUnit) => patch({ purchasePricePerUnit })} />
      </>,
    ),
    detailsSection(locale, date, draft.notes, (notes) => patch({ notes })),
  ];

  return (
    <FamilyDialogFrame
      locale={locale}
      title={t(locale, assetDialogTitleKey("preciousMetals", isNew) as MessageKey)}
      titleIcon={<Coins size={24} />}
      labelledBy="precious-metal-dialog-title"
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
