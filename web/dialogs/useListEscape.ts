// Escape closes an open in-dialog list (a multi-choice or candidate list shown
// under its trigger) before any dialog sees the key, and gives the focus back
// to the trigger, as the picker popups do; the dialog and its draft stay.

import { useEffect, useRef, type RefObject } from "react";

export function useListEscape(open: boolean, close: () => void, triggerRef: RefObject<HTMLElement | null>): void {
  const closeRef = useRef(close);
  closeRef.current = close;
  useEffect(() => {
    if (!open) return undefined;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      event.stopPropagation();
      closeRef.current();
      triggerRef.current?.focus();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [open, triggerRef]);
}
