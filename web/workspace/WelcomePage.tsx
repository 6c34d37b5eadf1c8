// The page shown while no document is open: the brand panel, the create and
// open cards, the recent files and, at narrow sizes, a top bar with a menu.

import { useState } from "react";
import type { RecentFileEntry } from "../app/settings";
import { PRODUCT_NAME } from "../app/identity";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark, Download, FilePlus2, FolderOpen, Settings } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import { toBcp47Locale, type Locale } from "../i18n/locales";

export interface WelcomePageProps {
  readonly locale: Locale;
  readonly version: string;
  /** The available update shown in the banner, or none. */
  readonly update?: { readonly version: string };
  readonly recentFiles: readonly RecentFileEntry[];
  readonly onNew: () => void;
  readonly onOpen: () => void;
  readonly onOpenRecent: (entry: RecentFileEntry) => void;
  /** Absent when the settings dialog is not available. */
  readonly onSettings?: () => void;
  readonly onAbout?: () => void;
  readonly onOpenUpdate?: () => void;
}

/** The saved date in the locale's short date style; empty when it does not parse. */
/**
 * A recent file's saved date: the locale's short style ("12/19/26", the
 * welcome page) or its default date style ("12/19/2026", the Open menu);
 * "" when the stored text does not parse.
 */
export function recentFileDate(savedAt: string | undefined, locale: Locale, style: "short" | "default" = "short"): string {
  if (savedAt === undefined) return "";
  const time = Date.parse(savedAt);
  if (Number.isNaN(time)) return "";
  return new Intl.DateTimeFormat(toBcp47Locale(locale), style === "short" ? { dateStyle: "short" } : {}).format(new Date(time));
}

export function BrandLogo({ size = 44 }: { readonly size?: number }) {
  return (
    <svg className="brand-logo" width={size} height={size} viewBox="0 0 48 48" aria-hidden="true" focusable="false">
      <rect x="2" y="2" width="44" height="44" rx="12" fill="#234f3a" />
      <path d="M10 34 L20 20 L26 28 L31 22 L38 34 Z" fill="#f1d47a" />
      <path d="M14 18 a4 4 0 1 1 8 0" fill="none" stroke="#e7f1ea" strokeWidth="2.5" strokeLinecap="round" />
    </svg>
  );
}

function MountainPicture() {
  return (
    <svg className="welcome-mountains" viewBox="0 0 400 180" preserveAspectRatio="xMidYMax slice" aria-hidden="true" focusable="false">
      <defs>
        <linearGradient id="welcome-sky" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stopColor="#2e624a" stopOpacity="0" />
          <stop offset="1" stopColor="#2e624a" stopOpacity="0.18" />
        </linearGradient>
      </defs>
      <rect width="400" height="180" fill="url(#welcome-sky)" />
      <path d="M0 180 L70 90 L120 140 L190 50 L260 130 L310 85 L400 170 L400 180 Z" fill="#486f74" opacity="0.55" />
      <path d="M0 180 L90 120 L150 160 L230 95 L300 150 L360 120 L400 150 L400 180 Z" fill="#234f3a" opacity="0.8" />
      <path d="M190 50 L205 70 L196 68 L190 78 L183 67 L176 70 Z" fill="#fff" opacity="0.85" />
    </svg>
  );
}

function WelcomeMenu({ locale, onClose, items }: {
  readonly locale: Locale;
  readonly onClose: () => void;
  readonly items: readonly { readonly label: string; readonly run: () => void }[];
}) {
  useDialogKeyboardShortcuts({ onCancel: onClose });
  const close = uiText(locale, "common.close");
  return (
    <DialogPortal className="welcome-menu-backdrop" onBackdropClick={onClose}>
      <section className="welcome-menu-sheet" role="dialog" aria-modal="true" aria-label={uiText(locale, "mobile.menu")}>
        <header>
          <strong>{uiText(locale, "mobile.menu")}</strong>
          <button type="button" className="dialog-close-button" aria-label={close} title={close} onClick={onClose}>
            <CrossMark size={20} />
          </button>
        </header>
        {items.map((item) => (
          <button
            key={item.label}
            type="button"
            className="welcome-menu-item"
            onClick={() => {
              onClose();
              item.run();
            }}
          >
            {item.label}
          </button>
        ))}
      </section>
    </DialogPortal>
  );
}

export function WelcomePage(props: WelcomePageProps) {
  const { locale, version, update, recentFiles, onNew, onOpen, onOpenRecent, onSettings, onAbout, onOpenUpdate } = props;
  const [menuOpen, setMenuOpen] = useState(false);
  const text = (key: string) => uiText(locale, key);
  const menuItems = [
    { label: text("file.new"), run: onNew },
    { label: text("file.open"), run: onOpen },
    ...(onSettings ? [{ label: text("settings.action"), run: onSettings }] : []),
    ...(onAbout ? [{ label: text("about.action"), run: onAbout }] : []),
  ];
  return (
    <div className="welcome-page">
      <header className="welcome-top-bar">
        <BrandLogo size={32} />
        <strong>{PRODUCT_NAME}</strong>
        <button type="button" className="welcome-menu-button" aria-haspopup="dialog" onClick={() => setMenuOpen(true)}>
          {text("mobile.menu")}
        </button>
      </header>
      <aside className="welcome-brand-panel">
        <BrandLogo />
        <p className="welcome-brand-title">{text("welcome.title")}</p>
        <p className="welcome-brand-product">{PRODUCT_NAME}</p>
        <p className="welcome-promise">
          {text("welcome.promiseStart")}
          <strong>{text("welcome.promiseStrong")}</strong>
        </p>
        <MountainPicture />
        <footer className="welcome-brand-footer">
          <strong>{text("welcome.local")}</strong>
          <span>{text("welcome.dataLocal")}</span>
          <span>
            {text("welcome.version")} <span data-testid="app-version">{version}</span>
          </span>
        </footer>
      </aside>
      <section className="welcome-content" aria-labelledby="welcome-heading">
        {update ? (
          <div className="welcome-update-banner" role="status">
            <strong>{text("welcome.updateAvailable")}</strong>
            <span>
              {text("update.newVersion")} {update.version}
            </span>
            {onOpenUpdate ? (
              <button type="button" onClick={onOpenUpdate}>
                <Download size={18} />
                {text("welcome.updateDownload")}
              </button>
            ) : null}
          </div>
        ) : null}
        {onSettings ? (
          <button type="button" className="welcome-settings-button" onClick={onSettings}>
            <Settings size={18} />
            {text("settings.action")}
          </button>
        ) : null}
        <h1 id="welcome-heading">{text("welcome.title")}</h1>
        <p className="welcome-subtitle">{text("welcome.subtitle")}</p>
        <div className="welcome-cards">
          <article className="welcome-card">
            <FilePlus2 size={30} />
            <h2>{text("welcome.createTitle")}</h2>
            <p>{text("welcome.createText")}</p>
            <button type="button" className="primary-action welcome-create" onClick={onNew}>
              {text("welcome.newPortfolio")}
            </button>
          </article>
          <article className="welcome-card">
            <FolderOpen size={30} />
            <h2>{text("welcome.openTitle")}</h2>
            <p>{text("welcome.openText")}</p>
            <button type="button" onClick={onOpen}>
              {text("welcome.openFile")}
            </button>
          </article>
        </div>
        <section className="welcome-recent" aria-labelledby="welcome-recent-heading">
          <h2 id="welcome-recent-heading">{text("file.recent")}</h2>
          {recentFiles.length === 0 ? (
            <p className="welcome-recent-empty">{text("common.noRecentFiles")}</p>
          ) : (
            <ul>
              {recentFiles.slice(0, 5).map((entry) => (
                <li key={entry.id}>
                  <button
                    type="button"
                    className="welcome-recent-entry"
                    disabled={entry.path === undefined}
                    title={entry.path ?? entry.name}
                    onClick={() => onOpenRecent(entry)}
                  >
                    <strong>{entry.name}</strong>
                    <span className="welcome-recent-path">{entry.path ?? ""}</span>
                    <span className="welcome-recent-date">{recentFileDate(entry.savedAt, locale)}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </section>
      </section>
      {menuOpen ? <WelcomeMenu locale={locale} items={menuItems} onClose={() => setMenuOpen(false)} /> : null}
    </div>
  );
}
