// The frame every asset dialog and the loan dialog share: a list of sections
// on the side, one section's fields at a time, and Delete, Cancel and Save.

import { useRef, useState, type ReactNode } from "react";
import { DialogPortal, type DialogLayer } from "../dialogs/DialogPortal";
import { useDialogFocusTrap } from "../dialogs/focusTrap";
import { CheckMark, CrossMark, Trash2 } from "../dialogs/icons";
import { focusRefusedNumberEntry, stopConfirmOnRefusedNumber } from "../dialogs/numberEntryGuard";
import "./assets.css";

export interface DialogSection {
  readonly id: string;
  readonly label: string;
  readonly summary: string;
  readonly icon: ReactNode;
  readonly content: ReactNode;
}

export interface SectionedAssetDialogProps {
  readonly title: string;
  readonly titleIcon: ReactNode;
  readonly closeLabel: string;
  readonly cancelLabel: string;
  readonly saveLabel: string;
  readonly deleteLabel: string;
  readonly sections: readonly DialogSection[];
  readonly className?: string;
  /** Id of the level-2 title heading. */
  readonly labelledBy: string;
  readonly activeSectionId?: string;
  readonly onActiveSectionChange?: (sectionId: string) => void;
  readonly onDelete?: () => void;
  readonly onCancel: () => void;
  readonly onSave: () => void;
  readonly layer?: DialogLayer;
  readonly saveDisabled?: boolean;
}

export function SectionedAssetDialog({
  title,
  titleIcon,
  closeLabel,
  cancelLabel,
  saveLabel,
  deleteLabel,
  sections,
  className = "",
  labelledBy,
  activeSectionId,
  onActiveSectionChange,
  onDelete,
  onCancel,
  onSave,
  layer = "default",
  saveDisabled = false,
}: SectionedAssetDialogProps) {
  const sectionRef = useRef<HTMLElement>(null);
  useDialogFocusTrap(sectionRef);
  const [ownChoice, setOwnChoice] = useState<string | undefined>(undefined);
  const wanted = activeSectionId ?? ownChoice;
  const active = sections.find((section) => section.id === wanted) ?? sections[0];

  // A number the shown section cannot read keeps the section open, so that it is never left behind unsaid.
  const choose = (id: string) => {
    if (id !== active?.id && focusRefusedNumberEntry(sectionRef.current)) return;
    setOwnChoice(id);
    onActiveSectionChange?.(id);
  };

  return (
    <DialogPortal layer={layer}>
      <section
        ref={sectionRef}
        role="dialog"
        aria-modal="true"
        aria-labelledby={labelledBy}
        tabIndex={-1}
        className={`asset-dialog sectioned-asset-dialog ${className}`.trim()}
      >
        <header className="dialog-header">
          <h2 id={labelledBy}>
            <span className="sectioned-title-icon" aria-hidden="true">
              {titleIcon}
            </span>
            <span className="sectioned-title-text">{title}</span>
          </h2>
          {active !== undefined ? <span className="sectioned-header-section">{active.label}</span> : null}
          <button type="button" className="dialog-close-button" aria-label={closeLabel} title={closeLabel} onClick={onCancel}>
            <CrossMark size={20} />
          </button>
        </header>
        <div className="sectioned-dialog-body">
          <nav className="sectioned-dialog-nav" aria-label={title}>
            {sections.map((section) => {
              const isActive = section.id === active?.id;
              return (
                <button
                  key={section.id}
                  type="button"
                  className={`sectioned-dialog-step${isActive ? " active" : ""}`}
                  aria-current={isActive ? "step" : undefined}
                  aria-label={section.label}
                  title={section.label}
                  onClick={() => choose(section.id)}
                >
                  <span className="sectioned-step-icon" aria-hidden="true">
                    {section.icon}
                  </span>
                  <span className="sectioned-step-text">
                    <strong>{section.label}</strong>
                    <small>{section.summary}</small>
                  </span>
                </button>
              );
            })}
          </nav>
          <div className="sectioned-dialog-panel" data-section={active?.id}>
            <h3 className="sectioned-panel-title">{active?.label}</h3>
            <div className="form-grid">{active?.content}</div>
          </div>
        </div>
        <footer className="dialog-footer" onClickCapture={stopConfirmOnRefusedNumber}>
          {onDelete !== undefined ? (
            <button type="button" className="danger-action sectioned-delete" onClick={onDelete} aria-label={deleteLabel} title={deleteLabel}>
              <Trash2 size={18} />
              <span className="footer-button-text">{deleteLabel}</span>
            </button>
          ) : null}
          <button type="button" onClick={onCancel} aria-label={cancelLabel} title={cancelLabel}>
            <CrossMark size={18} />
            <span className="footer-button-text">{cancelLabel}</span>
          </button>
          <button type="button" className="primary-action" onClick={onSave} disabled={saveDisabled} aria-label={saveLabel} title={saveLabel}>
            <CheckMark size={18} />
            <span className="footer-button-text">{saveLabel}</span>
          </button>
        </footer>
      </section>
    </DialogPortal>
  );
}
