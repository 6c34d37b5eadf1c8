// The side panel that the checks share with the local assistant: tabs, a
// close button that names the shown tab, and a resize handle.

import { useRef, useState, type KeyboardEvent as ReactKeyboardEvent, type PointerEvent as ReactPointerEvent, type ReactNode } from "react";
import { defaultAssistantPanelWidth, maximumAssistantPanelWidth, minimumAssistantPanelWidth } from "../app/settings";
import { CrossMark, ListChecks } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { fillPlaceholders } from "../i18n/messages";
import { checksTexts } from "./checksTexts";
import {
  draggedSidePanelWidth,
  shownSidePanelTab,
  sidePanelDragMinimumWindowWidth,
  sidePanelTabs,
  sidePanelWidthForKey,
  type SidePanelTab,
} from "./sidePanel";

export interface WorkspaceSidePanelProps {
  readonly locale: Locale;
  readonly checksOpen: boolean;
  /** Whether the assistant panel is visible (only when its content is given). */
  readonly assistantOpen: boolean;
  readonly active: SidePanelTab;
  readonly onSelect: (tab: SidePanelTab) => void;
  readonly onClose: (tab: SidePanelTab) => void;
  /** The width applied now, in pixels. */
  readonly width: number;
  /** A new width while resizing; `store` is true when it should be kept in the settings. */
  readonly onWidthChange: (width: number, store: boolean) => void;
  readonly content: { readonly checks: ReactNode; readonly assistant?: ReactNode; readonly assistantTitle?: string };
}

export const sidePanelTabId = (tab: SidePanelTab) => `workspace-side-tab-${tab}`;

export function WorkspaceSidePanel({ locale, checksOpen, assistantOpen, active, onSelect, onClose, width, onWidthChange, content }: WorkspaceSidePanelProps) {
  const t = checksTexts[locale];
  const assistantShown = assistantOpen && content.assistant !== undefined;
  const tabs = sidePanelTabs(checksOpen, assistantShown);
  const shown = shownSidePanelTab(checksOpen, active, assistantShown);
  const title = (tab: SidePanelTab) => (tab === "checks" ? t.title : (content.assistantTitle ?? ""));
  const tabRefs = useRef(new Map<SidePanelTab, HTMLButtonElement>());
  const drag = useRef<{ readonly startX: number; readonly startWidth: number; last: number } | undefined>(undefined);
  const [keyWidth, setKeyWidth] = useState<number | undefined>(undefined);

  const moveTo = (tab: SidePanelTab | undefined) => {
    if (tab === undefined) return;
    onSelect(tab);
    tabRefs.current.get(tab)?.focus();
  };
  const onTabKey = (event: ReactKeyboardEvent, tab: SidePanelTab) => {
    const index = tabs.indexOf(tab);
    const next =
      event.key === "ArrowRight" ? tabs[(index + 1) % tabs.length]
      : event.key === "ArrowLeft" ? tabs[(index - 1 + tabs.length) % tabs.length]
      : event.key === "Home" ? tabs[0]
      : event.key === "End" ? tabs[tabs.length - 1]
      : undefined;
    if (next === undefined) return;
    event.preventDefault();
    moveTo(next);
  };

  const onPointerDown = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (window.innerWidth <= sidePanelDragMinimumWindowWidth || event.button !== 0) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    drag.current = { startX: event.clientX, startWidth: width, last: width };
  };
  const onPointerMove = (event: ReactPointerEvent<HTMLDivElement>) => {
    const state = drag.current;
    if (state === undefined) return;
    state.last = draggedSidePanelWidth(state.startWidth, state.startX, event.clientX);
    onWidthChange(state.last, false);
  };
  const endDrag = () => {
    const state = drag.current;
    if (state === undefined) return;
    drag.current = undefined;
    onWidthChange(state.last, true);
  };
  const onHandleKey = (event: ReactKeyboardEvent) => {
    const next = sidePanelWidthForKey(event.key, keyWidth ?? width);
    if (next === undefined) return;
    event.preventDefault();
    setKeyWidth(next);
    onWidthChange(next, false);
  };
  const storeKeyWidth = () => {
    if (keyWidth === undefined) return;
    setKeyWidth(undefined);
    onWidthChange(keyWidth, true);
  };

  const hidden = tabs.length === 0;
  return (
    <aside className={`assistant-panel shared-workspace-panel${hidden ? " is-hidden" : ""}`} hidden={hidden} aria-label={title(shown)}>
      <div
        className="side-panel-resize-handle"
        role="separator"
        aria-orientation="vertical"
        aria-label={t.resize}
        aria-valuemin={minimumAssistantPanelWidth}
        aria-valuemax={maximumAssistantPanelWidth}
        aria-valuenow={keyWidth ?? width}
        tabIndex={0}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={endDrag}
        onPointerCancel={endDrag}
        onKeyDown={onHandleKey}
        onKeyUp={storeKeyWidth}
        onBlur={storeKeyWidth}
        onDoubleClick={() => onWidthChange(defaultAssistantPanelWidth, true)}
      />
      <header className="side-panel-header">
        <div role="tablist" aria-label={title(shown)} className="side-panel-tabs">
          {tabs.map((tab) => (
            <button
              key={tab}
              ref={(element) => {
                if (element) tabRefs.current.set(tab, element);
                else tabRefs.current.delete(tab);
              }}
              id={sidePanelTabId(tab)}
              type="button"
              role="tab"
              aria-selected={tab === shown}
              aria-controls={`workspace-side-content-${tab}`}
              tabIndex={tab === shown ? 0 : -1}
              onClick={() => onSelect(tab)}
              onKeyDown={(event) => onTabKey(event, tab)}
            >
              {tab === "checks" ? <ListChecks size={16} /> : null}
              {title(tab)}
            </button>
          ))}
        </div>
        <button type="button" className="dialog-close-button" aria-label={fillPlaceholders(t.close, { panel: title(shown) })} onClick={() => onClose(shown)}>
          <CrossMark size={18} />
        </button>
      </header>
      {/* The assistant stays mounted while hidden: its conversation lives as long as the panel. */}
      {content.assistant !== undefined ? (
        <div
          id="workspace-side-content-assistant"
          role={tabs.includes("assistant") ? "tabpanel" : undefined}
          aria-labelledby={tabs.includes("assistant") ? sidePanelTabId("assistant") : undefined}
          hidden={shown !== "assistant" || !tabs.includes("assistant")}
          className="side-panel-content"
        >
          {content.assistant}
        </div>
      ) : null}
      {tabs.includes("checks") ? (
        <div id="workspace-side-content-checks" role="tabpanel" aria-labelledby={sidePanelTabId("checks")} hidden={shown !== "checks"} className="side-panel-content">
          {content.checks}
        </div>
      ) : null}
    </aside>
  );
}
