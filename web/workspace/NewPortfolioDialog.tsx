// Collects what a new wealth document needs: its name, its main currency and
// the name of its main owner, prefilled for the interface language. The
// workspace builds the document from the answer.

import { useEffect, useId, useRef, useState } from "react";
import { defaultCurrencyForLocale, defaultPortfolioName, type Locale } from "../i18n/locales";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, CrossMark } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { NewPortfolioDraft } from "./lifecycle";

/** The owner name the dialog starts with, the same in every language. */
export const placeholderOwnerName = "Alex Morgan";

export function initialPortfolioDraft(locale: Locale): NewPortfolioDraft {
  return {
    name: defaultPortfolioName(locale),
    primaryCurrency: defaultCurrencyForLocale(locale),
    primaryOwnerName: placeholderOwnerName,
  };
}

/** True when the draft can be created: a name and an owner name that are not blank. */
export function canCreatePortfolio(draft: NewPortfolioDraft): boolean {
  return draft.name.trim() !== "" && draft.primaryOwnerName.trim() !== "";
}

export interface NewPortfolioDialogProps {
  readonly locale: Locale;
  readonly onCancel: () => void;
  readonly onCreate: (draft: NewPortfolioDraft) => Promise<void> | void;
}

export function NewPortfolioDialog({ locale, onCancel, onCreate }: NewPortfolioDialogProps) {
  const [draft, setDraft] = useState(() => initialPortfolioDraft(locale));
  const [busy, setBusy] = useState(false);
  // Set at once, so that a second Enter before the next render starts nothing.
  const running = useRef(false);
  const nameRef = useRef<HTMLInputElement>(null);
  const baseId = useId();
  const ids = { name: `${baseId}-name`, owner: `${baseId}-owner`, nameHint: `${baseId}-name-hint`, ownerHint: `${baseId}-owner-hint` };
  const enabled = !busy && canCreatePortfolio(draft);

  useEffect(() => {
    nameRef.current?.focus();
    nameRef.current?.select();
  }, []);

  const create = async () => {
    if (running.current || !canCreatePortfolio(draft)) return;
    running.current = true;
    setBusy(true);
    try {
      await onCreate(draft);
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  useDialogKeyboardShortcuts({ onCancel, onConfirm: () => void create(), confirmDisabled: !enabled });

  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="new-portfolio-dialog-title"
        title={uiText(locale, "portfolio.newTitle")}
        className="new-portfolio-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={!enabled} aria-busy={busy || undefined} onClick={() => void create()}>
              <CheckMark size={18} />
              {uiText(locale, "portfolio.createAction")}
            </button>
          </>
        }
      >
        <p className="dialog-description">{uiText(locale, "portfolio.newDescription")}</p>
        <form className="form-grid" noValidate onSubmit={(event) => event.preventDefault()}>
          <div className="field wide">
            <label htmlFor={ids.name}>{uiText(locale, "portfolio.name")}</label>
            <input
              ref={nameRef}
              id={ids.name}
              type="text"
              value={draft.name}
              aria-describedby={ids.nameHint}
              onChange={(event) => setDraft({ ...draft, name: event.target.value })}
            />
            <small id={ids.nameHint} className="dialog-field-hint">
              {uiText(locale, "portfolio.nameHint")}
            </small>
          </div>
          <div className="field wide">
            <label htmlFor={ids.owner}>{uiText(locale, "portfolio.primaryOwnerName")}</label>
            <input
              id={ids.owner}
              type="text"
              value={draft.primaryOwnerName}
              aria-describedby={ids.ownerHint}
              onChange={(event) => setDraft({ ...draft, primaryOwnerName: event.target.value })}
            />
            <small id={ids.ownerHint} className="dialog-field-hint">
              {uiText(locale, "portfolio.primaryOwnerNameHint")}
            </small>
          </div>
          <CurrencyCombobox
            className="wide"
            label={uiText(locale, "portfolio.primaryCurrency")}
            value={draft.primaryCurrency}
            locale={locale}
            onChange={(code) => setDraft({ ...draft, primaryCurrency: code })}
          />
          <small className="dialog-field-hint wide">{uiText(locale, "portfolio.primaryCurrencyHint")}</small>
        </form>
      </DialogFrame>
    </DialogPortal>
  );
}
