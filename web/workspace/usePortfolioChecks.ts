// The checks of the open document's session: read flags that survive
// recomputation while a check's signature holds, and the panel opening by
// itself for new errors once the user has been idle for 350 ms.

import { useCallback, useEffect, useReducer, useRef } from "react";
import { hasVisibleOverlay } from "./PortfolioChecksPanel";
import { checksReducer, initialChecksState, type Check } from "./portfolioChecks";

export const idleDelayMs = 350;

/** True when the focus is in a field the user types in. */
function focusInEditable(): boolean {
  const el = document.activeElement as HTMLElement | null;
  if (!el) return false;
  return el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable;
}

/**
 * Calls `onIdle` once the page has seen no activity (focus change, pointer,
 * key, text input, a change of its elements or of their aria-busy,
 * aria-hidden or hidden attributes) for 350 ms, when no pointer is held,
 * `busy` is false, the focus is not in a field and no overlay is visible.
 */
export function useIdle(enabled: boolean, busy: boolean, onIdle: () => void): void {
  const busyRef = useRef(busy);
  busyRef.current = busy;
  const idleRef = useRef(onIdle);
  idleRef.current = onIdle;
  useEffect(() => {
    if (!enabled) return undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let pointerDown = false;
    const wait = () => {
      if (timer !== undefined) clearTimeout(timer);
      timer = setTimeout(() => {
        timer = undefined;
        if (pointerDown || busyRef.current || focusInEditable() || hasVisibleOverlay()) return;
        idleRef.current();
      }, idleDelayMs);
    };
    const onPointerDown = () => {
      pointerDown = true;
      wait();
    };
    const onPointerUp = () => {
      pointerDown = false;
      wait();
    };
    const events: [string, EventListener][] = [
      ["focusin", wait],
      ["focusout", wait],
      ["pointerdown", onPointerDown],
      ["pointerup", onPointerUp],
      ["pointercancel", onPointerUp],
      ["keydown", wait],
      ["input", wait],
    ];
    for (const [name, handler] of events) document.addEventListener(name, handler, true);
    const observer =
      typeof MutationObserver === "function"
        ? new MutationObserver(wait)
        : undefined;
    observer?.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ["aria-busy", "aria-hidden", "hidden"] });
    wait();
    return () => {
      if (timer !== undefined) clearTimeout(timer);
      for (const [name, handler] of events) document.removeEventListener(name, handler, true);
      observer?.disconnect();
    };
  }, [enabled]);
}

export function usePortfolioChecks(sessionId: string | undefined, checks: readonly Check[], busy: boolean) {
  const [state, dispatch] = useReducer(checksReducer, sessionId, initialChecksState);
  useEffect(() => {
    dispatch({ type: "sync", sessionId, checks });
  }, [sessionId, checks]);
  const inSession = state.sessionId === sessionId;
  const hasPending = inSession && state.pending.length > 0;
  useIdle(hasPending && sessionId !== undefined, busy, () => dispatch({ type: "auto-open", sessionId }));
  const entries = inSession ? checks.map((check) => ({ check, read: state.occurrences.get(check.id)?.read ?? false })) : [];
  const markRead = useCallback((id: string, signature: string) => dispatch({ type: "read", sessionId, id, signature }), [sessionId]);
  const userIntent = useCallback(
    (intent: "checks" | "close-checks" | "assistant" | "close-assistant") => dispatch({ type: "intent", intent }),
    [],
  );
  return {
    open: inSession && state.open,
    active: state.active,
    entries,
    unread: entries.filter((e) => !e.read).length,
    markRead,
    userIntent,
  };
}
