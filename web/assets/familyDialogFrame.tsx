// The parts every family asset dialog builds the same way: the "details"
// section (business date, then notes) and the frame around the sections with
// the save warning and the family's message box.

import type { ReactNode } from "react";
import type { BusinessDateField } from "../dialogs/useBusinessDateField";
import type { Locale } from "../i18n/locales";
import { TextField, section } from "./dialogCore";
import { FamilyMessage } from "./listedDialogParts";
import { SectionedAssetDialog, type DialogSection } from "./SectionedAssetDialog";
import { t } from "./texts";

/** The "details" section: the business date, any family fields, then the notes. */
export function detailsSection(
  locale: Locale,
  date: BusinessDateField,
  notes: string,
  onNotesChange: (notes: string) => void,
  options: { readonly extra?: ReactNode; readonly notesRows?: number } = {},
): DialogSection {
  return section(
    "details",
    locale,
    <>
      {date.field}
      {options.extra}
      <TextField wide rows={options.notesRows ?? 4} label={t(locale, "assets.notes")} value={notes} onChange={onNotesChange} />
    </>,
  );
}

export interface FamilyDialogFrameProps {
  readonly locale: Locale;
  readonly title: string;
  readonly titleIcon: ReactNode;
  readonly labelledBy: string;
  readonly sections: readonly DialogSection[];
  /** The business date, which opens its section when a save is refused on it. */
  readonly date: BusinessDateField;
  readonly isNew: boolean;
  readonly onDelete: () => void;
  readonly onCancel: () => void;
  readonly onSave: () => void;
  readonly warningDialog?: ReactNode;
  /** The family's message box (lookup and refresh failures), when it has one. */
  readonly message?: { readonly title: string; readonly text: string | null; readonly onClose: () => void };
}

export function FamilyDialogFrame({ locale, title, titleIcon, labelledBy, sections, date, isNew, onDelete, onCancel, onSave, warningDialog, message }: FamilyDialogFrameProps) {
  return (
    <>
      <SectionedAssetDialog
        title={title}
        titleIcon={titleIcon}
        closeLabel={t(locale, "common.close")}
        cancelLabel={t(locale, "common.cancel")}
        saveLabel={t(locale, "common.save")}
        deleteLabel={t(locale, "common.delete")}
        sections={sections}
        labelledBy={labelledBy}
        activeSectionId={date.activeSectionId}
        onActiveSectionChange={date.onActiveSectionChange}
        onDelete={isNew ? undefined : onDelete}
        onCancel={onCancel}
        onSave={onSave}
      />
      {warningDialog}
      {message ? <FamilyMessage locale={locale} title={message.title} message={message.text} onClose={message.onClose} /> : null}
    </>
  );
}
