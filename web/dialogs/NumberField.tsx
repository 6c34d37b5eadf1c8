// A labelled one-line field for a decimal number typed as text, read with the
// interface language's separators. Every readable keystroke reports the
// clamped number at once; leaving the field reports and shows the final value.
// A comma that the language does not read as a decimal point ("1,5" in
// English) is not taken as 0: the field keeps the text and asks for a point.

import { useEffect, useId, useRef, useState, type ChangeEvent, type FocusEvent } from "react";
import { isSupportedLocale, type Locale } from "../i18n/locales";
import { clampFieldValue, formatDecimalValue, isForeignDecimalText, maximumFieldValue, parseDecimalInput } from "./decimalInput";
import { decimalCommaHint } from "./numberTexts";
import "./dialogs.css";

export interface NumberFieldProps {
  readonly label: string;
  readonly value: number;
  /** Number of decimals shown; without it the shortest decimal text. */
  readonly precision?: number;
  readonly min?: number;
  readonly max?: number;
  readonly disabled?: boolean;
  readonly autoFocus?: boolean;
  readonly selectOnFocus?: boolean;
  readonly className?: string;
  readonly id?: string;
  /** The interface language; by default the page's own (the lang of its root element). */
  readonly locale?: Locale;
  readonly onChange: (value: number) => void;
}

function pageLocale(): Locale | undefined {
  const lang = typeof document === "undefined" ? "" : document.documentElement.lang;
  return isSupportedLocale(lang) ? lang : undefined;
}

export function NumberField({
  label,
  value,
  precision,
  min = 0,
  max,
  disabled = false,
  autoFocus = false,
  selectOnFocus = false,
  className,
  id,
  locale: givenLocale,
  onChange,
}: NumberFieldProps) {
  const generatedId = useId();
  const inputId = id ?? `number-field-${generatedId}`;
  const hintId = `${inputId}-hint`;
  const locale = givenLocale ?? pageLocale();
  const [text, setText] = useState(() => formatDecimalValue(value, precision));
  const [foreign, setForeign] = useState(false);
  const focusedRef = useRef(false);

  // While the user types, the text is theirs; otherwise it follows the value.
  useEffect(() => {
    if (!focusedRef.current) setText(formatDecimalValue(value, precision));
  }, [value, precision]);

  const upper = max ?? maximumFieldValue;

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    const typed = event.target.value;
    const parsed = parseDecimalInput(typed, locale);
    setForeign(false);
    if (parsed === undefined) {
      setText(typed);
      return;
    }
    const clamped = clampFieldValue(parsed, min, max);
    setText(parsed > upper ? formatDecimalValue(clamped, precision) : typed);
    onChange(clamped);
  };

  const handleFocus = (event: FocusEvent<HTMLInputElement>) => {
    focusedRef.current = true;
    if (selectOnFocus) event.target.select();
  };

  const handleBlur = () => {
    focusedRef.current = false;
    if (isForeignDecimalText(text, locale)) {
      setForeign(true);
      return;
    }
    const parsed = parseDecimalInput(text, locale);
    const clamped = clampFieldValue(parsed ?? 0, min, max);
    setText(formatDecimalValue(clamped, precision));
    onChange(clamped);
  };

  return (
    <div className={`field number-field ${className ?? ""}`.trim()}>
      <label htmlFor={inputId} className={disabled ? "field-readonly" : undefined}>
        {label}
      </label>
      <input
        id={inputId}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        spellCheck={false}
        value={text}
        readOnly={disabled}
        aria-readonly={disabled || undefined}
        autoFocus={autoFocus}
        onChange={handleChange}
        onFocus={handleFocus}
        onBlur={disabled ? undefined : handleBlur}
        aria-invalid={foreign || undefined}
        aria-describedby={foreign ? hintId : undefined}
      />
      {foreign && locale !== undefined ? (
        <small id={hintId} className="inline-error" role="alert">
          {decimalCommaHint[locale]}
        </small>
      ) : null}
    </div>
  );
}
