// The desktop navigation (pages, the current page's sections, the portfolio
// search; its collapsed state kept in local storage) and the compact
// navigation of narrow windows (top bar, section rail, bottom tabs and the
// command sheet).

import { useEffect, useRef, useState, type ComponentType } from "react";
import type { ArtworkIconProps } from "../dialogs/AppIcon";
import { ChevronMark, CrossMark, SearchMark } from "../dialogs/icons";
import { artworks, type ArtworkName } from "../dialogs/icons/artworks";
import { createArtworkIcon } from "../dialogs/AppIcon";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { readNavigationCollapsed, writeNavigationCollapsed } from "./navigationState";
import type { SectionRow } from "./wiring";
import type { WorkspaceCommand } from "./workspaceCommands";

export interface NavigationItem {
  readonly id: string;
  readonly label: string;
  readonly shortLabel: string;
  readonly icon: ArtworkName;
  readonly badge?: number;
}

export interface SearchProps {
  readonly value: string;
  readonly onChange: (text: string) => void;
}

const iconCache = new Map<ArtworkName, ComponentType<ArtworkIconProps>>();
function iconFor(name: ArtworkName): ComponentType<ArtworkIconProps> {
  let icon = iconCache.get(name);
  if (icon === undefined) {
    icon = createArtworkIcon(artworks[name]);
    iconCache.set(name, icon);
  }
  return icon;
}

export function PortfolioSearchField({ locale, search, autoFocus }: { readonly locale: Locale; readonly search: SearchProps; readonly autoFocus?: boolean }) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!autoFocus) return undefined;
    const frame = requestAnimationFrame(() => input.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [autoFocus]);
  const label = uiText(locale, "portfolio.searchLabel");
  return (
    <div className="portfolio-search-field">
      <SearchMark size={16} />
      <input
        ref={input}
        type="search"
        aria-label={label}
        placeholder={uiText(locale, "portfolio.searchPlaceholder")}
        value={search.value}
        onChange={(event) => search.onChange(event.target.value)}
      />
      {search.value !== "" ? (
        <button type="button" className="portfolio-search-clear" aria-label={uiText(locale, "portfolio.searchClear")} title={uiText(locale, "portfolio.searchClear")} onClick={() => search.onChange("")}>
          <CrossMark size={14} />
        </button>
      ) : null}
    </div>
  );
}

export interface DesktopNavigationProps {
  readonly locale: Locale;
  readonly items: readonly NavigationItem[];
  readonly sections: readonly SectionRow[];
  readonly activeItem: string;
  readonly activeSection: string;
  readonly search?: SearchProps;
  readonly onSelectItem: (id: string) => void;
  readonly onSelectSection: (id: string) => void;
  readonly onCollapsedChange?: (collapsed: boolean) => void;
}

export function DesktopNavigation({ locale, items, sections, activeItem, activeSection, search, onSelectItem, onSelectSection, onCollapsedChange }: DesktopNavigationProps) {
  const [collapsed, setCollapsed] = useState(() => readNavigationCollapsed());
  const [sectionsHidden, setSectionsHidden] = useState<string | null>(null);
  const [floatingSearch, setFloatingSearch] = useState<{ top: number; left: number } | null>(null);
  useEffect(() => onCollapsedChange?.(collapsed), [collapsed, onCollapsedChange]);
  useEffect(() => setFloatingSearch(null), [activeItem, collapsed, search === undefined]);
  const text = (key: string) => uiText(locale, key);
  const toggle = () => {
    const next = !collapsed;
    setCollapsed(next);
    writeNavigationCollapsed(next);
  };
  const current = items.find((item) => item.id === activeItem);
  return (
    <nav className={collapsed ? "desktop-navigation is-collapsed" : "desktop-navigation"} aria-label={text("mainTabs.label")}>
      <button type="button" className="desktop-navigation-toggle" aria-expanded={!collapsed} onClick={toggle} title={text(collapsed ? "navigation.expand" : "navigation.collapse")}>
        <span className="section-card-chevron" data-expanded={!collapsed}>
          <ChevronMark size={16} />
        </span>
        <span className="desktop-navigation-label">{text(collapsed ? "navigation.expand" : "navigation.collapse")}</span>
      </button>
      <ul className="desktop-navigation-items">
        {items.map((item) => {
          const Icon = iconFor(item.icon);
          const active = item.id === activeItem;
          const accessible = collapsed && item.badge ? `${item.label} (${item.badge})` : item.label;
          return (
            <li key={item.id}>
              <button
                type="button"
                className={active ? "desktop-navigation-item is-active" : "desktop-navigation-item"}
                aria-current={active ? "page" : undefined}
                aria-label={collapsed ? accessible : undefined}
                title={accessible}
                onClick={() => {
                  if (active) setSectionsHidden(sectionsHidden === item.id ? null : item.id);
                  else {
                    setSectionsHidden(null);
                    onSelectItem(item.id);
                  }
                }}
              >
                <Icon size={24} />
                <span className="desktop-navigation-label">{item.label}</span>
                {item.badge ? <span className="count-badge">{item.badge}</span> : null}
              </button>
              {active && sectionsHidden !== item.id ? (
                <div className="desktop-navigation-sections" role="group" aria-label={`${text("navigation.sections")} - ${current?.label ?? ""}`}>
                  {search ? (
                    collapsed ? (
                      <button
                        type="button"
                        className="desktop-navigation-section desktop-navigation-search-button"
                        aria-label={text("portfolio.searchLabel")}
                        title={text("portfolio.searchLabel")}
                        onClick={(event) => {
                          if (floatingSearch) {
                            setFloatingSearch(null);
                            return;
                          }
                          const rect = event.currentTarget.getBoundingClientRect();
                          setFloatingSearch({
                            top: Math.min(Math.max(rect.top - 2, 12), window.innerHeight - 58),
                            left: Math.min(Math.max(rect.right + 10, 12), window.innerWidth - 304),
                          });
                        }}
                      >
                        <SearchMark size={18} />
                      </button>
                    ) : (
                      <PortfolioSearchField locale={locale} search={search} />
                    )
                  ) : null}
                  {sections.map((section) => (
                    <button
                      key={section.id}
                      type="button"
                      className={section.id === activeSection ? "desktop-navigation-section is-active" : "desktop-navigation-section"}
                      aria-current={section.id === activeSection ? "location" : undefined}
                      title={collapsed ? section.label : undefined}
                      onClick={() => onSelectSection(section.id)}
                    >
                      <span className="desktop-navigation-label">{section.label}</span>
                    </button>
                  ))}
                </div>
              ) : null}
            </li>
          );
        })}
      </ul>
      {floatingSearch && search ? (
        <FloatingSearch locale={locale} search={search} position={floatingSearch} onClose={() => setFloatingSearch(null)} />
      ) : null}
    </nav>
  );
}

function FloatingSearch({ locale, search, position, onClose }: { readonly locale: Locale; readonly search: SearchProps; readonly position: { top: number; left: number }; readonly onClose: () => void }) {
  const panel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onPointer = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (panel.current?.contains(target) || target?.closest(".desktop-navigation-search-button")) return;
      onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    document.addEventListener("pointerdown", onPointer, true);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("pointerdown", onPointer, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [onClose]);
  return (
    <div ref={panel} className="desktop-navigation-floating-search popover-menu" style={{ position: "fixed", top: position.top, left: position.left, width: 292 }}>
      <PortfolioSearchField locale={locale} search={search} autoFocus />
    </div>
  );
}

// ---------------------------------------------------------------------------
// Compact navigation

/** The compact menu's sections and their command ids, in order. */
export const compactMenuSections: readonly { readonly key: string; readonly ids: readonly string[] }[] = [
  { key: "mobile.primaryActions", ids: ["refresh", "organization", "new-asset", "new-liability", "new-investment-goal", "operations", "portfolio-checks", "assistant-panel"] },
  {
    key: "mobile.portfolioActions",
    ids: ["undo", "properties", "settings", "obfuscate", "group-family", "group-depositary", "sort-alpha-asc", "sort-alpha-desc", "sort-value-desc", "sort-value-asc", "sort-performance-desc", "sort-performance-asc"],
  },
  { key: "mobile.fileActions", ids: ["new-document", "open-document", "save", "save-as"] },
  { key: "ribbon.help", ids: ["check-updates", "problem-report", "about"] },
];

export interface SmartphoneNavigationProps {
  readonly locale: Locale;
  readonly items: readonly NavigationItem[];
  readonly sections: readonly SectionRow[];
  readonly activeItem: string;
  readonly activeSection: string;
  readonly commands: ReadonlyMap<string, WorkspaceCommand>;
  readonly onSelectItem: (id: string) => void;
  readonly onSelectSection: (id: string) => void;
}

function CommandSheet({ locale, commands, onClose }: { readonly locale: Locale; readonly commands: ReadonlyMap<string, WorkspaceCommand>; readonly onClose: () => void }) {
  const [subList, setSubList] = useState<WorkspaceCommand | null>(null);
  const sheet = useRef<HTMLElement>(null);
  useDialogKeyboardShortcuts({ onCancel: onClose });
  useEffect(() => {
    sheet.current?.querySelector<HTMLButtonElement>(".smartphone-command-row:not(:disabled)")?.focus();
  }, [subList]);
  const text = (key: string) => uiText(locale, key);
  const runThen = (run: () => void) => {
    onClose();
    run();
  };
  return (
    <DialogPortal onBackdropClick={onClose}>
      <section ref={sheet} className="smartphone-command-sheet" role="dialog" aria-modal="true" aria-label={text("mobile.menu")}>
        <header className="smartphone-sheet-header">
          {subList ? (
            <button type="button" className="smartphone-back-button" onClick={() => setSubList(null)}>
              {text("mobile.back")}
            </button>
          ) : null}
          <strong>{subList ? subList.label : text("mobile.menu")}</strong>
          <button type="button" className="smartphone-close-button" aria-label={text("common.close")} title={text("common.close")} onClick={onClose}>
            <CrossMark size={20} />
          </button>
        </header>
        {subList ? (
          subList.choices?.map((choice) => {
            const Icon = choice.icon;
            return (
              <button key={choice.id} type="button" className="smartphone-command-row" disabled={choice.disabled} onClick={() => runThen(choice.run)}>
                <Icon size={22} />
                {choice.label}
              </button>
            );
          })
        ) : (
          compactMenuSections.map((section) => {
            const offered = section.ids.flatMap((id) => {
              const command = commands.get(id);
              return command ? [command] : [];
            });
            if (offered.length === 0) return null;
            return (
              <div key={section.key} className="smartphone-command-section">
                <h3>{text(section.key)}</h3>
                {offered.map((command) => {
                  const Icon = command.icon;
                  return (
                    <button
                      key={command.id}
                      type="button"
                      className="smartphone-command-row"
                      data-command={command.id}
                      data-workspace-panel-command={command.panel}
                      disabled={command.disabled}
                      aria-pressed={command.pressed}
                      onClick={() => (command.choices ? setSubList(command) : runThen(() => command.run?.()))}
                    >
                      <Icon size={22} />
                      {command.label}
                    </button>
                  );
                })}
              </div>
            );
          })
        )}
      </section>
    </DialogPortal>
  );
}

/**
 * The pages after Portfolio, in a modal sheet: its first page takes the focus
 * when it opens; Escape or the backdrop closes it (the caller gives the focus
 * back to the More tab).
 */
function MoreSheet({ locale, items, onClose, onSelectItem }: {
  readonly locale: Locale;
  readonly items: readonly NavigationItem[];
  readonly onClose: () => void;
  readonly onSelectItem: (id: string) => void;
}) {
  const sheet = useRef<HTMLElement>(null);
  useDialogKeyboardShortcuts({ onCancel: onClose });
  useEffect(() => {
    sheet.current?.querySelector<HTMLButtonElement>(".smartphone-command-row:not(:disabled)")?.focus();
  }, []);
  return (
    <DialogPortal onBackdropClick={onClose}>
      <section ref={sheet} className="smartphone-command-sheet is-more-sheet" role="dialog" aria-modal="true" aria-label={uiText(locale, "mobile.more")}>
        {items.map((item) => (
          <button key={item.id} type="button" className="smartphone-command-row" onClick={() => onSelectItem(item.id)}>
            {item.label}
          </button>
        ))}
      </section>
    </DialogPortal>
  );
}

export function SmartphoneNavigation({ locale, items, sections, activeItem, activeSection, commands, onSelectItem, onSelectSection }: SmartphoneNavigationProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const [moreOpen, setMoreOpen] = useState(false);
  const menuButton = useRef<HTMLButtonElement>(null);
  const moreButton = useRef<HTMLButtonElement>(null);
  const rail = useRef<HTMLDivElement>(null);
  const text = (key: string) => uiText(locale, key);
  const portfolioIndex = items.findIndex((item) => item.id === "portfolio");
  const mainItems = portfolioIndex >= 0 ? items.slice(0, portfolioIndex + 1) : items;
  const moreItems = portfolioIndex >= 0 ? items.slice(portfolioIndex + 1) : [];
  const current = items.find((item) => item.id === activeItem);

  useEffect(() => {
    const keepVisible = () => {
      // The rail shows in the compact layout only; scrolling it while it is
      // hidden would lay the whole window out for nothing.
      if (document.documentElement.dataset.layout === "desktop") return;
      const element = rail.current?.querySelector<HTMLElement>(".is-active");
      if (!element || !rail.current) return;
      const landscapeLow = window.matchMedia?.("(orientation: landscape) and (max-height: 500px)").matches === true;
      element.scrollIntoView?.({ block: "nearest", inline: landscapeLow ? "nearest" : "center" });
    };
    keepVisible();
    window.addEventListener("resize", keepVisible);
    return () => window.removeEventListener("resize", keepVisible);
  }, [activeSection]);

  return (
    <>
      <div className="smartphone-top-bar">
        <strong className="smartphone-page-title">{current?.label ?? ""}</strong>
        <button ref={menuButton} type="button" className="smartphone-menu-trigger" aria-haspopup="dialog" onClick={() => setMenuOpen(true)}>
          {text("mobile.menu")}
        </button>
      </div>
      {sections.length > 0 ? (
        <div ref={rail} className="smartphone-section-rail" role="group" aria-label={text("navigation.sections")}>
          {sections.map((section) => (
            <button key={section.id} type="button" className={section.id === activeSection ? "is-active" : undefined} title={section.label} aria-label={section.label} onClick={() => onSelectSection(section.id)}>
              <span className="smartphone-section-label">{section.label}</span>
            </button>
          ))}
        </div>
      ) : null}
      <nav className="smartphone-bottom-tabs" aria-label={text("mainTabs.label")}>
        {mainItems.map((item) => {
          const Icon = iconFor(item.icon);
          return (
            <button key={item.id} type="button" className={item.id === activeItem ? "is-active" : undefined} aria-current={item.id === activeItem ? "page" : undefined} onClick={() => onSelectItem(item.id)}>
              <Icon size={22} />
              <span>{item.shortLabel}</span>
            </button>
          );
        })}
        {moreItems.length > 0 ? (
          <button ref={moreButton} type="button" className={moreItems.some((item) => item.id === activeItem) ? "is-active" : undefined} aria-haspopup="dialog" onClick={() => setMoreOpen(true)}>
            <span>{text("mobile.more")}</span>
          </button>
        ) : null}
      </nav>
      {menuOpen ? (
        <CommandSheet
          locale={locale}
          commands={commands}
          onClose={() => {
            setMenuOpen(false);
            menuButton.current?.focus();
          }}
        />
      ) : null}
      {moreOpen ? (
        <MoreSheet
          locale={locale}
          items={moreItems}
          onClose={() => {
            setMoreOpen(false);
            moreButton.current?.focus();
          }}
          onSelectItem={(id) => {
            setMoreOpen(false);
            onSelectItem(id);
          }}
        />
      ) : null}
    </>
  );
}
