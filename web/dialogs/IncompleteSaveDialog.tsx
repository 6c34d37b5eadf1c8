// Lists what is missing from a dialog and lets the user save anyway. Shown on
// the nested layer, over the dialog that asked.

import type { Locale } from "../i18n/locales";
import { DialogFrame } from "./DialogFrame";
import { DialogPortal } from "./DialogPortal";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { CheckMark, CrossMark } from "./icons";
import { uiText } from "./texts";

export interface IncompleteSaveDialogProps {
  readonly locale: Locale;
  readonly title: string;
  readonly warnings: readonly string[];
  readonly confirmMessage: string;
  readonly confirmLabel: string;
  readonly onCancel: () => void;
  readonly onConfirm: () => void;
}

export function IncompleteSaveDialog({
  locale,
  title,
  warnings,
  confirmMessage,
  confirmLabel,
  onCancel,
  onConfirm,
}: IncompleteSaveDialogProps) {
  useDialogKeyboardShortcuts({ onCancel, onConfirm, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="nested">
      <DialogFrame
        locale={locale}
        titleId="incomplete-save-dialog-title"
        title={title}
        className="compact-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={onConfirm}>
              <CheckMark size={18} />
              {confirmLabel}
            </button>
          </>
        }
      >
        <ul>
          {warnings.map((warning, index) => (
            <li key={index}>{warning}</li>
          ))}
        </ul>
        <p>{confirmMessage}</p>
      </DialogFrame>
    </DialogPortal>
  );
}
