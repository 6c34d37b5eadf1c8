// How the workspace moves between its pages and sections: the scroll
// position each page left at, the window's return to its origin when a
// document opens or closes, showing a page or a section, revealing a new
// item on the portfolio page, and following the section the user scrolls to.

import { useCallback, useEffect, useRef, type RefObject } from "react";
import { familyCollections } from "../document/constants";
import type { Family } from "../document/types";
import type { Locale } from "../i18n/locales";
import type { DocumentStore, WorkspaceView } from "./documentStore";
import { portfolioSections, undefinedDepositaryKey, noSupportKey } from "./portfolio/portfolioItems";
import { revealNewItem as revealItem } from "./portfolio/reveal";
import { scrollWorkspaceTo, trackActiveSection } from "./sectionScroll";
import { findRow, type SectionRow } from "./wiring";
import { pageRows } from "./wiringTable";

/** Runs after the next two frames: once the page shown has been rendered and laid out. */
export const afterTwoFrames = (run: () => void) => requestAnimationFrame(() => requestAnimationFrame(run));

/**
 * The workspace's scroller and the moves through it. Each page's scroll
 * position is remembered until the next document session; `showPage` puts it
 * back when the page is shown again.
 */
export function useShellNavigation(store: DocumentStore, locale: Locale, scrollResetToken: WorkspaceView["scrollResetToken"]) {
  const workspaceScroll = useRef<HTMLDivElement>(null);
  // The window itself scrolls to its origin when a document opens or closes,
  // in the frame that first paints it: scrolled in the task that renders a
  // document's page, the whole window would be laid out there first.
  useEffect(() => {
    const scrollToOrigin = () => {
      window.scrollTo?.(0, 0);
      workspaceScroll.current?.scrollTo?.(0, 0);
    };
    if (typeof requestAnimationFrame !== "function") {
      scrollToOrigin();
      return undefined;
    }
    const frame = requestAnimationFrame(scrollToOrigin);
    return () => cancelAnimationFrame(frame);
  }, [scrollResetToken]);

  const scrollMemory = useRef(new Map<string, number>());
  useEffect(() => {
    scrollMemory.current.clear();
  }, [scrollResetToken]);
  const rememberScroll = (page: string) => {
    const scroller = workspaceScroll.current;
    if (scroller !== null) scrollMemory.current.set(page, scroller.scrollTop);
  };

  const sectionsOf = useCallback(
    (page: string) => findRow(pageRows, page)?.sections({ document: store.latestDocument(), locale, query: store.getView().portfolioSearch }) ?? [],
    [store, locale],
  );

  const showPage = useCallback(
    (page: string, section?: string) => {
      const current = store.getView();
      if (current.activePage !== page) rememberScroll(current.activePage);
      store.update({ activePage: page, activeSection: section ?? sectionsOf(page)[0]?.id ?? "situation" });
      if (current.activePage !== page) {
        requestAnimationFrame(() => workspaceScroll.current?.scrollTo?.({ top: scrollMemory.current.get(page) ?? 0, behavior: "instant" as ScrollBehavior }));
      }
    },
    [store, sectionsOf], // eslint-disable-line react-hooks/exhaustive-deps
  );

  const selectSection = useCallback(
    (id: string) => {
      store.update({ activeSection: id });
      store.toggleExpanded(id, true);
      afterTwoFrames(() => {
        const element = document.getElementById(`page-section-${id}`);
        if (element && workspaceScroll.current) scrollWorkspaceTo(workspaceScroll.current, element);
      });
    },
    [store],
  );

  const revealNewItem = useCallback(
    (family: Family, id: string) => {
      const latest = store.latestDocument();
      const section = portfolioSections.find((entry) => entry.family === family);
      if (section === undefined) return;
      const record = (latest[familyCollections[family]] as readonly { id: string; supportId: string }[]).find((entry) => entry.id === id);
      const support = latest.supports.find((entry) => entry.id === record?.supportId);
      if (store.getView().activePage !== "portfolio") rememberScroll(store.getView().activePage);
      revealItem(
        store,
        {
          itemId: id,
          sectionId: section.id,
          familyKey: section.dialogFamily,
          depositaryKey: support?.depositaryId ? support.depositaryId : undefinedDepositaryKey,
          supportKey: support?.id ?? noSupportKey,
        },
        {
          afterTwoFrames,
          after: (ms, run) => void setTimeout(run, ms),
          scrollTo: (itemId, sectionId) => {
            const scrollerNow = workspaceScroll.current;
            const row = document.getElementById(`asset-row-${itemId}`);
            const target = row ?? document.getElementById(`page-section-${sectionId}`);
            if (scrollerNow && target) scrollWorkspaceTo(scrollerNow, target, { block: row ? "center" : "start" });
          },
        },
      );
    },
    [store], // eslint-disable-line react-hooks/exhaustive-deps
  );

  /** Shows the situation page's getting-started card, scrolled into view. */
  const showGettingStarted = () => {
    store.updateDocument((latest) => (latest.showGettingStarted ? latest : { ...latest, showGettingStarted: true }), { undoable: false });
    showPage("situation", "getting-started");
    afterTwoFrames(() => {
      const card = document.getElementById("page-section-getting-started");
      if (card && workspaceScroll.current) scrollWorkspaceTo(workspaceScroll.current, card, { behavior: "instant" as ScrollBehavior });
    });
  };

  return { workspaceScroll, showPage, selectSection, revealNewItem, showGettingStarted };
}

/**
 * Keeps the active section one of the page's sections, and follows the
 * section in view as the workspace scrolls or the window is resized.
 */
export function useSectionTracking(store: DocumentStore, view: WorkspaceView, sections: readonly SectionRow[], workspaceScroll: RefObject<HTMLDivElement | null>) {
  useEffect(() => {
    if (!view.hasOpenDocument) return;
    if (sections.length > 0 && !sections.some((section) => section.id === view.activeSection)) store.update({ activeSection: sections[0]!.id });
  }, [sections, view.activeSection, view.hasOpenDocument, store]);

  useEffect(() => {
    const scroller = workspaceScroll.current;
    if (!view.hasOpenDocument || scroller === null || sections.length === 0) return undefined;
    const ids = sections.map((section) => section.id);
    const track = () => {
      const current = trackActiveSection(scroller, ids);
      if (current !== undefined && current !== store.getView().activeSection) store.update({ activeSection: current });
    };
    scroller.addEventListener("scroll", track, { passive: true });
    window.addEventListener("resize", track);
    return () => {
      scroller.removeEventListener("scroll", track);
      window.removeEventListener("resize", track);
    };
  }, [view.hasOpenDocument, sections, store]); // eslint-disable-line react-hooks/exhaustive-deps
}
