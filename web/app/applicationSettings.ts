// The application settings dialog's rules without React: the tab it opens on,
// the language list, and the save handler with its rollback of the local-AI
// changes. The services it calls are injected, so the order of the calls and
// the rollback can be checked case by case.

import { localeOptions, toBcp47Locale, type Locale, type LocaleOption } from "../i18n/locales";
import {
  defaultAppSettings,
  defaultLocalAiSettings,
  modelSettingsChanged,
  withLocalAiEnabledChange,
  type AppSettings,
  type LocalAiSettings,
  type McpNativeConfig,
  type RecentFileEntry,
} from "./settings";

export type SettingsTab = "general" | "local-ai" | "external-ai";

/** The tab an opening shows: "local-ai" only when asked for and the profile has the local agent; never "external-ai". */
export function initialSettingsTab(requested: SettingsTab | undefined, canUseLocalAiAgent: boolean): SettingsTab {
  return requested === "local-ai" && canUseLocalAiAgent ? "local-ai" : "general";
}

/** The fourteen languages sorted by their own names with the collation of the interface locale (case and accents ignored). */
export function sortedLanguageOptions(locale: Locale): LocaleOption[] {
  const collator = new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
  return [...localeOptions].sort((a, b) => collator.compare(a.label, b.label) || (a.locale < b.locale ? -1 : a.locale > b.locale ? 1 : 0));
}

/** What the dialog hands to its save handler. */
export interface ApplicationSettingsChoice {
  readonly locale: Locale;
  readonly protectAppPreview: boolean;
  readonly mcp: McpNativeConfig;
  readonly localAi: LocalAiSettings;
}

/** What the save handler does, worked out from the stored and the pending local-AI blocks. */
export interface LocalAiSavePlan {
  readonly next: LocalAiSettings;
  readonly enabledChanged: boolean;
  readonly selectionChanged: boolean;
  readonly loggingChanged: boolean;
  /** Stop the engine so that its next start uses the changed backend or GPU layers. */
  readonly stopForEngineSettings: boolean;
}

export function planLocalAiSave(previous: LocalAiSettings, pending: LocalAiSettings): LocalAiSavePlan {
  const selectionChanged = (pending.selectedModelKey ?? "") !== (previous.selectedModelKey ?? "");
  const enabledChanged = pending.enabled !== previous.enabled;
  const next = withLocalAiEnabledChange(previous, pending);
  const loggingChanged = next.diagnosticLoggingEnabled !== previous.diagnosticLoggingEnabled;
  const engineSettingsChanged = !selectionChanged && modelSettingsChanged(previous, next, next.selectedModelKey);
  return { next, enabledChanged, selectionChanged, loggingChanged, stopForEngineSettings: engineSettingsChanged && !loggingChanged };
}

/** The services the save handler uses; the workspace passes the real ones. */
export interface ApplicationSettingsServices {
  readonly selectLocalModel: (modelKey: string) => Promise<unknown>;
  readonly clearLocalModelSelection: () => Promise<unknown>;
  readonly stopLocalAiEngine: () => Promise<unknown>;
  readonly setLocalAiDiagnosticLogging: (enabled: boolean) => Promise<unknown>;
  readonly saveAppSettings: (settings: AppSettings) => Promise<AppSettings>;
  /** Reconfigures the MCP server from the saved block; absent where the server is not hosted. */
  readonly configureMcpServer?: (config: McpNativeConfig) => Promise<unknown>;
  /** Keeps the saved settings as the application's. */
  readonly adoptSettings: (settings: AppSettings) => void;
  /** Switches the interface language and the recent-files list to the saved ones and closes the dialog. */
  readonly finish: (settings: AppSettings) => void;
  /** The side panel's assistant tab (local AI switched on). */
  readonly showAssistant: () => void;
  readonly reportError: (error: unknown) => void;
}

export interface ApplicationSettingsSaveInput {
  readonly choice: ApplicationSettingsChoice;
  /** The settings as held by the workspace (undefined until read). */
  readonly held: AppSettings | undefined;
  readonly recentFiles: readonly RecentFileEntry[];
}

function isCancellation(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "AbortError";
}

/**
 * Applies the dialog's choices: the local-AI calls, the save of the whole
 * settings document, the MCP reconfiguration, then the switch of the
 * interface. Any failure up to the reconfiguration rolls back the pack
 * selection and the logging choice (what the save stored stays stored),
 * is reported and rejects.
 */
export async function applyApplicationSettings(input: ApplicationSettingsSaveInput, services: ApplicationSettingsServices): Promise<AppSettings> {
  const { choice, held } = input;
  const previous = held?.localAi ?? defaultLocalAiSettings();
  const plan = planLocalAiSave(previous, choice.localAi);
  let selected = false;
  let logged = false;
  let saved: AppSettings;
  try {
    if (plan.selectionChanged) {
      if (plan.next.selectedModelKey) await services.selectLocalModel(plan.next.selectedModelKey);
      else await services.clearLocalModelSelection();
      selected = true;
    }
    if (plan.stopForEngineSettings) await services.stopLocalAiEngine();
    if (plan.loggingChanged) {
      await services.setLocalAiDiagnosticLogging(plan.next.diagnosticLoggingEnabled);
      logged = true;
    }
    const base = held ?? defaultAppSettings(choice.locale);
    saved = await services.saveAppSettings({
      ...base,
      version: held?.version ?? 1,
      locale: choice.locale,
      recentFiles: input.recentFiles,
      android: { ...base.android, protectAppPreview: choice.protectAppPreview },
      mcp: choice.mcp,
      localAi: plan.next,
    });
    services.adoptSettings(saved);
    if (services.configureMcpServer) await services.configureMcpServer(saved.mcp);
  } catch (error) {
    if (logged) await services.setLocalAiDiagnosticLogging(previous.diagnosticLoggingEnabled).catch(() => undefined);
    if (selected) {
      const rollback = previous.selectedModelKey ? services.selectLocalModel(previous.selectedModelKey) : services.clearLocalModelSelection();
      await rollback.catch(() => undefined);
    }
    if (!isCancellation(error)) services.reportError(error);
    throw error;
  }
  services.finish(saved);
  if (plan.enabledChanged && !plan.next.enabled) void services.stopLocalAiEngine().catch(() => undefined);
  if (plan.enabledChanged && plan.next.enabled) services.showAssistant();
  return saved;
}
