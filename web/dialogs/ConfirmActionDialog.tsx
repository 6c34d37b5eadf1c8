// Asks to confirm an action named by its button. Escape cancels; Enter
// confirms, unless focus is on a button (Enter then presses that button).

import type { Locale } from "../i18n/locales";
import { DialogFrame } from "./DialogFrame";
import { DialogPortal } from "./DialogPortal";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { CheckMark, CrossMark } from "./icons";
import { uiText } from "./texts";

export interface ConfirmActionDialogProps {
  readonly locale: Locale;
  readonly title: string;
  readonly message: string;
  readonly detail?: string;
  readonly confirmLabel: string;
  readonly dangerous?: boolean;
  /** Shown like the entity dialogs: a sheet rising from the bottom edge on small screens. */
  readonly sheet?: boolean;
  readonly onCancel: () => void;
  readonly onConfirm: () => void;
}

export function ConfirmActionDialog({ locale, title, message, detail, confirmLabel, dangerous = false, sheet = false, onCancel, onConfirm }: ConfirmActionDialogProps) {
  useDialogKeyboardShortcuts({ onCancel, onConfirm, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="confirm-action-dialog-title"
        title={title}
        className={sheet ? "compact-dialog entity-sheet-dialog" : "compact-dialog"}
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className={dangerous ? "goal-delete-action" : "primary-action"} onClick={onConfirm}>
              <CheckMark size={18} />
              {confirmLabel}
            </button>
          </>
        }
      >
        {sheet ? (
          <div className="form-grid">
            <p className="wide">{message}</p>
            {detail ? <p className="wide">{detail}</p> : null}
          </div>
        ) : (
          <>
            <p>{message}</p>
            {detail ? <p>{detail}</p> : null}
          </>
        )}
      </DialogFrame>
    </DialogPortal>
  );
}
