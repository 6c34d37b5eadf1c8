// The frame every budget dialog shares: a nested dialog in the budget's style
// whose footer starts with Cancel, followed by the dialog's own actions.

import type { ReactNode } from "react";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal, type DialogLayer } from "../../dialogs/DialogPortal";
import { CheckMark, CrossMark } from "../../dialogs/icons";
import type { Locale } from "../../i18n/locales";

export interface BudgetDialogProps {
  readonly locale: Locale;
  /** Over the budget page by default; the add menu and the account deletion sit higher. */
  readonly layer?: DialogLayer;
  readonly titleId: string;
  readonly title: string;
  /** The narrow form (a single choice or a confirmation). */
  readonly compact?: boolean;
  readonly describedBy?: string;
  readonly cancelLabel: string;
  readonly onCancel: () => void;
  /** The footer's buttons after Cancel. */
  readonly actions?: ReactNode;
  readonly children: ReactNode;
}

export function BudgetDialog({ locale, layer = "nested", titleId, title, compact = false, describedBy, cancelLabel, onCancel, actions, children }: BudgetDialogProps) {
  return (
    <DialogPortal layer={layer}>
      <DialogFrame
        locale={locale}
        titleId={titleId}
        title={title}
        className={compact ? "budget-dialog compact-dialog" : "budget-dialog"}
        onClose={onCancel}
        describedBy={describedBy}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {cancelLabel}
            </button>
            {actions}
          </>
        }
      >
        {children}
      </DialogFrame>
    </DialogPortal>
  );
}

/** A budget dialog's main action; with `form`, it submits that form. */
export function BudgetConfirmButton({ label, disabled, onClick, form }: {
  readonly label: string;
  readonly disabled?: boolean;
  readonly onClick?: () => void;
  readonly form?: string;
}) {
  return (
    <button type={form === undefined ? "button" : "submit"} form={form} className="primary-action" disabled={disabled} onClick={onClick}>
      <CheckMark size={18} />
      {label}
    </button>
  );
}
