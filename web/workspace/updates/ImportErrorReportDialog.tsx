// The error report of a failed intelligent import, over the import dialog:
// the message, the code, what the report holds, and "Create report", which
// saves the report where the user chooses (nothing is ever sent).

import { useEffect, useRef, useState } from "react";
import { getApplicationVersion } from "../../app/update";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { buildImportErrorReport, importReportFileName, type ImportDiagnostics } from "../../imports/importDiagnostics";
import { saveLocalAiDiagnosticReport } from "../../local-ai/client";
import { importDialogText } from "./importDialogTexts";

export interface ImportErrorReportDialogProps {
  readonly locale: Locale;
  readonly message: string;
  readonly code: string;
  readonly diagnostics: ImportDiagnostics;
  readonly onClose: () => void;
}

type SaveState = "idle" | "saving" | "saved" | "error";

export function ImportErrorReportDialog({ locale, message, code, diagnostics, onClose }: ImportErrorReportDialogProps) {
  const [state, setState] = useState<SaveState>("idle");
  const closeButton = useRef<HTMLButtonElement>(null);
  const mounted = useRef(true);
  useEffect(() => {
    closeButton.current?.focus();
    return () => {
      mounted.current = false;
    };
  }, []);
  const saving = state === "saving";
  useDialogKeyboardShortcuts({ onCancel: onClose, cancelDisabled: saving });
  const detailed = diagnostics.snapshot().detailedCaptureEnabled;

  const create = async () => {
    setState("saving");
    try {
      const version = await getApplicationVersion().catch(() => "");
      const report = buildImportErrorReport(diagnostics, message, code, version);
      const saved = await saveLocalAiDiagnosticReport(report, importReportFileName(report.createdAt), importDialogText(locale, "reportFileTitle"));
      if (mounted.current) setState(saved === false ? "idle" : "saved");
    } catch {
      if (mounted.current) setState("error");
    }
  };

  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="import-error-report-title"
        title={importDialogText(locale, "reportTitle")}
        className="compact-dialog import-error-report"
        onClose={onClose}
        closeDisabled={saving}
        footer={
          <>
            <button ref={closeButton} type="button" disabled={saving} onClick={onClose}>
              {uiText(locale, "common.close")}
            </button>
            <button type="button" className="primary-action" disabled={saving} onClick={() => void create()}>
              {importDialogText(locale, "createReport")}
            </button>
          </>
        }
      >
        <p role="alert">{message}</p>
        <p>
          <span className="visually-hidden">{importDialogText(locale, "errorCode")}: </span>
          <code data-error-code>{code}</code>
        </p>
        <p>{importDialogText(locale, "reportWarning")}</p>
        {!detailed ? <p>{importDialogText(locale, "reportNotDetailed")}</p> : null}
        {state === "saved" ? <p role="status">{importDialogText(locale, "reportSaved")}</p> : null}
        {state === "error" ? <p role="alert">{importDialogText(locale, "reportFailed")}</p> : null}
      </DialogFrame>
    </DialogPortal>
  );
}
