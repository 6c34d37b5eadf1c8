// A labelled one-line field for a decimal number typed as text. Every
// readable keystroke reports the clamped number at once; leaving the field
// reports and shows the final value.

import { useEffect, useId, useRef, useState, type ChangeEvent, type FocusEvent } from "react";
import { clampFieldValue, formatDecimalValue, maximumFieldValue, parseDecimalInput } from "./decimalInput";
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
  readonly onChange: (value: number) => void;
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
  onChange,
}: NumberFieldProps) {
  const generatedId = useId();
  const inputId = id ?? `number-field-${generatedId}`;
  const [text, setText] = useState(() => formatDecimalValue(value, precision));
  const focusedRef = useRef(false);

  // While the user types, the text is theirs; otherwise it follows the value.
  useEffect(() => {
    if (!focusedRef.current) setText(formatDecimalValue(value, precision));
  }, [value, precision]);

  const upper = max ?? maximumFieldValue;

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    const typed = event.target.value;
    const parsed = parseDecimalInput(typed);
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
    const parsed = parseDecimalInput(text);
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
      />
    </div>
  );
}
