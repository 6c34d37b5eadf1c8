// A money field whose typed value is committed 300 ms after the last
// keystroke, at once when the field is left or Enter is pressed, and at once
// when the workspace flushes pending edits before a save.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";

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

function readNumber(text: string): number | undefined {
  const trimmed = text.trim().replace(",", ".");
  if (trimmed === "" || trimmed === "-") return undefined;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value : undefined;
}

export function BudgetMoneyInput({ value, currency, minimum, label, id, describedBy, onChange, registerFlush }: BudgetMoneyInputProps) {
  const [text, setText] = useState(() => String(value));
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
      setText(String(value));
    }
  }, [value]);

  useEffect(() => {
    const unregister = registerFlush(() => flushRef.current());
    return () => {
      unregister();
      flushRef.current();
    };
  }, [registerFlush]);

  const clamp = (next: number) => (minimum !== undefined && next < minimum ? minimum : next);

  const commitNow = () => {
    const next = readNumber(text);
    if (next === undefined) {
      cancel();
      setText(String(committed.current));
      return;
    }
    const clamped = clamp(next);
    setText(String(clamped));
    commit(clamped);
  };

  return (
    <span className="budget-money-input">
      <input
        id={id}
        type="number"
        step="0.01"
        min={minimum}
        inputMode="decimal"
        aria-label={label}
        aria-describedby={describedBy}
        value={text}
        onFocus={() => {
          focused.current = true;
        }}
        onBlur={() => {
          focused.current = false;
          commitNow();
        }}
        onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
          if (event.key === "Enter") {
            event.preventDefault();
            event.currentTarget.blur();
          }
        }}
        onChange={(event) => {
          const nextText = event.target.value;
          setText(nextText);
          const next = readNumber(nextText);
          cancel();
          if (next === undefined) return;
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
