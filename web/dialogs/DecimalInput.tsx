// The one entry for amounts, quantities, shares, rates and prices: a text
// input read with the interface language's separators. Its owner keeps the
// text; the entry shows a number in the language's format once it is left,
// replaces a number beyond its ceiling by the ceiling at once, and marks a
// text that is not a number: the hint shows under it and the dialog around it
// does not confirm (see numberEntryGuard).

import { useEffect, useId, useState, type FocusEvent, type InputHTMLAttributes, type Ref } from "react";
import { isSupportedLocale, type Locale } from "../i18n/locales";
import { formatDecimalValue, maximumFieldValue, readDecimalInput } from "../i18n/decimalText";
import { numberEntryCheckEvent, refusedNumberAttribute } from "./numberEntryGuard";
import { numberHint } from "./numberTexts";
import "./dialogs.css";

type PassedInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "value" | "defaultValue" | "onChange" | "inputMode">;

export interface DecimalInputProps extends PassedInputProps {
  readonly text: string;
  /** The interface language; by default the page's own (the lang of its root element). */
  readonly locale?: Locale;
  readonly onTextChange: (text: string) => void;
  /** Decimals shown once the entry is left; without it every decimal of the number. */
  readonly precision?: number;
  /** Largest magnitude accepted; a larger number typed is replaced by it at once. */
  readonly ceiling?: number;
  /** Leaving the entry: the owner's own handling replaces the formatting of the text. */
  readonly onLeave?: () => void;
  readonly selectOnFocus?: boolean;
  readonly inputRef?: Ref<HTMLInputElement>;
}

export function pageLocale(): Locale | undefined {
  const lang = typeof document === "undefined" ? "" : document.documentElement.lang;
  return isSupportedLocale(lang) ? lang : undefined;
}

function assignRef<T>(ref: Ref<T> | undefined, value: T | null): void {
  if (typeof ref === "function") ref(value);
  else if (ref !== null && ref !== undefined) (ref as { current: T | null }).current = value;
}

// Whether a mouse button or a finger is down anywhere on the page, followed from the first entry on.
let pointerHeld = false;
let pointerWatched = false;

function watchPointer(): void {
  if (pointerWatched || typeof window === "undefined") return;
  pointerWatched = true;
  window.addEventListener("pointerdown", () => (pointerHeld = true), true);
  window.addEventListener("pointerup", () => (pointerHeld = false), true);
  window.addEventListener("pointercancel", () => (pointerHeld = false), true);
}

/**
 * Runs `show` now, or, when the entry was left by pressing on something else (its Save button), once that press
 * is over: a hint that appeared in between would move the button away from under the pointer and lose the click.
 */
function afterPointerRelease(show: () => void): void {
  if (!pointerHeld) {
    show();
    return;
  }
  const release = () => {
    window.removeEventListener("pointerup", release, true);
    window.removeEventListener("pointercancel", release, true);
    setTimeout(show, 0);
  };
  window.addEventListener("pointerup", release, true);
  window.addEventListener("pointercancel", release, true);
}

/** Shows the hint once the entry was left or checked by its dialog, for as long as its text is refused. */
function useRefusalShown(input: HTMLInputElement | null, refused: boolean): [boolean, () => void] {
  const [touched, setTouched] = useState(false);
  useEffect(watchPointer, []);
  useEffect(() => {
    if (input === null) return undefined;
    const touch = () => setTouched(true);
    input.addEventListener(numberEntryCheckEvent, touch);
    return () => input.removeEventListener(numberEntryCheckEvent, touch);
  }, [input]);
  return [refused && touched, () => afterPointerRelease(() => setTouched(true))];
}

export function DecimalInput({
  text,
  locale: givenLocale,
  onTextChange,
  precision,
  ceiling = maximumFieldValue,
  onLeave,
  onBlur,
  onFocus,
  selectOnFocus = false,
  inputRef,
  id,
  className,
  "aria-describedby": describedBy,
  ...rest
}: DecimalInputProps) {
  const generatedId = useId();
  const inputId = id ?? `decimal-input-${generatedId}`;
  const hintId = `${inputId}-hint`;
  const locale = givenLocale ?? pageLocale();
  const [input, setInput] = useState<HTMLInputElement | null>(null);
  const reading = readDecimalInput(text, locale);
  const refused = reading.kind === "refused";
  const [hintShown, touch] = useRefusalShown(input, refused);

  const bindInput = (element: HTMLInputElement | null) => {
    if (element !== input) setInput(element);
    assignRef(inputRef, element);
  };

  const change = (typed: string) => {
    const typedReading = readDecimalInput(typed, locale);
    if (typedReading.kind === "number" && Math.abs(typedReading.value) > ceiling) {
      onTextChange(formatDecimalValue(Math.sign(typedReading.value) * ceiling, precision, locale));
    } else {
      onTextChange(typed);
    }
  };

  const leave = (event: FocusEvent<HTMLInputElement>) => {
    touch();
    if (onLeave !== undefined) onLeave();
    else if (reading.kind === "number") onTextChange(formatDecimalValue(reading.value, precision, locale));
    onBlur?.(event);
  };

  const focus = (event: FocusEvent<HTMLInputElement>) => {
    if (selectOnFocus) event.target.select();
    onFocus?.(event);
  };

  const describedByAll = [describedBy, hintShown ? hintId : undefined].filter(Boolean).join(" ") || undefined;
  return (
    <>
      <input
        {...rest}
        ref={bindInput}
        id={inputId}
        className={className}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        spellCheck={false}
        value={text}
        onChange={(event) => change(event.target.value)}
        onFocus={focus}
        onBlur={leave}
        aria-invalid={hintShown || rest["aria-invalid"] || undefined}
        aria-describedby={describedByAll}
        {...{ [refusedNumberAttribute]: refused ? "true" : undefined }}
      />
      {hintShown ? (
        <small id={hintId} className="inline-error number-entry-hint" role="alert">
          {numberHint[locale ?? "en"]}
        </small>
      ) : null}
    </>
  );
}
