// The status shown after a smart import was applied: "Import applied" with
// Undo (one step back: the whole import), dismissed after a while.

import { useEffect } from "react";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { importDialogText } from "./importDialogTexts";

export interface ImportAppliedStatusProps {
  readonly locale: Locale;
  readonly onUndo: () => void;
  readonly onDismiss: () => void;
}

const shownMilliseconds = 15_000;

export function ImportAppliedStatus({ locale, onUndo, onDismiss }: ImportAppliedStatusProps) {
  useEffect(() => {
    const timer = window.setTimeout(onDismiss, shownMilliseconds);
    return () => window.clearTimeout(timer);
  }, [onDismiss]);
  return (
    <div className="import-applied-status" role="status" data-import-applied>
      <span>{importDialogText(locale, "applied")}</span>
      <button
        type="button"
        onClick={() => {
          onDismiss();
          onUndo();
        }}
      >
        {importDialogText(locale, "undo")}
      </button>
      <button type="button" aria-label={uiText(locale, "common.close")} onClick={onDismiss}>
        ×
      </button>
    </div>
  );
}
