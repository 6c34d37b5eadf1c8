// Asks for the passwords of the four encryption actions (unlock, enable,
// change, disable), checks what was typed and shows a busy state while the
// back end works.
//
// The passwords stay in their fields: the inputs are uncontrolled, nothing of
// them is kept in component state, and they are read only when the user
// submits, to be handed to `onSubmit`.

import { useId, useRef, useState } from "react";
import type { Locale } from "../i18n/locales";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, CrossMark, KeyRound, LockKeyhole, LockOpen } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import "./fileDialogs.css";

export type FileEncryptionMode = "unlock" | "enable" | "change" | "disable";

export interface FileEncryptionSubmission {
  readonly currentPassword?: string;
  readonly newPassword?: string;
}

export interface FileEncryptionDialogProps {
  readonly locale: Locale;
  readonly mode: FileEncryptionMode;
  readonly fileName: string;
  readonly error?: string;
  readonly busy?: boolean;
  readonly onCancel: () => void;
  readonly onSubmit: (submission: FileEncryptionSubmission) => void;
}

interface ModeDefinition {
  readonly asksCurrent: boolean;
  readonly asksNew: boolean;
  readonly currentLabelKey: string;
  readonly titleKey: string;
  readonly actionKey: string;
}

export const fileEncryptionModes: Readonly<Record<FileEncryptionMode, ModeDefinition>> = Object.freeze({
  unlock: {
    asksCurrent: true,
    asksNew: false,
    currentLabelKey: "file.encryption.password",
    titleKey: "file.encryption.unlockTitle",
    actionKey: "file.encryption.unlockAction",
  },
  enable: {
    asksCurrent: false,
    asksNew: true,
    currentLabelKey: "file.encryption.currentPassword",
    titleKey: "file.encryption.enableTitle",
    actionKey: "file.encryption.enableAction",
  },
  change: {
    asksCurrent: true,
    asksNew: true,
    currentLabelKey: "file.encryption.currentPassword",
    titleKey: "file.encryption.changeTitle",
    actionKey: "file.encryption.changeAction",
  },
  disable: {
    asksCurrent: true,
    asksNew: false,
    currentLabelKey: "file.encryption.currentPassword",
    titleKey: "file.encryption.disableTitle",
    actionKey: "file.encryption.disableAction",
  },
});

export interface FileEncryptionValues {
  readonly currentPassword: string;
  readonly newPassword: string;
  readonly confirmation: string;
  readonly acknowledged: boolean;
}

export type FileEncryptionValidationKey =
  | "file.encryption.passwordRequired"
  | "file.encryption.passwordMismatch"
  | "file.encryption.acknowledgementRequired";

/**
 * The first failing check, in order: a password the mode asks for is empty;
 * the confirmation differs from the new password; the acknowledgement is not
 * ticked. No length, character or strength rule exists.
 */
export function fileEncryptionValidation(mode: FileEncryptionMode, values: FileEncryptionValues): FileEncryptionValidationKey | undefined {
  const definition = fileEncryptionModes[mode];
  if ((definition.asksCurrent && values.currentPassword === "") || (definition.asksNew && values.newPassword === "")) {
    return "file.encryption.passwordRequired";
  }
  if (definition.asksNew && values.confirmation !== values.newPassword) return "file.encryption.passwordMismatch";
  if (definition.asksNew && !values.acknowledged) return "file.encryption.acknowledgementRequired";
  return undefined;
}

function ModeIcon({ mode }: { readonly mode: FileEncryptionMode }) {
  if (mode === "disable") return <LockOpen size={22} />;
  if (mode === "unlock") return <KeyRound size={22} />;
  return <LockKeyhole size={22} />;
}

export function FileEncryptionDialog({ locale, mode, fileName, error, busy = false, onCancel, onSubmit }: FileEncryptionDialogProps) {
  const baseId = useId();
  const ids = {
    current: `file-encryption-${baseId}-current`,
    next: `file-encryption-${baseId}-new`,
    confirm: `file-encryption-${baseId}-confirm`,
    acknowledgement: `file-encryption-${baseId}-acknowledgement`,
    error: `file-encryption-${baseId}-error`,
  };
  const definition = fileEncryptionModes[mode];
  const currentRef = useRef<HTMLInputElement>(null);
  const newRef = useRef<HTMLInputElement>(null);
  const confirmRef = useRef<HTMLInputElement>(null);
  const [acknowledged, setAcknowledged] = useState(false);
  const [shownValidation, setShownValidation] = useState<FileEncryptionValidationKey | undefined>(undefined);

  const hideValidation = () => setShownValidation(undefined);

  const submit = () => {
    if (busy) return;
    const values: FileEncryptionValues = {
      currentPassword: currentRef.current?.value ?? "",
      newPassword: newRef.current?.value ?? "",
      confirmation: confirmRef.current?.value ?? "",
      acknowledged,
    };
    const failure = fileEncryptionValidation(mode, values);
    if (failure !== undefined) {
      setShownValidation(failure);
      return;
    }
    onSubmit({
      ...(definition.asksCurrent ? { currentPassword: values.currentPassword } : {}),
      ...(definition.asksNew ? { newPassword: values.newPassword } : {}),
    });
  };

  useDialogKeyboardShortcuts({ onCancel, onConfirm: submit, cancelDisabled: busy });

  const errorText = error !== undefined && error !== "" ? error : shownValidation !== undefined ? uiText(locale, shownValidation) : "";
  const describedBy = errorText !== "" ? ids.error : undefined;

  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="file-encryption-dialog-title"
        title={uiText(locale, definition.titleKey)}
        titleIcon={<ModeIcon mode={mode} />}
        className="compact-dialog file-encryption-dialog"
        onClose={onCancel}
        closeDisabled={busy}
        footer={
          <>
            <button type="button" onClick={onCancel} disabled={busy}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={submit} disabled={busy} aria-busy={busy || undefined}>
              <CheckMark size={18} />
              {busy ? uiText(locale, "file.encryption.working") : uiText(locale, definition.actionKey)}
            </button>
          </>
        }
      >
        <form className="file-encryption-form" noValidate onSubmit={(event) => event.preventDefault()}>
          {mode === "unlock" ? <p className="file-encryption-hint">{uiText(locale, "file.encryption.unlockHint", { file: fileName })}</p> : null}
          {definition.asksCurrent ? (
            <div className="field">
              <label htmlFor={ids.current}>{uiText(locale, definition.currentLabelKey)}</label>
              <input
                ref={currentRef}
                id={ids.current}
                type="password"
                autoComplete="current-password"
                autoFocus
                disabled={busy}
                aria-describedby={describedBy}
                onChange={hideValidation}
              />
            </div>
          ) : null}
          {definition.asksNew ? (
            <>
              <div className="field">
                <label htmlFor={ids.next}>{uiText(locale, "file.encryption.newPassword")}</label>
                <input
                  ref={newRef}
                  id={ids.next}
                  type="password"
                  autoComplete="new-password"
                  autoFocus={mode === "enable"}
                  disabled={busy}
                  aria-describedby={describedBy}
                  onChange={hideValidation}
                />
              </div>
              <div className="field">
                <label htmlFor={ids.confirm}>{uiText(locale, "file.encryption.confirmPassword")}</label>
                <input
                  ref={confirmRef}
                  id={ids.confirm}
                  type="password"
                  autoComplete="new-password"
                  disabled={busy}
                  aria-describedby={describedBy}
                  onChange={hideValidation}
                />
              </div>
              <div className="file-encryption-warning" role="note">
                <strong>{uiText(locale, "file.encryption.warningTitle")}</strong>
                <p>{uiText(locale, "file.encryption.warning")}</p>
                <label className="file-encryption-acknowledgement checkbox-field">
                  <input
                    id={ids.acknowledgement}
                    type="checkbox"
                    checked={acknowledged}
                    disabled={busy}
                    onChange={(event) => {
                      setAcknowledged(event.target.checked);
                      hideValidation();
                    }}
                  />
                  <span>{uiText(locale, "file.encryption.acknowledgement")}</span>
                </label>
              </div>
            </>
          ) : null}
          <p id={ids.error} className="field-error" role="alert">
            {errorText}
          </p>
          {mode === "disable" ? <p className="file-encryption-remove-hint">{uiText(locale, "file.encryption.disableHint")}</p> : null}
        </form>
      </DialogFrame>
    </DialogPortal>
  );
}
