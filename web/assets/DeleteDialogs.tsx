// The confirmations of deleting an asset or loan (optionally with its
// history) and of deleting a support or depositary with what it holds.

import { useId, useState } from "react";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark, Trash2 } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { containerDeleteTexts, journalPurgeTexts } from "./localTexts";
import { t } from "./texts";

export interface JournalPurgeWarningProps {
  readonly locale: Locale;
  readonly owners?: readonly string[];
}

export function JournalPurgeWarning({ locale, owners = [] }: JournalPurgeWarningProps) {
  const texts = journalPurgeTexts[locale];
  return (
    <div className="journal-purge-warning" role="note">
      <p>{texts.purge}</p>
      {owners.length > 0 ? <p>{`${texts.owners} ${owners.join(", ")}`}</p> : null}
    </div>
  );
}

function Checkbox({ label, checked, disabled = false, onChange }: { label: string; checked: boolean; disabled?: boolean; onChange: (checked: boolean) => void }) {
  const id = useId();
  return (
    <div className="checkbox-field">
      <input id={id} type="checkbox" checked={checked} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
      <label htmlFor={id}>{label}</label>
    </div>
  );
}

function DeleteFooter({ locale, disabled = false, onCancel, onConfirm }: { locale: Locale; disabled?: boolean; onCancel: () => void; onConfirm: () => void }) {
  return (
    <>
      <button type="button" onClick={onCancel}>
        <CrossMark size={18} />
        {t(locale, "common.cancel")}
      </button>
      <button type="button" className="goal-delete-action" disabled={disabled} onClick={onConfirm}>
        <Trash2 size={18} />
        {t(locale, "common.delete")}
      </button>
    </>
  );
}

export interface AssetDeleteDialogProps {
  readonly locale: Locale;
  readonly affectedOwners: readonly string[];
  readonly message: string;
  readonly historyLabel: string;
  readonly onCancel: () => void;
  readonly onConfirm: (removeHistory: boolean) => void;
}

export function AssetDeleteDialog({ locale, affectedOwners, message, historyLabel, onCancel, onConfirm }: AssetDeleteDialogProps) {
  const [removeHistory, setRemoveHistory] = useState(false);
  const confirm = () => onConfirm(removeHistory);
  useDialogKeyboardShortcuts({ onCancel, onConfirm: confirm, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="delete-dialog-title"
        title={t(locale, "common.confirmDeleteTitle")}
        className="compact-dialog entity-sheet-dialog"
        onClose={onCancel}
        footer={<DeleteFooter locale={locale} onCancel={onCancel} onConfirm={confirm} />}
      >
        <div className="form-grid">
          <p className="wide">{message}</p>
          <div className="wide">
            <Checkbox label={historyLabel} checked={removeHistory} onChange={setRemoveHistory} />
          </div>
          {removeHistory ? (
            <div className="wide">
              <JournalPurgeWarning locale={locale} owners={affectedOwners} />
            </div>
          ) : null}
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}

export interface ContainerDeleteChoice {
  readonly removeSupports: boolean;
  readonly removeItems: boolean;
  readonly removeHistory: boolean;
}

export interface ContainerDeleteDialogProps {
  readonly locale: Locale;
  readonly affectedOwners: readonly string[];
  readonly hasSupports: boolean;
  readonly hasItems: boolean;
  readonly onCancel: () => void;
  readonly onConfirm: (choice: ContainerDeleteChoice) => void;
}

/** Delete stays disabled while something the container holds would stay behind. */
export function containerDeleteDisabled(hasSupports: boolean, hasItems: boolean, choice: ContainerDeleteChoice): boolean {
  return (hasSupports && !choice.removeSupports) || (hasItems && !choice.removeItems);
}

export function ContainerDeleteDialog({ locale, affectedOwners, hasSupports, hasItems, onCancel, onConfirm }: ContainerDeleteDialogProps) {
  const texts = containerDeleteTexts[locale];
  const [choice, setChoice] = useState<ContainerDeleteChoice>({ removeSupports: false, removeItems: false, removeHistory: false });
  const itemsDisabled = hasSupports && !choice.removeSupports;
  const disabled = containerDeleteDisabled(hasSupports, hasItems, choice);
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="container-delete-title"
        title={t(locale, "common.confirmDeleteTitle")}
        className="compact-dialog entity-sheet-dialog"
        onClose={onCancel}
        footer={<DeleteFooter locale={locale} disabled={disabled} onCancel={onCancel} onConfirm={() => onConfirm(choice)} />}
      >
        <div className="form-grid">
          <p className="wide">{t(locale, "common.confirmDelete")}</p>
          {hasSupports ? (
            <div className="wide">
              <Checkbox
                label={texts.supports}
                checked={choice.removeSupports}
                onChange={(checked) => setChoice(checked ? { ...choice, removeSupports: true } : { removeSupports: false, removeItems: false, removeHistory: false })}
              />
            </div>
          ) : null}
          {hasItems ? (
            <>
              <div className="wide">
                <Checkbox
                  label={texts.items}
                  checked={choice.removeItems}
                  disabled={itemsDisabled}
                  onChange={(checked) => setChoice(checked ? { ...choice, removeItems: true } : { ...choice, removeItems: false, removeHistory: false })}
                />
              </div>
              <div className="wide">
                <Checkbox label={texts.history} checked={choice.removeHistory} disabled={!choice.removeItems} onChange={(checked) => setChoice({ ...choice, removeHistory: checked })} />
              </div>
            </>
          ) : null}
          {choice.removeHistory ? (
            <div className="wide">
              <JournalPurgeWarning locale={locale} owners={affectedOwners} />
            </div>
          ) : null}
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}
