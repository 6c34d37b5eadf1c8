// The depositary ("holding structure") and owner dialogs.

import { useCallback, useState } from "react";
import { boundedText, keptText } from "../shared/text";
import type { Depositary, Owner } from "../document/types";
import { CountryCombobox } from "../dialogs/CountryCombobox";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { Building2, FileText, Info, Landmark, MapPin, UserRound } from "../dialogs/icons";
import { useBusinessDateField } from "../dialogs/useBusinessDateField";
import type { Locale } from "../i18n/locales";
import type { AddressSuggestion } from "./addressSearch";
import { AddressLookupPanel } from "./AddressLookupPanel";
import { SelectField, TextField } from "./dialogCore";
import { PictureBlock } from "./PictureBlock";
import { SectionedAssetDialog } from "./SectionedAssetDialog";
import { t } from "./texts";
import { useAddressLookup } from "./useAddressLookup";

function useAddressField<R extends { readonly address: string; readonly countryCode: string }>(
  draft: R,
  patch: (changes: Partial<R>) => void,
  locale: Locale,
  delayMs: number,
  chooseExactMatch: boolean,
) {
  const onChosen = useCallback(
    (suggestion: AddressSuggestion, byUser: boolean) =>
      patch({
        ...(byUser ? { address: suggestion.displayName } : {}),
        ...(suggestion.countryCode !== "" ? { countryCode: suggestion.countryCode } : {}),
      } as Partial<R>),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  const lookup = useAddressLookup({ address: draft.address, locale, delayMs, chooseExactMatch, onChosen });
  const fields = (addressLabel: string, countryLabel: string) => (
    <>
      <TextField
        wide
        label={addressLabel}
        value={draft.address}
        onChange={(address) => {
          lookup.onAddressEdited();
          patch({ address } as Partial<R>);
        }}
      />
      <AddressLookupPanel locale={locale} status={lookup.status} suggestions={lookup.suggestions} selectedAddress={lookup.selected} onSelect={lookup.choose} />
      <CountryCombobox label={countryLabel} locale={locale} value={draft.countryCode} noneLabel={t(locale, "portfolio.unknownLocation")} onChange={(countryCode) => patch({ countryCode } as Partial<R>)} />
    </>
  );
  return { fields, suggestionsOpen: lookup.suggestions.length > 0 };
}

export interface DepositaryDialogProps {
  readonly institution: Depositary;
  readonly isNew: boolean;
  readonly locale: Locale;
  readonly onCancel: () => void;
  readonly onDelete: () => void;
  readonly onSave: (depositary: Depositary) => void;
}

export function DepositaryDialog({ institution, isNew, locale, onCancel, onDelete, onSave }: DepositaryDialogProps) {
  const [draft, setDraft] = useState<Depositary>(institution);
  const patch = (changes: Partial<Depositary>) => setDraft((current) => ({ ...current, ...changes }));
  const date = useBusinessDateField({ value: draft.relationshipStartDate, kind: "relationshipStartDate", locale, onChange: (relationshipStartDate) => patch({ relationshipStartDate }) });
  const address = useAddressField(draft, patch, locale, 500, false);
  const save = () => {
    if (date.validateDate()) onSave(draft);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: address.suggestionsOpen });
  const sections = [
    {
      id: "general",
      label: t(locale, "dialogSection.general"),
      summary: t(locale, "institutions.generalSummary"),
      icon: <Info size={20} />,
      content: (
        <>
          <TextField label={t(locale, "institutions.name")} value={draft.name} onChange={(name) => patch({ name })} inputProps={{ autoFocus: true }} />
          <TextField wide rows={3} label={t(locale, "institutions.description")} value={draft.description} onChange={(description) => patch({ description })} />
          <PictureBlock
            label={t(locale, "institutions.image")}
            touchHint={t(locale, "fileInteraction.imageSelectSquare")}
            pointerHint={t(locale, "institutions.imageHint")}
            previewLabel={t(locale, "institutions.imagePreview")}
            browseLabel={t(locale, "institutions.imageBrowse")}
            removeLabel={t(locale, "institutions.imageRemove")}
            errorText={t(locale, "institutions.imageError")}
            value={draft.imageDataUrl}
            strict={false}
            maxWidth={500}
            maxHeight={500}
            onChange={(imageDataUrl) => patch({ imageDataUrl })}
          />
          <aside className="dialog-info wide">
            <strong>{t(locale, "institutions.tipTitle")}</strong>
            <p>{t(locale, "institutions.depositaryTipIntro")}</p>
            <p>{t(locale, "institutions.depositaryTipPurpose")}</p>
            <p>{t(locale, "institutions.depositaryTipExamples")}</p>
          </aside>
        </>
      ),
    },
    {
      id: "location",
      label: t(locale, "dialogSection.location"),
      summary: t(locale, "dialogSection.locationSummary"),
      icon: <MapPin size={20} />,
      content: address.fields(t(locale, "institutions.address"), t(locale, "institutions.country")),
    },
    {
      id: "details",
      label: t(locale, "dialogSection.details"),
      summary: t(locale, "dialogSection.detailsSummary"),
      icon: <FileText size={20} />,
      content: (
        <>
          {date.field}
          <TextField wide rows={4} label={t(locale, "institutions.notes")} value={draft.notes} onChange={(notes) => patch({ notes })} />
        </>
      ),
    },
  ];
  return (
    <SectionedAssetDialog
      title={t(locale, isNew ? "institutions.addTitle" : "institutions.editTitle")}
      titleIcon={<Landmark size={24} />}
      closeLabel={t(locale, "common.close")}
      cancelLabel={t(locale, "common.cancel")}
      saveLabel={t(locale, "common.save")}
      deleteLabel={t(locale, "common.delete")}
      sections={sections}
      labelledBy="depositary-dialog-title"
      activeSectionId={date.activeSectionId}
      onActiveSectionChange={date.onActiveSectionChange}
      onDelete={isNew ? undefined : onDelete}
      onCancel={onCancel}
      onSave={save}
      layer="top"
    />
  );
}

export interface OwnerDialogProps {
  readonly owner: Owner;
  readonly isNew: boolean;
  readonly locale: Locale;
  readonly onCancel: () => void;
  readonly onSave: (owner: Owner) => void;
  /** The current time, for the stamp; injected by tests. */
  readonly now?: () => string;
}

export function OwnerDialog({ owner, isNew, locale, onCancel, onSave, now = () => new Date().toISOString() }: OwnerDialogProps) {
  const [draft, setDraft] = useState<Owner>(() => ({ ...owner, name: boundedText(owner.name) }));
  const patch = (changes: Partial<Owner>) => setDraft((current) => ({ ...current, ...changes }));
  const address = useAddressField(draft, patch, locale, 650, true);
  const named = draft.name.trim() !== "";
  const save = () => {
    if (named) onSave({ ...draft, name: keptText(owner.name, draft.name).trim(), updatedAt: now() });
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, isSuggestionOpen: address.suggestionsOpen, confirmDisabled: !named });
  const sections = [
    {
      id: "general",
      label: t(locale, "owners.general"),
      summary: t(locale, "owners.generalSummary"),
      icon: <Info size={20} />,
      content: (
        <>
          <TextField label={t(locale, "owners.name")} value={draft.name} onChange={(name) => patch({ name })} inputProps={{ autoFocus: true }} />
          <TextField label={t(locale, "owners.description")} value={draft.description} onChange={(description) => patch({ description })} />
          <SelectField<Owner["type"]>
            label={t(locale, "owners.type")}
            value={draft.type}
            options={[
              { value: "individual", label: t(locale, "owners.individual") },
              { value: "company", label: t(locale, "owners.company") },
            ]}
            onChange={(type) => patch({ type })}
          />
          <PictureBlock
            label={t(locale, "owners.image")}
            touchHint={t(locale, "fileInteraction.imageSelectSquare")}
            pointerHint={t(locale, "institutions.imageHint")}
            previewLabel={t(locale, "owners.image")}
            browseLabel={t(locale, "realEstate.imageBrowse")}
            removeLabel={t(locale, "realEstate.imageRemove")}
            errorText={t(locale, "realEstate.imageError")}
            value={draft.imageDataUrl}
            strict={false}
            maxWidth={500}
            maxHeight={500}
            onChange={(imageDataUrl) => patch({ imageDataUrl })}
          />
        </>
      ),
    },
    {
      id: "location",
      label: t(locale, "owners.location"),
      summary: t(locale, "owners.locationSummary"),
      icon: <MapPin size={20} />,
      content: address.fields(t(locale, "owners.address"), t(locale, "owners.country")),
    },
    {
      id: "details",
      label: t(locale, "owners.details"),
      summary: t(locale, "owners.detailsSummary"),
      icon: draft.type === "company" ? <Building2 size={20} /> : <UserRound size={20} />,
      content: <TextField wide rows={4} label={t(locale, "owners.notes")} value={draft.notes} onChange={(notes) => patch({ notes })} />,
    },
  ];
  return (
    <SectionedAssetDialog
      title={t(locale, isNew ? "owners.add" : "owners.edit")}
      titleIcon={draft.type === "company" ? <Building2 size={24} /> : <UserRound size={24} />}
      closeLabel={t(locale, "common.close")}
      cancelLabel={t(locale, "common.cancel")}
      saveLabel={t(locale, "common.save")}
      deleteLabel={t(locale, "common.delete")}
      sections={sections}
      labelledBy="owner-dialog-title"
      onCancel={onCancel}
      onSave={save}
      saveDisabled={!named}
      layer="default"
    />
  );
}
