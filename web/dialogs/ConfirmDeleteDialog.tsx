// Asks to confirm a deletion. Escape cancels; Enter deletes, unless focus is
// on a button (Enter then presses that button).

import type { Locale } from "../i18n/locales";
import { DialogFrame } from "./DialogFrame";
import { DialogPortal } from "./DialogPortal";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { CrossMark, Trash2 } from "./icons";
import { uiText } from "./texts";

export interface ConfirmDeleteDialogProps {
  readonly locale: Locale;
  readonly message: string;
  readonly onCancel: () => void;
  readonly onConfirm: () => void;
}

export function ConfirmDeleteDialog({ locale, message, onCancel, onConfirm }: ConfirmDeleteDialogProps) {
  useDialogKeyboardShortcuts({ onCancel, onConfirm, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="confirm-delete-dialog-title"
        title={uiText(locale, "common.confirmDeleteTitle")}
        className="compact-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="goal-delete-action" onClick={onConfirm}>
              <Trash2 size={18} />
              {uiText(locale, "common.delete")}
            </button>
          </>
        }
      >
        <p>{message}</p>
      </DialogFrame>
    </DialogPortal>
  );
}
