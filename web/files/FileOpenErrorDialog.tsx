// Explains why a file could not be opened: a sentence per container error
// code, the raw message otherwise, and a variant asking to update the
// application when the file comes from a newer version.

import type { Locale } from "../i18n/locales";
import { message } from "../i18n/messages";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, Download, RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { NestkeepContainerErrorCode } from "./containerErrors";
import { newerVersionTextsFor } from "./newerVersionTexts";

/** Container error code -> the message key of its sentence. */
export const containerErrorMessageKeys: Readonly<Record<string, string>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, string>, {
    corrupt_archive: "file.containerCorrupt",
    invalid_document: "file.containerInvalidDocument",
    invalid_history: "file.containerInvalidHistory",
    invalid_manifest: "file.containerInvalidManifest",
    invalid_picture: "file.containerInvalidPicture",
    missing_document: "file.containerMissingDocument",
    missing_history: "file.containerMissingHistory",
    missing_manifest: "file.containerMissingManifest",
    missing_picture: "file.containerMissingPicture",
    newer_version: "file.containerUnsupportedVersion",
    unsafe_path: "file.containerUnsafePath",
    unsupported_version: "file.containerUnsupportedVersion",
  } satisfies Record<NestkeepContainerErrorCode, string>),
);

/** The detail line: the code's sentence when the code is known, else the failure's own message. */
export function fileOpenErrorDetail(locale: Locale, error: string, code: string | undefined): string {
  const key = code === undefined ? undefined : containerErrorMessageKeys[code];
  const text = key === undefined ? undefined : message(locale, key);
  return text ?? error;
}

export interface FileOpenErrorDialogProps {
  readonly locale: Locale;
  readonly fileName: string;
  readonly error: string;
  /** A container error code; another code shows the failure's own message. */
  readonly code?: NestkeepContainerErrorCode | (string & {});
  readonly onUpdate: () => void;
  readonly onClose: () => void;
}

export function FileOpenErrorDialog({ locale, fileName, error, code, onUpdate, onClose }: FileOpenErrorDialogProps) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose, allowEnterFromAnyTarget: true });
  const newerVersion = code === "newer_version";
  const newer = newerVersionTextsFor(locale);
  const closeLabel = uiText(locale, "common.close");
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="file-open-error-title"
        title={newerVersion ? newer.title : uiText(locale, "file.openErrorTitle")}
        className={`compact-dialog${newerVersion ? " file-newer-version-dialog" : ""}`}
        onClose={onClose}
        footer={
          <>
            <button type="button" className={newerVersion ? undefined : "primary-action"} onClick={onClose}>
              <CheckMark size={18} />
              {closeLabel}
            </button>
            {newerVersion ? (
              <button type="button" className="primary-action" onClick={onUpdate}>
                <RefreshCw size={18} />
                {uiText(locale, "update.check")}
              </button>
            ) : null}
          </>
        }
      >
        {newerVersion ? (
          <div className="file-newer-version-content">
            <div className="file-newer-version-icon">
              <Download size={40} />
            </div>
            <div className="file-newer-version-text">
              <p>
                <strong>{fileName}</strong>
              </p>
              <p>{newer.message}</p>
              <p className="file-newer-version-unchanged">{newer.unchanged}</p>
            </div>
          </div>
        ) : (
          <div className="delete-dialog-content">
            <p>
              <strong>{fileName}</strong>
            </p>
            <p>{uiText(locale, "file.openErrorMessage")}</p>
            <p className="field-error">{fileOpenErrorDetail(locale, error, code)}</p>
          </div>
        )}
      </DialogFrame>
    </DialogPortal>
  );
}
