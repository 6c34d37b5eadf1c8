// The common markup of a dialog: a section with role "dialog" labelled by its
// level-2 heading, a header with a close button, a body and a footer whose
// buttons align to the right. Tab stays inside it while it is open.

import { useRef, type ReactNode } from "react";
import type { Locale } from "../i18n/locales";
import { useDialogFocusTrap } from "./focusTrap";
import { stopConfirmOnRefusedNumber } from "./numberEntryGuard";
import { CrossMark } from "./icons";
import { uiText } from "./texts";
import "./dialogs.css";

export interface DialogFrameProps {
  readonly locale: Locale;
  /** Id of the heading; the dialog is labelled by it. */
  readonly titleId: string;
  readonly title: ReactNode;
  /** Drawn before the title inside the heading. */
  readonly titleIcon?: ReactNode;
  /** Extra classes after "asset-dialog" (e.g. "compact-dialog"). */
  readonly className?: string;
  readonly onClose: () => void;
  readonly closeDisabled?: boolean;
  readonly children?: ReactNode;
  readonly footer?: ReactNode;
  readonly describedBy?: string;
}

export function DialogFrame({
  locale,
  titleId,
  title,
  titleIcon,
  className = "",
  onClose,
  closeDisabled = false,
  children,
  footer,
  describedBy,
}: DialogFrameProps) {
  const sectionRef = useRef<HTMLElement>(null);
  useDialogFocusTrap(sectionRef);
  const closeLabel = uiText(locale, "common.close");
  return (
    <section
      ref={sectionRef}
      role="dialog"
      aria-modal="true"
      aria-labelledby={titleId}
      aria-describedby={describedBy}
      tabIndex={-1}
      className={`asset-dialog ${className}`.trim()}
    >
      <header className="dialog-header">
        <h2 id={titleId}>
          {titleIcon}
          {title}
        </h2>
        <button
          type="button"
          className="dialog-close-button"
          aria-label={closeLabel}
          title={closeLabel}
          disabled={closeDisabled}
          onClick={onClose}
        >
          <CrossMark size={20} />
        </button>
      </header>
      <div className="dialog-body">{children}</div>
      {footer !== undefined ? <footer className="dialog-footer" onClickCapture={stopConfirmOnRefusedNumber}>
          {footer}
        </footer> : null}
    </section>
  );
}
