// The types of the page and dialog wiring. The table itself is
// `wiringTable.tsx`: one row per page and per dialog slot, so adding a page
// or a dialog is one line there. Modules loaded on first use are wrapped
// with `onDemand` (nothing is shown in their place until they arrive, and
// they stay loaded).
//
// A page component gets `PageProps` and reads everything else through
// `useWorkspace()`. A dialog component gets its slot's parameters and a
// `close`; it changes the document only through `updateDocument`.

import { lazy, useState, type ComponentType } from "react";
import type { RuntimeCapabilities } from "../app/runtime";
import type { ArtworkName } from "../dialogs/icons/artworks";
import type { VoreviDocument } from "../document/types";
import type { Locale } from "../i18n/locales";

export interface PageProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
}

export interface SectionRow {
  /** The section's element id is "page-section-" followed by this id. */
  readonly id: string;
  readonly label: string;
}

export interface SectionContext {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  /** The portfolio search text. */
  readonly query: string;
}

export interface PageRow {
  readonly id: string;
  /** Message key of the navigation label (and of the short label in the compact layout). */
  readonly labelKey: string;
  readonly shortLabelKey?: string;
  /** The label when the page's own text table holds it (instead of `labelKey`). */
  readonly label?: (locale: Locale) => string;
  readonly icon: ArtworkName;
  readonly component: ComponentType<PageProps>;
  /** The page's sections, in order, for the navigation and section tracking. */
  readonly sections: (context: SectionContext) => readonly SectionRow[];
  /**
   * Computes ahead what the page shows for a document that is about to
   * open, in parts with `pause` awaited between them (the page's first render
   * then finds them ready).
   */
  readonly prepare?: (context: PagePreparation) => Promise<void>;
  /** The count the navigation item shows (none at 0), from the document and today's date. */
  readonly badge?: (context: { readonly document: VoreviDocument; readonly today: string }) => number;
  /** Whether the runtime profile offers the page (always, when absent). */
  readonly available?: (capabilities: RuntimeCapabilities) => boolean;
}

export interface PagePreparation {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly pause: () => Promise<void>;
}

/** A component loaded on first use; `preload` loads its module ahead (no fetch is then awaited on its first render). */
export type OnDemandComponent<P> = ComponentType<P> & { readonly preload: () => Promise<void> };

export interface DialogProps<P = unknown> {
  /** What the slot was opened with (`openDialog(slot, params)`). */
  readonly params: P;
  readonly locale: Locale;
  readonly close: () => void;
}

export interface DialogRow {
  readonly slot: string;
  readonly component: ComponentType<DialogProps>;
  /** While open, undo does nothing (entity editors, delete confirmations, the properties dialog...). */
  readonly blocksUndo?: boolean;
}

/**
 * A component from a module loaded on first use, or ahead through `preload`.
 * Its first render waits a turn even when the module is there already (the
 * page around it shows first, in a task of its own).
 */
export function onDemand<P>(load: () => Promise<ComponentType<P>>): OnDemandComponent<P> {
  let loading: Promise<{ default: ComponentType<P> }> | undefined;
  const start = () =>
    (loading ??= load().then(
      (component) => ({ default: component }),
      (error: unknown) => {
        // A failed load is tried again on the next preload.
        loading = undefined;
        throw error;
      },
    ));
  return Object.assign(lazy(start) as unknown as ComponentType<P>, { preload: () => start().then(() => undefined) });
}

/**
 * A component from a module loaded on first use, or ahead through `preload`,
 * that renders at once (in the same render, as a statically imported one
 * would) when its module is there already: the shell's dialogs, preloaded
 * after the first paint, take the keys typed right after opening them. Each
 * mount keeps the component it started with.
 */
export function onDemandAtOnce<P extends object>(load: () => Promise<ComponentType<P>>): OnDemandComponent<P> {
  let loaded: ComponentType<P> | undefined;
  const pending = onDemand(() =>
    load().then((component) => {
      loaded = component;
      return component;
    }),
  );
  function AtOnce(props: P) {
    const [Component] = useState<ComponentType<P>>(() => loaded ?? pending);
    return <Component {...props} />;
  }
  return Object.assign(AtOnce, { preload: pending.preload });
}

/** The row of a dialog slot, if the table has one. */
export function findRow<R extends { readonly slot: string } | { readonly id: string }>(rows: readonly R[], key: string): R | undefined {
  return rows.find((row) => ("slot" in row ? row.slot : row.id) === key);
}
