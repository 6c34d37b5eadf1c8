// What the workspace keeps up while a document is open: the record highs
// after every change, the daily history extended every minute and on every
// focus of the window, and the sticky header's height published for the
// fixed navigation and panels.

import { useEffect, useRef } from "react";
import type { DocumentStore, WorkspaceView } from "./documentStore";

/** Interval of the daily history extension. */
export const historyTickMs = 60_000;

export function useDocumentUpkeep(store: DocumentStore, view: WorkspaceView): void {
  // Record highs after each render in which the document changed.
  useEffect(() => {
    store.applyRecordHighs();
  }, [store, view.document]);

  useEffect(() => {
    if (!view.hasOpenDocument) return undefined;
    const tick = () => store.extendHistoryToToday();
    const timer = setInterval(tick, historyTickMs);
    window.addEventListener("focus", tick);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", tick);
    };
  }, [store, view.hasOpenDocument]);
}

/** The sticky header, whose height goes to `--app-sticky-header-height` while a document is open. */
export function useStickyHeaderHeight(hasOpenDocument: boolean) {
  const header = useRef<HTMLElement>(null);
  useEffect(() => {
    const root = document.documentElement;
    const element = header.current;
    if (!hasOpenDocument || element === null) {
      root.style.removeProperty("--app-sticky-header-height");
      return undefined;
    }
    const publish = () => root.style.setProperty("--app-sticky-header-height", `${Math.round(element.getBoundingClientRect().height)}px`);
    if (typeof ResizeObserver !== "function") {
      publish();
      return undefined;
    }
    // The observer reports the header's first size too, once the window is
    // laid out and before it is painted: measured here, the header of a
    // document being opened would force that first layout in the task that
    // renders it.
    const observer = new ResizeObserver(publish);
    observer.observe(element);
    return () => observer.disconnect();
  }, [hasOpenDocument]);
  return header;
}
