// The smart import's set-up prompt: what to do before a local model can read
// a statement, with the way to the local-AI settings (focused).

import { useEffect, useRef } from "react";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { Settings } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import type { DialogProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { updateCentreTexts } from "./updateCentreTexts";

export interface ImportSetupDialogProps {
  readonly locale: Locale;
  readonly onClose: () => void;
  readonly onOpenSettings: () => void;
}

export function ImportSetupDialog({ locale, onClose, onOpenSettings }: ImportSetupDialogProps) {
  const texts = updateCentreTexts[locale];
  const openSettings = useRef<HTMLButtonElement>(null);
  useDialogKeyboardShortcuts({ onCancel: onClose });
  useEffect(() => openSettings.current?.focus(), []);
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="import-setup-dialog-title"
        title={texts.methods.local_ai}
        className="compact-dialog"
        onClose={onClose}
        footer={
          <>
            <button type="button" onClick={onClose}>
              {uiText(locale, "common.close")}
            </button>
            <button ref={openSettings} type="button" className="primary-action" onClick={onOpenSettings}>
              <Settings size={18} />
              {texts.openSettings}
            </button>
          </>
        }
      >
        <p>{texts.setupMessage}</p>
      </DialogFrame>
    </DialogPortal>
  );
}

/** The "import-setup" slot: the prompt, whose settings action opens the application settings on the local-AI tab. */
export function ImportSetupSlot({ locale, close }: DialogProps) {
  const workspace = useWorkspace();
  return (
    <ImportSetupDialog
      locale={locale}
      onClose={close}
      onOpenSettings={() => {
        close();
        workspace.openDialog("application-settings", { initialTab: "local-ai" });
      }}
    />
  );
}
