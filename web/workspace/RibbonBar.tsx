// The ribbon: three tabs (Home, View, Help) beside the status text and the
// collapse toggle; the Home tab's groups lay themselves out with
// `solveRibbonLayout` (density first, then collapsing groups into pop-up
// panels by priority); the Open, Asset and Liability menus open as popovers.

import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type KeyboardEvent, type ReactNode, type RefObject } from "react";
import { flushSync } from "react-dom";
import type { RecentFileEntry } from "../app/settings";
import { ChevronMark, FolderOpen } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { homeGroupPriorities, sameRibbonLayout, solveRibbonLayout, type RibbonDensity, type RibbonGroupMeasure, type RibbonLayout } from "./ribbonLayout";
import { recentFileDate } from "./WelcomePage";
import type { WorkspaceCommand } from "./workspaceCommands";

export type RibbonTab = "home" | "view" | "help";

export interface RibbonBarProps {
  readonly locale: Locale;
  readonly commands: ReadonlyMap<string, WorkspaceCommand>;
  readonly isDirty: boolean;
  readonly statusText: string;
  readonly localAiEnabled: boolean;
  readonly recentFiles: readonly RecentFileEntry[];
  readonly onOpenRecent: (entry: RecentFileEntry) => void;
  readonly onBrowse: () => void;
  readonly onRefreshRecent: () => Promise<void>;
}

interface OpenMenu {
  readonly id: string;
  readonly style: CSSProperties;
}

const densities: readonly RibbonDensity[] = ["large", "medium", "small"];

function menuPlacement(button: HTMLElement, maxWidth: number): CSSProperties {
  const rect = button.getBoundingClientRect();
  const width = Math.min(maxWidth, window.innerWidth * 0.88);
  const left = Math.min(Math.max(rect.left, 8), window.innerWidth - width - 8);
  return { position: "fixed", left, top: rect.bottom + 4, width };
}

function CommandButton({ command, size = "large", onRun, expanded, onOpenMenu }: {
  readonly command: WorkspaceCommand;
  readonly size?: "large" | "small";
  readonly onRun: (command: WorkspaceCommand) => void;
  readonly expanded?: boolean;
  readonly onOpenMenu?: (button: HTMLButtonElement) => void;
}) {
  const Icon = command.icon;
  const label = command.ribbonLabel ?? command.label;
  const spoken = command.ariaLabel ?? label.replace(/\s+/g, " ");
  return (
    <button
      type="button"
      className={command.className ? `ribbon-command ${size} ${command.className}` : `ribbon-command ${size}`}
      title={command.tooltip ?? spoken}
      aria-label={spoken}
      disabled={command.disabled}
      aria-pressed={command.pressed}
      aria-haspopup={command.choices ? "menu" : undefined}
      aria-expanded={command.choices ? expanded === true : undefined}
      data-command={command.id}
      data-workspace-panel-command={command.panel}
      onClick={(event) => (command.choices ? onOpenMenu?.(event.currentTarget) : onRun(command))}
    >
      <Icon className="ribbon-icon" data-ribbon-icon={command.iconName} size={size === "large" ? 27 : 18} />
      <span className="ribbon-command-label">{label}</span>
      {command.detail ? <span className="ribbon-command-detail">{command.detail}</span> : null}
      {command.badge ? (
        <span className="ribbon-command-badge" aria-hidden="true">
          {command.badge}
        </span>
      ) : null}
      {command.choices ? (
        <span className="ribbon-chevron" aria-hidden="true">
          <ChevronMark size={12} />
        </span>
      ) : null}
    </button>
  );
}

interface GroupSpec {
  readonly id: string;
  readonly label: string;
  readonly icon: WorkspaceCommand["icon"];
  readonly content: ReactNode;
  /** The collapsed toggle's label when it says more than the group's label ("Monitoring · …"). */
  readonly toggleLabel?: string;
}

type CommandRenderer = (id: string, size?: "large" | "small") => ReactNode;
type Translate = (key: string) => string;

/**
 * The Home tab's layout: every group measured at each density and collapsed,
 * then solved (`solveRibbonLayout`) for the width the content has. Measured
 * again when the groups' content, the fonts or the width change.
 */
function useRibbonLayout(tab: RibbonTab, hidden: boolean, localAiEnabled: boolean, closeAll: () => void) {
  const [layout, setLayout] = useState<RibbonLayout>({ density: "large", collapsed: [] });
  const content = useRef<HTMLDivElement>(null);
  const priorities = homeGroupPriorities(localAiEnabled);
  const measuredFor = useRef<string | undefined>(undefined);
  /** The content's width when the groups were last measured. */
  const measuredWidth = useRef<number | undefined>(undefined);
  const measure = useCallback((again = true) => {
    const element = content.current;
    if (element === null || tab !== "home" || hidden) {
      // Back on the home tab, the groups are measured again.
      measuredFor.current = undefined;
      measuredWidth.current = undefined;
      return;
    }
    const groups = [...element.querySelectorAll<HTMLElement>("[data-ribbon-group]")];
    // The widths depend only on the groups' content, the fonts and the width
    // available (a change of width comes through the resize observer, which
    // measures again). Each measure lays the window out several times over,
    // which costs as much as the page below is large: a render that changed
    // none of them keeps the layout solved before, and does not even ask for
    // a layout.
    const inputs = [globalThis.document.fonts?.status ?? "", JSON.stringify(priorities), ...groups.map((group) => group.innerHTML)].join("\u0000");
    if (!again && inputs === measuredFor.current) return;
    if (element.clientWidth === 0) return;
    measuredFor.current = inputs;
    measuredWidth.current = element.clientWidth;
    const { widths, available } = measureGroupWidths(element, groups);
    const measures: RibbonGroupMeasure[] = groups.map((group) => {
      const id = group.dataset.ribbonGroup ?? "";
      return { id, priority: priorities[id] ?? 0, widths: widths.get(id)! };
    });
    const next = solveRibbonLayout(available, measures);
    setLayout((current) => (sameRibbonLayout(current, next) ? current : next));
  }, [tab, hidden, priorities.preferences]); // eslint-disable-line react-hooks/exhaustive-deps

  const latestMeasure = useRef(measure);
  latestMeasure.current = measure;
  // The ribbon mounts with the page of a document being opened, whose first
  // layout (the whole window's) the first measure would force in the very
  // task that renders them. The first measure waits for the next frame
  // instead: its animation-frame callback lays the window out once, before
  // anything is painted, and the solved layout is rendered at once, so that
  // the first frame already shows it.
  const firstFrame = useRef(true);
  useLayoutEffect(() => {
    if (!firstFrame.current) measure(false);
  });
  useLayoutEffect(() => {
    const first = () => {
      firstFrame.current = false;
      flushSync(() => latestMeasure.current(false));
    };
    if (typeof requestAnimationFrame !== "function") {
      first();
      return undefined;
    }
    const frame = requestAnimationFrame(first);
    return () => {
      cancelAnimationFrame(frame);
      firstFrame.current = false;
    };
  }, []);
  useEffect(() => {
    const element = content.current;
    if (element === null || typeof ResizeObserver !== "function") return undefined;
    // The observer also reports the content's first size, and every change of
    // its height (a new density): only a new width asks for a new measure.
    const observer = new ResizeObserver(() => measure(element.clientWidth !== measuredWidth.current));
    observer.observe(element);
    const onResize = () => {
      closeAll();
      measure();
    };
    window.addEventListener("resize", onResize);
    // The labels' widths change once the page's fonts have loaded (a web view
    // may lay the first frames out with a fallback font), and whenever a font
    // loads later: each time, the groups are measured again.
    const fonts = globalThis.document.fonts as FontFaceSet | undefined;
    let live = true;
    const onFonts = () => {
      if (live) measure();
    };
    void fonts?.ready.then(onFonts);
    fonts?.addEventListener?.("loadingdone", onFonts);
    return () => {
      live = false;
      observer.disconnect();
      window.removeEventListener("resize", onResize);
      fonts?.removeEventListener?.("loadingdone", onFonts);
    };
  }, [measure, closeAll]);
  return { layout, content };
}

/**
 * Each group's width at each density and collapsed, and the width the
 * content offers. While it is measured, the ribbon keeps its box and contains
 * its layout, so that each density tried lays out the ribbon alone, not the
 * page too; everything it changes is put back, the focus included.
 */
function measureGroupWidths(element: HTMLDivElement, groups: readonly HTMLElement[]) {
  const box = element.getBoundingClientRect();
  const previousStyle = element.style.cssText;
  element.style.boxSizing = "border-box";
  element.style.width = `${box.width}px`;
  element.style.height = `${box.height}px`;
  element.style.contain = "strict";
  const previousDensity = element.dataset.density;
  const previousCollapsed = groups.map((group) => group.dataset.collapsed);
  const focused = document.activeElement as HTMLElement | null;
  const widths = new Map<string, Record<RibbonDensity | "collapsed", number>>();
  for (const group of groups) {
    group.dataset.collapsed = "false";
    widths.set(group.dataset.ribbonGroup ?? "", { large: 0, medium: 0, small: 0, collapsed: 0 });
  }
  for (const density of densities) {
    element.dataset.density = density;
    for (const group of groups) widths.get(group.dataset.ribbonGroup ?? "")![density] = group.getBoundingClientRect().width;
  }
  for (const group of groups) {
    group.dataset.collapsed = "true";
    widths.get(group.dataset.ribbonGroup ?? "")!.collapsed = group.getBoundingClientRect().width;
  }
  if (previousDensity !== undefined) element.dataset.density = previousDensity;
  groups.forEach((group, index) => {
    const previous = previousCollapsed[index];
    if (previous === undefined) delete group.dataset.collapsed;
    else group.dataset.collapsed = previous;
  });
  const style = getComputedStyle(element);
  const available = element.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
  element.style.cssText = previousStyle;
  if (focused && document.activeElement !== focused) focused.focus({ preventScroll: true });
  return { widths, available };
}

/**
 * The open menu or collapsed group's panel: opening, closing on an outside
 * press or Escape, the keyboard inside a menu, and where the focus goes
 * before a chosen command runs.
 */
function useRibbonMenus(root: RefObject<HTMLDivElement | null>, onRefreshRecent: () => Promise<void>) {
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [panel, setPanel] = useState<{ id: string; style: CSSProperties } | null>(null);
  const closeAll = useCallback(() => {
    setMenu(null);
    setPanel(null);
  }, []);

  // While a menu or a group panel is open the header rises above the side panel, so that the popover is never under it.
  const popoverOpen = menu !== null || panel !== null;
  useEffect(() => {
    const header = root.current?.closest(".app-sticky-header");
    if (!popoverOpen || !header) return undefined;
    header.classList.add("has-open-popover");
    return () => header.classList.remove("has-open-popover");
  }, [popoverOpen]); // eslint-disable-line react-hooks/exhaustive-deps

  // A pointer press outside the ribbon's menus and panels closes them.
  useEffect(() => {
    if (menu === null && panel === null) return undefined;
    const onPointer = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (target?.closest(".ribbon-popover, .ribbon-group-toggle, [aria-haspopup='menu'], .ribbon-adaptive-group[data-open='true']")) return;
      closeAll();
    };
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape") closeAll();
    };
    document.addEventListener("pointerdown", onPointer, true);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("pointerdown", onPointer, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [menu, panel, closeAll]);

  /**
   * Before a command runs, the focus goes where it belongs once the command
   * is done: the toggle of the collapsed group it sits in, else the button of
   * the menu it was chosen from. A dialog the command opens gives the focus
   * back to that control when it closes.
   */
  const focusHome = () => {
    const menuButton = menu ? root.current?.querySelector<HTMLElement>(`.ribbon-content [data-command="${menu.id}"]`) : null;
    const group = (menuButton ?? null)?.closest<HTMLElement>('[data-collapsed="true"]') ?? (panel ? root.current?.querySelector<HTMLElement>(`[data-ribbon-group="${panel.id}"]`) : null);
    const target = group?.querySelector<HTMLElement>(":scope > .ribbon-group-toggle") ?? menuButton;
    target?.focus({ preventScroll: true });
  };
  const runChoice = (action: () => void) => {
    focusHome();
    closeAll();
    action();
  };
  const run = (command: WorkspaceCommand) => runChoice(() => command.run?.());
  // A menu takes the focus on its first enabled item when it opens, so that
  // the arrows, Home, End and Escape work at once from the keyboard.
  const menuElement = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (menu === null) return;
    menuElement.current?.querySelector<HTMLElement>('[role="menuitem"]:not(:disabled)')?.focus({ preventScroll: true });
  }, [menu?.id]); // eslint-disable-line react-hooks/exhaustive-deps
  const onMenuKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const items = [...event.currentTarget.querySelectorAll<HTMLElement>('[role="menuitem"]:not(:disabled)')];
    if (event.key === "Escape" || event.key === "Tab") {
      // Escape gives the focus back to the menu's button; Tab moves on from it.
      if (event.key === "Escape") event.preventDefault();
      event.stopPropagation();
      focusHome();
      closeAll();
      return;
    }
    const index = items.indexOf(document.activeElement as HTMLElement);
    const next =
      event.key === "ArrowDown" ? items[(index + 1) % items.length] : event.key === "ArrowUp" ? items[(index - 1 + items.length) % items.length] : event.key === "Home" ? items[0] : event.key === "End" ? items[items.length - 1] : undefined;
    if (next === undefined) return;
    event.preventDefault();
    next.focus();
  };
  const openMenu = async (id: string, button: HTMLElement, width: number) => {
    if (menu?.id === id) {
      setMenu(null);
      return;
    }
    if (id === "open-document") await onRefreshRecent();
    setMenu({ id, style: menuPlacement(button, width) });
  };
  const togglePanel = (id: string, button: HTMLElement) => {
    if (panel?.id === id) {
      setPanel(null);
      return;
    }
    setMenu(null);
    const rect = button.getBoundingClientRect();
    setPanel({ id, style: { left: Math.min(Math.max(rect.left, 8), window.innerWidth - 200 - 8), top: rect.bottom + 4, maxHeight: Math.max(120, window.innerHeight - rect.bottom - 12) } });
  };
  return { menu, panel, closeAll, run, runChoice, onMenuKey, openMenu, togglePanel, menuElement };
}

type RibbonMenus = ReturnType<typeof useRibbonMenus>;

/** The Home tab's groups, each with the commands the workspace offers. */
function homeGroupSpecs(commands: ReadonlyMap<string, WorkspaceCommand>, locale: Locale, command: CommandRenderer, openCommand: ReactNode): GroupSpec[] {
  const text = (key: string) => uiText(locale, key);
  const homeGroups: GroupSpec[] = [
    {
      id: "file",
      label: text("ribbon.group.file"),
      icon: FolderOpen,
      content: (
        <>
          {command("new-document")}
          {openCommand}
          {command("save")}
          <div className="ribbon-command-stack">
            {command("save-as", "small")}
            {command("close", "small")}
          </div>
        </>
      ),
    },
    { id: "edit", label: text("ribbon.group.edit"), icon: commands.get("undo")!.icon, content: command("undo") },
  ];
  if (commands.has("organization")) {
    homeGroups.push({
      id: "portfolio",
      label: text("ribbon.group.portfolio"),
      icon: commands.get("organization")!.icon,
      content: (
        <>
          <div className="ribbon-command-stack">
            {command("organization", "small")}
            {command("operations", "small")}
          </div>
          {commands.has("properties") ? command("properties") : null}
        </>
      ),
    });
  }
  if (commands.has("new-asset")) {
    homeGroups.push({
      id: "add",
      label: text("ribbon.group.add"),
      icon: commands.get("new-asset")!.icon,
      content: (
        <>
          {command("new-asset")}
          {command("new-liability")}
          {command("new-investment-goal")}
        </>
      ),
    });
  }
  if (commands.has("refresh") || commands.has("portfolio-checks")) {
    const checksStatus = commands.get("portfolio-checks")?.ariaLabel;
    homeGroups.push({
      id: "monitoring",
      label: text("ribbon.group.monitoring"),
      ...(checksStatus !== undefined ? { toggleLabel: uiText(locale, "ribbon.groupStatus", { group: text("ribbon.group.monitoring"), status: checksStatus }) } : {}),
      icon: (commands.get("refresh") ?? commands.get("portfolio-checks"))!.icon,
      content: (
        <>
          {command("refresh")}
          {command("portfolio-checks")}
        </>
      ),
    });
  }
  if (commands.has("settings")) {
    const assistantStatus = commands.get("assistant-panel")?.pressed === true ? commands.get("assistant-panel")?.label : undefined;
    homeGroups.push({
      id: "preferences",
      label: text("ribbon.group.application"),
      ...(assistantStatus !== undefined ? { toggleLabel: uiText(locale, "ribbon.groupStatus", { group: text("ribbon.group.application"), status: assistantStatus }) } : {}),
      icon: commands.get("settings")!.icon,
      content: (
        <>
          {command("settings")}
          {command("assistant-panel")}
        </>
      ),
    });
  }
  return homeGroups;
}

/** A Home group: its commands, or, collapsed, the toggle that opens them in a panel. */
function RibbonGroup({ group, collapsed, menus }: { readonly group: GroupSpec; readonly collapsed: boolean; readonly menus: RibbonMenus }) {
  const open = collapsed && menus.panel?.id === group.id;
  const Icon = group.icon;
  const toggleLabel = group.toggleLabel ?? group.label;
  return (
    <div className="ribbon-adaptive-group" data-ribbon-group={group.id} data-collapsed={String(collapsed)} data-open={String(open)}>
      <button
        type="button"
        className="ribbon-command large ribbon-group-toggle"
        aria-label={toggleLabel}
        title={toggleLabel}
        aria-expanded={open}
        tabIndex={collapsed ? undefined : -1}
        aria-hidden={collapsed ? undefined : true}
        onClick={(event) => menus.togglePanel(group.id, event.currentTarget)}
      >
        <Icon className="ribbon-icon" size={27} />
        <span className="ribbon-command-label">{group.label}</span>
      </button>
      <div className="ribbon-group-commands" style={open ? menus.panel?.style : undefined}>
        {group.content}
      </div>
      <span className="ribbon-group-caption">{group.label}</span>
    </div>
  );
}

/** A fixed group of the View and Help tabs. */
function RibbonSection({ caption, children, role, label, className }: { readonly caption: string; readonly children: ReactNode; readonly role?: string; readonly label?: string; readonly className?: string }) {
  return (
    <div className="ribbon-adaptive-group ribbon-section">
      <div className={className ? `ribbon-group-commands ${className}` : "ribbon-group-commands"} role={role} aria-label={label}>
        {children}
      </div>
      <span className="ribbon-group-caption">{caption}</span>
    </div>
  );
}

function ViewTabContent({ commands, text, command }: { readonly commands: ReadonlyMap<string, WorkspaceCommand>; readonly text: Translate; readonly command: CommandRenderer }) {
  return (
    <div className="ribbon-content" role="tabpanel">
      <RibbonSection caption={text("ribbon.group.privacy")}>{command("obfuscate")}</RibbonSection>
      {commands.has("group-family") ? (
        <>
          <RibbonSection caption={text("ribbon.group.grouping")}>
            {command("group-family")}
            {command("group-depositary")}
          </RibbonSection>
          <RibbonSection caption={text("view.sort")} className="ribbon-segmented" role="group" label={text("view.sort")}>
            {["sort-alpha-asc", "sort-alpha-desc", "sort-value-desc", "sort-value-asc", "sort-performance-desc", "sort-performance-asc"].map((id) => command(id, "small"))}
          </RibbonSection>
        </>
      ) : null}
    </div>
  );
}

function HelpTabContent({ commands, text, command }: { readonly commands: ReadonlyMap<string, WorkspaceCommand>; readonly text: Translate; readonly command: CommandRenderer }) {
  const sections: readonly (readonly [string, string])[] = [
    ["show-getting-started", "ribbon.group.gettingStarted"],
    ["check-updates", "ribbon.group.updates"],
    ["problem-report", "ribbon.group.support"],
    ["about", "ribbon.group.application"],
  ];
  return (
    <div className="ribbon-content" role="tabpanel">
      {sections.map(([id, caption]) =>
        commands.has(id) ? (
          <RibbonSection key={id} caption={text(caption)}>
            {command(id)}
          </RibbonSection>
        ) : null,
      )}
    </div>
  );
}

/** The open menu: the recent files with "Browse", or the choices of a command with choices. */
function RibbonMenu({ props, text, menus }: { readonly props: RibbonBarProps; readonly text: Translate; readonly menus: RibbonMenus }) {
  const { menu, menuElement, onMenuKey, runChoice } = menus;
  if (menu === null) return null;
  if (menu.id === "open-document") {
    return (
      <div ref={menuElement} className="popover-menu ribbon-popover ribbon-recent-menu" role="menu" aria-label={text("file.recent")} style={menu.style} onKeyDown={onMenuKey}>
        <strong>{text("file.recent")}</strong>
        {props.recentFiles.length === 0 ? <p>{text("common.noRecentFiles")}</p> : null}
        {props.recentFiles.slice(0, 5).map((entry) => (
          <button key={entry.id} type="button" role="menuitem" disabled={entry.path === undefined} title={entry.path ?? entry.name} onClick={() => runChoice(() => props.onOpenRecent(entry))}>
            <span>{entry.name}</span>
            <small>{entry.savedAt === undefined ? "-" : recentFileDate(entry.savedAt, props.locale, "default") || entry.savedAt}</small>
          </button>
        ))}
        <button type="button" role="menuitem" onClick={() => runChoice(props.onBrowse)}>
          {text("file.browse")}
        </button>
      </div>
    );
  }
  const menuCommand = props.commands.get(menu.id);
  if (!menuCommand?.choices) return null;
  return (
    <div ref={menuElement} className="popover-menu ribbon-popover" role="menu" aria-label={menuCommand.label} style={menu.style} onKeyDown={onMenuKey}>
      <strong>{menuCommand.label}</strong>
      {menuCommand.choices.map((choice) => {
        const Icon = choice.icon;
        return (
          <button key={choice.id} type="button" role="menuitem" disabled={choice.disabled} onClick={() => runChoice(choice.run)}>
            <span className="ribbon-menu-choice">
              <Icon className="ribbon-icon" data-ribbon-icon={choice.iconName} size={20} />
              {choice.label}
            </span>
          </button>
        );
      })}
    </div>
  );
}

/** The tab list (arrow keys, Home and End move between tabs), the status text and the collapse toggle. */
function RibbonTopRow({ text, tab, hidden, isDirty, statusText, onSelectTab, onToggleHidden, root }: {
  readonly text: Translate;
  readonly tab: RibbonTab;
  readonly hidden: boolean;
  readonly isDirty: boolean;
  readonly statusText: string;
  readonly onSelectTab: (tab: RibbonTab) => void;
  readonly onToggleHidden: () => void;
  readonly root: RefObject<HTMLDivElement | null>;
}) {
  const onTabKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    const tabs: RibbonTab[] = ["home", "view", "help"];
    const index = tabs.indexOf(tab);
    const next =
      event.key === "ArrowRight" ? tabs[(index + 1) % 3] : event.key === "ArrowLeft" ? tabs[(index + 2) % 3] : event.key === "Home" ? tabs[0] : event.key === "End" ? tabs[2] : undefined;
    if (next === undefined) return;
    event.preventDefault();
    onSelectTab(next);
    root.current?.querySelector<HTMLButtonElement>(`[data-tab="${next}"]`)?.focus();
  };
  return (
    <div className="ribbon-top-row">
      <div className="ribbon-tab-list" role="tablist" aria-label={text("ribbon.tabs")}>
        {(["home", "view", "help"] as const).map((id) => (
          <button key={id} type="button" role="tab" data-tab={id} aria-selected={tab === id} tabIndex={tab === id ? 0 : -1} onClick={() => onSelectTab(id)} onKeyDown={onTabKey}>
            {text(`ribbon.${id}`)}
          </button>
        ))}
      </div>
      <div className="ribbon-status" role="status" data-dirty={String(isDirty)}>
        {isDirty ? <span className="ribbon-dirty-mark" aria-hidden="true" /> : null}
        <span className="ribbon-status-text">{statusText}</span>
      </div>
      <button
        type="button"
        className="ribbon-collapse-toggle"
        aria-label={text(hidden ? "ribbon.expand" : "ribbon.collapse")}
        title={text(hidden ? "ribbon.expand" : "ribbon.collapse")}
        aria-expanded={!hidden}
        onClick={onToggleHidden}
      >
        <span data-expanded={!hidden} className="section-card-chevron">
          <ChevronMark size={16} />
        </span>
      </button>
    </div>
  );
}

export function RibbonBar(props: RibbonBarProps) {
  const { locale, commands } = props;
  const text = (key: string) => uiText(locale, key);
  const [tab, setTab] = useState<RibbonTab>("home");
  const [hidden, setHidden] = useState(false);
  const [focusInput, setFocusInput] = useState<"pointer" | "keyboard">("pointer");
  const root = useRef<HTMLDivElement>(null);
  const menus = useRibbonMenus(root, props.onRefreshRecent);
  const { layout, content } = useRibbonLayout(tab, hidden, props.localAiEnabled, menus.closeAll);

  const selectTab = (next: RibbonTab) => {
    menus.closeAll();
    setHidden(false);
    setTab(next);
  };
  const command: CommandRenderer = (id, size = "large") => {
    const entry = commands.get(id);
    if (entry === undefined) return null;
    return <CommandButton key={id} command={entry} size={size} onRun={menus.run} expanded={menus.menu?.id === id} onOpenMenu={(button) => void menus.openMenu(id, button, 340)} />;
  };
  const openCommand = commands.get("open-document");
  const openButton = openCommand ? (
    <CommandButton command={{ ...openCommand, choices: [] }} onRun={menus.run} expanded={menus.menu?.id === "open-document"} onOpenMenu={(button) => void menus.openMenu("open-document", button, 360)} />
  ) : null;

  return (
    <div
      ref={root}
      className="modern-ribbon"
      data-focus-input={focusInput}
      onPointerDown={() => setFocusInput("pointer")}
      onKeyDown={(event) => {
        if (!["Alt", "Control", "Meta", "Shift"].includes(event.key)) setFocusInput("keyboard");
      }}
    >
      <RibbonTopRow
        text={text}
        tab={tab}
        hidden={hidden}
        isDirty={props.isDirty}
        statusText={props.statusText}
        onSelectTab={selectTab}
        onToggleHidden={() => {
          menus.closeAll();
          setHidden(!hidden);
        }}
        root={root}
      />
      {hidden ? null : tab === "home" ? (
        <div ref={content} className="ribbon-content ribbon-home-content" data-density={layout.density} role="tabpanel">
          {homeGroupSpecs(commands, locale, command, openButton).map((group) => (
            <RibbonGroup key={group.id} group={group} collapsed={layout.collapsed.includes(group.id)} menus={menus} />
          ))}
        </div>
      ) : tab === "view" ? (
        <ViewTabContent commands={commands} text={text} command={command} />
      ) : (
        <HelpTabContent commands={commands} text={text} command={command} />
      )}
      <RibbonMenu props={props} text={text} menus={menus} />
    </div>
  );
}
