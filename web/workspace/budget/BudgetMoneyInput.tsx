// A money field whose typed value is committed 300 ms after the last
// keystroke, at once when the field is left or Enter is pressed, and at once
// when the workspace flushes pending edits before a save. It reads and shows
// amounts as the page's language writes them; a text that is not a number is
// never committed: it stays, with the hint that says how to write one.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { DecimalInput, pageLocale } from "../../dialogs/DecimalInput";
import { formatDecimalValue, readDecimalInput } from "../../i18n/decimalText";

export const moneyInputCommitDelayMs = 300;

export interface BudgetMoneyInputProps {
  readonly value: number;
  readonly currency: string;
  readonly minimum?: number;
  readonly label: string;
  readonly id?: string;
  readonly describedBy?: string;
  readonly onChange: (value: number) => void;
  /** Registers the flush callback with the workspace's pending-edit registry; answers its removal. */
  readonly registerFlush: (flush: () => void) => () => void;
}

export function BudgetMoneyInput({ value, currency, minimum, label, id, describedBy, onChange, registerFlush }: BudgetMoneyInputProps) {
  const locale = pageLocale();
  const shown = (amount: number) => formatDecimalValue(amount, undefined, locale);
  const [text, setText] = useState(() => shown(value));
  const focused = useRef(false);
  const committed = useRef(value);
  const scheduled = useRef<{ readonly value: number; readonly timer: ReturnType<typeof setTimeout> } | undefined>(undefined);
  const onChangeRef = useRef(onChange);
  onChangeRef.current = onChange;

  const cancel = () => {
    if (scheduled.current !== undefined) clearTimeout(scheduled.current.timer);
    scheduled.current = undefined;
  };
  const commit = (next: number) => {
    cancel();
    if (next === committed.current) return;
    committed.current = next;
    onChangeRef.current(next);
  };
  const flushScheduled = () => {
    const pending = scheduled.current;
    if (pending !== undefined) commit(pending.value);
  };
  const flushRef = useRef(flushScheduled);
  flushRef.current = flushScheduled;

  // A value from outside (undo, another field) replaces the text unless the user is typing here.
  useEffect(() => {
    committed.current = value;
    if (!focused.current) {
      cancel();
      setText(shown(value));
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);

  useEffect(() => {
    const unregister = registerFlush(() => flushRef.current());
    return () => {
      unregister();
      flushRef.current();
    };
  }, [registerFlush]);

  const clamp = (next: number) => (minimum !== undefined && next < minimum ? minimum : next);

  // An emptied field shows the committed amount again; a refused text stays with its hint.
  const commitNow = () => {
    const reading = readDecimalInput(text, locale);
    if (reading.kind !== "number") {
      cancel();
      if (reading.kind === "empty") setText(shown(committed.current));
      return;
    }
    const clamped = clamp(reading.value);
    setText(shown(clamped));
    commit(clamped);
  };

  return (
    <span className="budget-money-input">
      <DecimalInput
        id={id}
        locale={locale}
        aria-label={label}
        aria-describedby={describedBy}
        text={text}
        onFocus={() => {
          focused.current = true;
        }}
        onLeave={() => {
          focused.current = false;
          commitNow();
        }}
        onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
          if (event.key === "Enter") {
            event.preventDefault();
            event.currentTarget.blur();
          }
        }}
        onTextChange={(nextText) => {
          setText(nextText);
          const reading = readDecimalInput(nextText, locale);
          cancel();
          if (reading.kind !== "number") return;
          const next = reading.value;
          const timer = setTimeout(() => {
            scheduled.current = undefined;
            commit(clamp(next));
          }, moneyInputCommitDelayMs);
          scheduled.current = { value: clamp(next), timer };
        }}
      />
      <span className="budget-money-currency" aria-hidden="true">
        {currency}
      </span>
    </span>
  );
}
