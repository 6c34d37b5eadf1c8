// The warning shown before a conversation report is saved: what the report
// holds, and a box to stop showing it.

import { useRef } from "react";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { useDialogFocusTrap } from "../dialogs/focusTrap";
import { CheckMark, CrossMark } from "../dialogs/icons";

export interface DiagnosticReportWarningDialogProps {
  readonly title: string;
  readonly warning: string;
  readonly checkboxLabel: string;
  readonly cancelLabel: string;
  readonly createLabel: string;
  readonly checked: boolean;
  readonly onCheckedChange: (checked: boolean) => void;
  readonly onCancel: () => void;
  readonly onConfirm: () => void;
}

export function DiagnosticReportWarningDialog(props: DiagnosticReportWarningDialogProps) {
  const { title, warning, checkboxLabel, cancelLabel, createLabel, checked, onCheckedChange, onCancel, onConfirm } = props;
  const section = useRef<HTMLElement>(null);
  useDialogFocusTrap(section);
  useDialogKeyboardShortcuts({ onCancel, onConfirm, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer="nested">
      <section ref={section} role="dialog" aria-modal="true" aria-labelledby="local-ai-report-warning-title" tabIndex={-1} className="asset-dialog compact-dialog">
        <header className="dialog-header">
          <h2 id="local-ai-report-warning-title">{title}</h2>
          <button type="button" className="dialog-close-button" aria-label={cancelLabel} onClick={onCancel}>
            <CrossMark size={18} />
          </button>
        </header>
        <div className="dialog-body">
          <p className="delete-dialog-content">{warning}</p>
          <label className="checkbox-field">
            <input type="checkbox" checked={checked} onChange={(event) => onCheckedChange(event.target.checked)} />
            <span>{checkboxLabel}</span>
          </label>
        </div>
        <footer className="dialog-footer">
          <button type="button" onClick={onCancel}>
            <CrossMark size={18} />
            {cancelLabel}
          </button>
          <button type="button" className="primary-action" onClick={onConfirm}>
            <CheckMark size={18} />
            {createLabel}
          </button>
        </footer>
      </section>
    </DialogPortal>
  );
}
