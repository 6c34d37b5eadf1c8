// One message and one Close button; Escape and Enter close it.

import type { Locale } from "../i18n/locales";
import { DialogFrame } from "./DialogFrame";
import { DialogPortal, type DialogLayer } from "./DialogPortal";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { CheckMark } from "./icons";
import { uiText } from "./texts";

export interface MessageDialogProps {
  readonly locale: Locale;
  readonly title: string;
  readonly message: string;
  readonly layer?: DialogLayer;
  readonly onClose: () => void;
}

export function MessageDialog({ locale, title, message, layer = "top", onClose }: MessageDialogProps) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer={layer}>
      <DialogFrame
        locale={locale}
        titleId="message-dialog-title"
        title={title}
        className="compact-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {uiText(locale, "common.close")}
          </button>
        }
      >
        <p>{message}</p>
      </DialogFrame>
    </DialogPortal>
  );
}
