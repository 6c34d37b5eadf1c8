// What the application's own dialogs (settings, about, update, link failure)
// get from the root beside the workspace: the held settings and their
// writers, the interface language, the MCP server's operations, the update
// hook and external links. Read it with `useApplication()` inside a dialog
// that the wiring table renders.

import { createContext, useContext } from "react";
import type { AppSettings, McpNativeConfig, RecentFileEntry } from "../app/settings";
import type { ApplicationUpdate } from "../app/useApplicationUpdate";
import type { McpServerStatus } from "../bridge/mcpTypes";
import type { Locale } from "../i18n/locales";

export interface ApplicationMcp {
  readonly status: McpServerStatus;
  readonly configureServer: (config: McpNativeConfig) => Promise<McpServerStatus>;
  readonly copyClientConfiguration: () => Promise<void>;
  readonly renewAccessToken: () => Promise<void>;
  readonly revokeConnections: () => Promise<void>;
}

export interface ApplicationApi {
  /** The settings as last read or written; undefined until the start-up read has ended. */
  readonly appSettings: AppSettings | undefined;
  readonly recentFiles: readonly RecentFileEntry[];
  /** Keeps settings that a write returned as the held ones. */
  readonly adoptSettings: (settings: AppSettings) => void;
  readonly setLocale: (locale: Locale) => void;
  readonly setRecentFiles: (list: readonly RecentFileEntry[]) => void;
  readonly mcp: ApplicationMcp;
  /** The update hook: version, dialog state, manual check, install, close. */
  readonly update: ApplicationUpdate;
  /** Opens the assistant tab of the side panel. */
  readonly showAssistant: () => void;
  /** Opens an address (the maker's website by default) in the desktop's browser; a failure shows "Unable to open link". */
  readonly openExternalLink: (url?: string) => void;
}

export const ApplicationContext = createContext<ApplicationApi | null>(null);

export function useApplication(): ApplicationApi {
  const api = useContext(ApplicationContext);
  if (api === null) throw new Error("useApplication is used outside the application root");
  return api;
}
