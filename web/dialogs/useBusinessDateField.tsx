// An optional business date ("YYYY-MM-DD" or empty) with its check before
// saving. A half-typed date blocks saving: the dialog switches to its details
// section and the date takes focus.

import { useCallback, useEffect, useId, useRef, useState, type ChangeEvent, type ReactElement } from "react";
import { businessDateLabels, isBusinessDate, type BusinessDateLabels } from "../document/dates";
import type { Locale } from "../i18n/locales";
import "./dialogs.css";

export type BusinessDateKind = "purchaseDate" | "openingDate" | "relationshipStartDate" | "subscriptionDate";

/** The section of a sectioned dialog that holds the business date. */
export const businessDateSectionId = "details";

export interface BusinessDateFieldOptions {
  readonly value: string;
  readonly kind: BusinessDateKind;
  readonly locale: Locale;
  readonly onChange: (value: string) => void;
  readonly id?: string;
}

export interface BusinessDateField {
  readonly field: ReactElement;
  /** True when the dialog may save; otherwise shows the error and brings the date into view. */
  readonly validateDate: () => boolean;
  readonly activeSectionId: string | undefined;
  readonly onActiveSectionChange: (sectionId: string) => void;
}

export function businessDateTexts(locale: string): BusinessDateLabels {
  return Object.prototype.hasOwnProperty.call(businessDateLabels, locale) ? businessDateLabels[locale] : businessDateLabels.en;
}

/** True when the platform holds text in the date input that it cannot read as a date. */
function hasUnreadableInput(input: HTMLInputElement | null): boolean {
  return input?.validity?.badInput === true;
}

export function useBusinessDateField({ value, kind, locale, onChange, id }: BusinessDateFieldOptions): BusinessDateField {
  const generatedId = useId();
  const inputId = id ?? `business-date-${generatedId}`;
  const errorId = `${inputId}-error`;
  const texts = businessDateTexts(locale);
  const inputRef = useRef<HTMLInputElement | null>(null);
  const unreadableRef = useRef(false);
  const [showError, setShowError] = useState(false);
  const [activeSectionId, setActiveSectionId] = useState<string | undefined>(undefined);
  const [focusPending, setFocusPending] = useState(false);

  const tryPendingFocus = useCallback((input: HTMLInputElement | null) => {
    if (input === null || !input.isConnected) return false;
    input.focus();
    return input.ownerDocument.activeElement === input;
  }, []);

  // Focus the date once the details section shows it.
  useEffect(() => {
    if (focusPending && tryPendingFocus(inputRef.current)) setFocusPending(false);
  });

  // The input leaves the page with its section: half-typed text it held then is remembered, so that saving
  // from another section still stops (the platform drops the text itself). A fresh input starts readable.
  const setInput = useCallback((input: HTMLInputElement | null) => {
    if (input === null) {
      if (hasUnreadableInput(inputRef.current)) unreadableRef.current = true;
    } else if (inputRef.current === null) {
      unreadableRef.current = false;
    }
    inputRef.current = input;
  }, []);

  const handleBlur = () => {
    if (hasUnreadableInput(inputRef.current)) unreadableRef.current = true;
  };

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    const unreadable = hasUnreadableInput(event.target);
    unreadableRef.current = unreadable;
    setShowError(unreadable);
    onChange(event.target.value);
  };

  const validateDate = () => {
    // A shown input tells its own state; one whose section is not shown, what it held when it left.
    const unreadable = inputRef.current !== null ? hasUnreadableInput(inputRef.current) : unreadableRef.current;
    if (isBusinessDate(value) && !unreadable) return true;
    setShowError(true);
    setActiveSectionId(businessDateSectionId);
    if (!tryPendingFocus(inputRef.current)) setFocusPending(true);
    return false;
  };

  const field = (
    <div className="field business-date-field">
      <label htmlFor={inputId}>{texts[kind]}</label>
      <input
        ref={setInput}
        id={inputId}
        type="date"
        value={value}
        aria-invalid={showError || undefined}
        aria-describedby={showError ? errorId : undefined}
        onChange={handleChange}
        onBlur={handleBlur}
      />
      {showError ? (
        <p id={errorId} className="field-error" role="alert">
          {texts.invalid}
        </p>
      ) : null}
    </div>
  );

  return { field, validateDate, activeSectionId, onActiveSectionChange: setActiveSectionId };
}
