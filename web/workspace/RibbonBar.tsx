// The ribbon: three tabs (Home, View, Help), the Home tab's command groups
// and the status area with the dirty mark.

import { useState, type ReactNode } from "react";
import type { RecentFileEntry } from "../app/settings";
import { FilePlus2, FolderOpen, ListChecks, LogOut, MessageSquareWarning, RefreshCw, Save, SaveAll, Undo2 } from "../dialogs/icons";
import { checksTexts } from "./checksTexts";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { WorkspaceView } from "./documentStore";
import { recentFileDate } from "./WelcomePage";
import type { FileCommands } from "./workspaceContext";

export interface RibbonBarProps {
  readonly locale: Locale;
  readonly view: WorkspaceView;
  readonly commands: FileCommands;
  readonly recentFiles: readonly RecentFileEntry[];
  readonly statusText: string;
  readonly onOpenRecent: (entry: RecentFileEntry) => void;
  readonly onRefreshRecent: () => Promise<void>;
  /** "Refresh prices"; absent where market values cannot be refreshed. */
  readonly onRefreshPrices?: () => void;
  /** "Report a problem"; absent where problem reports are not offered. */
  readonly onReportProblem?: () => void;
  /** Opens or closes the checks panel. */
  readonly onChecks?: () => void;
  readonly checksUnread?: number;
}

function RibbonCommand({ label, icon, onClick, disabled, expanded }: {
  readonly label: string;
  readonly icon: ReactNode;
  readonly onClick: () => void;
  readonly disabled?: boolean;
  readonly expanded?: boolean;
}) {
  return (
    <button
      type="button"
      className="ribbon-command large"
      title={label}
      aria-label={label}
      disabled={disabled}
      aria-expanded={expanded}
      onClick={onClick}
    >
      {icon}
      <span className="ribbon-command-label">{label}</span>
    </button>
  );
}

export function RibbonBar({
  locale,
  view,
  commands,
  recentFiles,
  statusText,
  onOpenRecent,
  onRefreshRecent,
  onRefreshPrices,
  onReportProblem,
  onChecks,
  checksUnread = 0,
}: RibbonBarProps) {
  const text = (key: string) => uiText(locale, key);
  const [recentOpen, setRecentOpen] = useState(false);
  const openRecentMenu = async () => {
    if (recentOpen) {
      setRecentOpen(false);
      return;
    }
    await onRefreshRecent();
    setRecentOpen(true);
  };
  return (
    <div className="modern-ribbon">
      <div className="ribbon-tab-list" role="tablist" aria-label={text("ribbon.tabs")}>
        <button type="button" role="tab" aria-selected="true">
          {text("ribbon.home")}
        </button>
      </div>
      <div className="ribbon-content ribbon-home-content" data-density="large">
        <div className="ribbon-adaptive-group" data-group="file">
          <div className="ribbon-group-commands">
            <RibbonCommand label={text("file.new")} icon={<FilePlus2 size={27} />} onClick={() => void commands.newDocument()} />
            <RibbonCommand label={text("file.open")} icon={<FolderOpen size={27} />} expanded={recentOpen} onClick={() => void openRecentMenu()} />
            <RibbonCommand label={text("file.save")} icon={<Save size={27} />} disabled={!view.isDirty} onClick={() => void commands.saveDocument()} />
            <RibbonCommand label={text("file.saveAs")} icon={<SaveAll size={27} />} onClick={() => void commands.saveDocumentAs()} />
            <RibbonCommand label={text("common.close")} icon={<LogOut size={27} />} onClick={() => void commands.close()} />
          </div>
          <span className="ribbon-group-caption">{text("ribbon.group.file")}</span>
        </div>
        <div className="ribbon-adaptive-group" data-group="edit">
          <div className="ribbon-group-commands">
            <RibbonCommand
              label={text("edit.undo")}
              icon={<Undo2 size={27} />}
              disabled={view.undoDepth === 0 || view.refreshRunning}
              onClick={commands.undo}
            />
          </div>
          <span className="ribbon-group-caption">{text("ribbon.group.edit")}</span>
        </div>
        {onRefreshPrices || onChecks ? (
          <div className="ribbon-adaptive-group" data-group="monitoring">
            <div className="ribbon-group-commands">
              {onChecks ? (
                <RibbonCommand
                  label={checksUnread > 0 ? `${checksTexts[locale].title} (${checksUnread})` : checksTexts[locale].title}
                  icon={<ListChecks size={27} />}
                  onClick={onChecks}
                />
              ) : null}
              {onRefreshPrices ? (
                <RibbonCommand
                  label={text("ribbon.refreshPrices")}
                  icon={<RefreshCw size={27} />}
                  disabled={view.refreshRunning}
                  onClick={onRefreshPrices}
                />
              ) : null}
            </div>
            <span className="ribbon-group-caption">{text("ribbon.group.monitoring")}</span>
          </div>
        ) : null}
        {onReportProblem ? (
          <div className="ribbon-adaptive-group" data-group="support">
            <div className="ribbon-group-commands">
              <RibbonCommand label={text("problemReport.action")} icon={<MessageSquareWarning size={27} />} onClick={onReportProblem} />
            </div>
            <span className="ribbon-group-caption">{text("ribbon.group.support")}</span>
          </div>
        ) : null}
        <div className="ribbon-status" role="status" data-dirty={String(view.isDirty)}>
          {view.isDirty ? <span className="ribbon-dirty-mark" aria-hidden="true" /> : null}
          <span className="ribbon-status-text">{statusText}</span>
        </div>
      </div>
      {recentOpen ? (
        <div className="popover-menu ribbon-popover ribbon-recent-menu" role="menu" aria-label={text("file.recent")}>
          <strong>{text("file.recent")}</strong>
          {recentFiles.length === 0 ? <p>{text("common.noRecentFiles")}</p> : null}
          {recentFiles.slice(0, 5).map((entry) => (
            <button
              key={entry.id}
              type="button"
              role="menuitem"
              disabled={entry.path === undefined}
              title={entry.path ?? entry.name}
              onClick={() => {
                setRecentOpen(false);
                onOpenRecent(entry);
              }}
            >
              <span>{entry.name}</span>
              <small>{recentFileDate(entry.savedAt, locale) || "-"}</small>
            </button>
          ))}
          <button
            type="button"
            role="menuitem"
            onClick={() => {
              setRecentOpen(false);
              void commands.openDocument();
            }}
          >
            {text("file.browse")}
          </button>
        </div>
      ) : null}
    </div>
  );
}
