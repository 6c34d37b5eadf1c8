// A labelled one-line field for a decimal number typed as text, read with the
// interface language's separators. Every readable keystroke reports the
// clamped number at once; leaving the field reports and shows the final value
// in the language's format. A text that is not a number is never taken as 0:
// the field keeps it, shows how the language writes numbers, and its dialog
// does not save until it is mended.

import { useEffect, useId, useRef, useState } from "react";
import type { Locale } from "../i18n/locales";
import { DecimalInput, pageLocale } from "./DecimalInput";
import { clampFieldValue, formatDecimalValue, maximumFieldValue, readDecimalInput } from "../i18n/decimalText";
import "./dialogs.css";

export interface DecimalValueInputProps {
  readonly value: number;
  /** Number of decimals shown; without it every decimal of the number. */
  readonly precision?: number;
  readonly min?: number;
  readonly max?: number;
  readonly disabled?: boolean;
  readonly autoFocus?: boolean;
  readonly selectOnFocus?: boolean;
  readonly id?: string;
  readonly className?: string;
  readonly "aria-label"?: string;
  /** The interface language; by default the page's own (the lang of its root element). */
  readonly locale?: Locale;
  readonly onChange: (value: number) => void;
}

/** The input of a number field, without its label: for a number shown inside a row or a table cell. */
export function DecimalValueInput({
  value,
  precision,
  min = 0,
  max,
  disabled = false,
  autoFocus = false,
  selectOnFocus = false,
  id,
  className,
  "aria-label": ariaLabel,
  locale: givenLocale,
  onChange,
}: DecimalValueInputProps) {
  const locale = givenLocale ?? pageLocale();
  const [text, setText] = useState(() => formatDecimalValue(value, precision, locale));
  const focusedRef = useRef(false);
  const upper = Math.min(max ?? maximumFieldValue, maximumFieldValue);

  // While the user types, the text is theirs; otherwise it follows the value.
  useEffect(() => {
    if (!focusedRef.current) setText(formatDecimalValue(value, precision, locale));
  }, [value, precision, locale]);

  const changeText = (typed: string) => {
    const reading = readDecimalInput(typed, locale);
    if (reading.kind !== "number") {
      setText(typed);
      return;
    }
    const clamped = clampFieldValue(reading.value, min, upper);
    setText(reading.value > upper ? formatDecimalValue(clamped, precision, locale) : typed);
    onChange(clamped);
  };

  // An emptied field becomes 0 (or the minimum); a refused text stays as typed and is not reported.
  const leave = () => {
    focusedRef.current = false;
    const reading = readDecimalInput(text, locale);
    if (reading.kind === "refused") return;
    const clamped = clampFieldValue(reading.kind === "number" ? reading.value : 0, min, upper);
    setText(formatDecimalValue(clamped, precision, locale));
    onChange(clamped);
  };

  return (
    <DecimalInput
      id={id}
      className={className}
      aria-label={ariaLabel}
      text={text}
      locale={locale}
      precision={precision}
      ceiling={Number.POSITIVE_INFINITY}
      readOnly={disabled}
      aria-readonly={disabled || undefined}
      autoFocus={autoFocus}
      selectOnFocus={selectOnFocus}
      onTextChange={changeText}
      onFocus={() => {
        focusedRef.current = true;
      }}
      onLeave={disabled ? () => undefined : leave}
    />
  );
}

export interface NumberFieldProps extends DecimalValueInputProps {
  readonly label: string;
}

export function NumberField({ label, disabled = false, className, id, ...rest }: NumberFieldProps) {
  const generatedId = useId();
  const inputId = id ?? `number-field-${generatedId}`;
  return (
    <div className={`field number-field ${className ?? ""}`.trim()}>
      <label htmlFor={inputId} className={disabled ? "field-readonly" : undefined}>
        {label}
      </label>
      <DecimalValueInput id={inputId} disabled={disabled} {...rest} />
    </div>
  );
}
