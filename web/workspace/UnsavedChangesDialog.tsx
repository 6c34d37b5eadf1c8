// Asks whether to save the changed document before it is replaced or closed:
// Cancel, No, Yes (the primary action), with the automatic-save box where
// the profile lets the user choose it. Enter from a field or the dialog
// itself answers Yes; Enter on a focused button keeps that button's own
// action; Escape and the close button answer Cancel.

import { useId, useState } from "react";
import type { Locale } from "../i18n/locales";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, CrossMark } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";

export interface UnsavedChangesDialogProps {
  readonly locale: Locale;
  readonly canSave: boolean;
  readonly canConfigureAutomaticDocumentSave: boolean;
  readonly initialAutoSave: boolean;
  readonly onSave: (autoSave: boolean) => void;
  readonly onDiscard: (autoSave: boolean) => void;
  readonly onCancel: () => void;
}

export function UnsavedChangesDialog({
  locale,
  canSave,
  canConfigureAutomaticDocumentSave,
  initialAutoSave,
  onSave,
  onDiscard,
  onCancel,
}: UnsavedChangesDialogProps) {
  const [autoSave, setAutoSave] = useState(initialAutoSave);
  const [answered, setAnswered] = useState(false);
  const hintId = useId();
  const answerOnce = (answer: () => void) => {
    if (answered) return;
    setAnswered(true);
    answer();
  };
  const save = () => answerOnce(() => onSave(autoSave));
  const discard = () => answerOnce(() => onDiscard(autoSave));
  useDialogKeyboardShortcuts({ onCancel, onConfirm: canSave ? save : undefined, allowEnterFromAnyTarget: true, confirmDisabled: answered });
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="unsaved-changes-dialog-title"
        title={uiText(locale, "file.unsavedDialogTitle")}
        className="compact-dialog unsaved-changes-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" onClick={discard} disabled={answered}>
              {uiText(locale, "file.discardChanges")}
            </button>
            {canSave ? (
              <button type="button" className="primary-action" onClick={save} disabled={answered} aria-busy={answered || undefined}>
                <CheckMark size={18} />
                {uiText(locale, "file.saveChanges")}
              </button>
            ) : null}
          </>
        }
      >
        <p>{uiText(locale, "file.unsavedDialogMessage")}</p>
        {canSave && canConfigureAutomaticDocumentSave ? (
          <label className="checkbox-field unsaved-changes-autosave">
            <input
              type="checkbox"
              checked={autoSave}
              aria-describedby={hintId}
              onChange={(event) => setAutoSave(event.target.checked)}
            />
            <span>
              {uiText(locale, "file.autoSave")}
              <small id={hintId} className="field-hint">
                {uiText(locale, "file.autoSaveHint")}
              </small>
            </span>
          </label>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}
