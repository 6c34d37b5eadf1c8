// The AI tabs of the application settings dialog. The general tab is the
// dialog's own; the external AI tab is the MCP settings tab (web/mcp); the
// local AI tab is supplied by web/local-ai through `localAiSettingsTab`
// below: the module's slot object (its component loaded on first use). While
// it is undefined the dialog offers no local AI tab.

import type { ComponentType } from "react";
import type { Locale } from "../i18n/locales";
import { localAiSettingsTabSlot } from "../local-ai/settingsTabSlot";
import type { LocalAiSettings } from "./settings";

export interface LocalAiSettingsTabProps {
  readonly locale: Locale;
  /** The pending local-AI block of the dialog. */
  readonly settings: LocalAiSettings;
  /** Replaces the pending block (pack choice, switches, idle time, one pack's engine settings). */
  readonly onChange: (next: LocalAiSettings) => void;
  /** The dialog's one alert line, shared with the external AI tab and the apply step. */
  readonly message: string;
  readonly onMessage: (text: string) => void;
}

export interface LocalAiSettingsTabSlot {
  /** The tab's name ("Local AI"). */
  readonly label: (locale: Locale) => string;
  readonly component: ComponentType<LocalAiSettingsTabProps>;
  /**
   * Whether an enabled block may be applied: its selected pack is installed
   * and valid. Applying is refused with the model-required notice otherwise.
   */
  readonly isSelectionValid: (settings: LocalAiSettings) => Promise<boolean>;
  /** The model-required notice ("AI model required" and its message). */
  readonly modelRequired: (locale: Locale) => { readonly title: string; readonly message: string };
  /** The text of a failure of applying (pack error codes turned into texts). */
  readonly errorText?: (locale: Locale, error: unknown) => string | undefined;
}

/**
 * The local AI tab. The tab marks its pack chooser's button with
 * data-settings-pack-chooser="true": the focus goes there when the
 * model-required notice closes.
 */
export const localAiSettingsTab: LocalAiSettingsTabSlot | undefined = localAiSettingsTabSlot;
