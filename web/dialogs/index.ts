// The dialog framework, form controls and artwork icons shared by every
// dialog of the user interface.

export { AppIcon, createArtworkIcon, iconStrokeWidth, type AppIconProps, type ArtworkIcon, type ArtworkIconProps } from "./AppIcon";
export * from "./icons";
export { artworks, artworkNames, lucideNameMap, markArtworks, type ArtworkName } from "./icons/artworks";
export { paintRoles, type Artwork, type ArtworkShape, type IconTone, type IconVariant, type PaintRole } from "./icons/artwork";
export { DialogPortal, dialogBackdropClassName, dialogLayerZIndex, type DialogLayer, type DialogPortalProps } from "./DialogPortal";
export { DialogFrame, type DialogFrameProps } from "./DialogFrame";
export { isEnterConfirmTarget, useDialogKeyboardShortcuts, type DialogKeyboardOptions } from "./dialogKeyboard";
export { nextTrappedFocus, useDialogFocusTrap } from "./focusTrap";
export { MessageDialog, type MessageDialogProps } from "./MessageDialog";
export { ConfirmDeleteDialog, type ConfirmDeleteDialogProps } from "./ConfirmDeleteDialog";
export { IncompleteSaveDialog, type IncompleteSaveDialogProps } from "./IncompleteSaveDialog";
export { parseDecimalInput, readDecimalInput, clampFieldValue, formatDecimalValue } from "../i18n/decimalText";
export { DecimalInput, type DecimalInputProps } from "./DecimalInput";
export { NumberField, type NumberFieldProps } from "./NumberField";
export { useBusinessDateField, businessDateSectionId, type BusinessDateField, type BusinessDateKind } from "./useBusinessDateField";
export { SearchableEntitySelect, type PickerOption, type SearchableEntitySelectProps } from "./SearchableEntitySelect";
export { CurrencyCombobox, type CurrencyComboboxProps } from "./CurrencyCombobox";
export { currencyOption, currencyPickerOptions, fallbackCurrencyCodes, supportedCurrencyCodes, type CurrencyOption } from "./currencyOptions";
export { CountryCombobox, type CountryComboboxProps } from "./CountryCombobox";
export { SupportSelect, type SupportSelectProps } from "./SupportSelect";
export { supportOptions, quickCreateSupportLabel } from "./supportOptions";
export { isCurrencyCode, supportCurrencyFor, useSupportCurrencySync, type SupportCurrencySync } from "./supportCurrency";
export { AssetOptionPresentation, type AssetOptionPresentationProps } from "./AssetOptionPresentation";
export { InputModalityHint, type InputModalityHintProps } from "./InputModalityHint";
export { assetDialogTitleKey, entityOptions, entityOptionValues, liabilityDialogTitleKey, type EntityOption, type EntityOptionListName } from "./entityOptionLists";
export {
  nextOptionIndex,
  normalizeSearchText,
  pickerPopupPlacement,
  pickerPopupZIndex,
  scrollPickerList,
} from "./pickerModel";
export { isRenderableImageDataUrl } from "./pictures";
