// The application settings dialog: a sidebar of tabs (general, local AI,
// external AI) beside the active tab, Cancel and Apply. It edits pending
// copies of the settings made when it opens and hands them all to `onSave`
// at once; the AI tabs also run actions that take effect at once.

import { Suspense, useEffect, useRef, useState } from "react";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { Bot, CheckMark, CrossMark, Server, Settings } from "../dialogs/icons";
import { MessageDialog } from "../dialogs/MessageDialog";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { McpServerStatus } from "../bridge/mcpTypes";
import { McpSettingsTab } from "../mcp/McpSettingsTab";
import { mcpMessage } from "../mcp/messages";
import { initialSettingsTab, sortedLanguageOptions, type ApplicationSettingsChoice, type SettingsTab } from "./applicationSettings";
import type { LocalAiSettings, McpNativeConfig } from "./settings";
import { localAiSettingsTab as defaultLocalAiTab, type LocalAiSettingsTabSlot } from "./settingsTabs";
import "./applicationDialogs.css";

export interface ApplicationSettingsDialogProps {
  readonly locale: Locale;
  readonly canProtectAppPreview: boolean;
  readonly canUseLocalAiAgent: boolean;
  readonly canHostLocalMcpServer: boolean;
  readonly protectAppPreview: boolean;
  readonly localAiSettings: LocalAiSettings;
  readonly mcpSettings: McpNativeConfig;
  readonly mcpStatus: McpServerStatus;
  readonly initialTab?: SettingsTab;
  readonly onCopyMcpConfiguration: () => Promise<unknown>;
  readonly onRenewMcpToken: () => Promise<unknown>;
  readonly onRevokeMcpConnections: () => Promise<unknown>;
  readonly onApplyMcpSettings: (settings: McpNativeConfig) => Promise<{ settings: McpNativeConfig; status: McpServerStatus }>;
  readonly onStopMcpServer: () => Promise<unknown>;
  readonly onCancel: () => void;
  readonly onSave: (choice: ApplicationSettingsChoice) => Promise<unknown>;
  /** The local AI tab; web/local-ai's slot by default. */
  readonly localAiTab?: LocalAiSettingsTabSlot;
}

function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}

export function ApplicationSettingsDialog(props: ApplicationSettingsDialogProps) {
  const { locale, canUseLocalAiAgent, canHostLocalMcpServer } = props;
  const localAiTab = canUseLocalAiAgent ? (props.localAiTab ?? defaultLocalAiTab) : undefined;
  const t = (key: string) => uiText(locale, key);
  const [tab, setTab] = useState<SettingsTab>(() => {
    const first = initialSettingsTab(props.initialTab, canUseLocalAiAgent);
    return first === "local-ai" && localAiTab === undefined ? "general" : first;
  });
  const [visited, setVisited] = useState<ReadonlySet<SettingsTab>>(() => new Set([tab]));
  const [pendingLocale, setPendingLocale] = useState<Locale>(locale);
  const [pendingPreview, setPendingPreview] = useState(props.protectAppPreview);
  const [pendingMcp, setPendingMcp] = useState<McpNativeConfig>(props.mcpSettings);
  const [pendingLocalAi, setPendingLocalAi] = useState<LocalAiSettings>(props.localAiSettings);
  const [actionMessage, setActionMessage] = useState("");
  const [modelRequired, setModelRequired] = useState(false);
  const [saving, setSaving] = useState(false);
  const panelRef = useRef<HTMLDivElement>(null);
  const live = useRef(true);
  useEffect(
    () => () => {
      live.current = false;
    },
    [],
  );

  const tabs: { readonly id: SettingsTab; readonly label: string; readonly icon: typeof Settings }[] = [
    { id: "general", label: t("settings.general"), icon: Settings },
    ...(localAiTab ? [{ id: "local-ai" as const, label: localAiTab.label(locale), icon: Bot }] : []),
    ...(canHostLocalMcpServer ? [{ id: "external-ai" as const, label: mcpMessage(locale, "tabLabel"), icon: Server }] : []),
  ];
  const activeLabel = tabs.find((entry) => entry.id === tab)?.label ?? "";
  const show = (next: SettingsTab) => {
    setTab(next);
    setVisited((before) => (before.has(next) ? before : new Set([...before, next])));
  };

  const apply = async () => {
    if (saving || modelRequired) return;
    if (localAiTab && pendingLocalAi.enabled && !(await localAiTab.isSelectionValid(pendingLocalAi).catch(() => false))) {
      if (!live.current) return;
      show("local-ai");
      setModelRequired(true);
      return;
    }
    setActionMessage("");
    setSaving(true);
    try {
      await props.onSave({ locale: pendingLocale, protectAppPreview: pendingPreview, mcp: pendingMcp, localAi: pendingLocalAi });
    } catch (error) {
      if (!live.current) return;
      if (localAiTab) show("local-ai");
      setActionMessage(localAiTab?.errorText?.(locale, error) ?? errorMessage(error));
    } finally {
      if (live.current) setSaving(false);
    }
  };

  useDialogKeyboardShortcuts({ onCancel: props.onCancel, onConfirm: () => void apply(), confirmDisabled: saving });

  const languages = sortedLanguageOptions(locale);
  const LocalAiComponent = localAiTab?.component;
  const notice = localAiTab?.modelRequired(locale);

  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="application-settings-title"
        className="application-settings-dialog"
        title={
          <>
            {t("settings.title")}
            <span className="application-settings-active-tab" aria-hidden="true">
              {activeLabel}
            </span>
          </>
        }
        onClose={props.onCancel}
        footer={
          <>
            <button type="button" title={t("common.cancel")} onClick={props.onCancel}>
              <CrossMark size={18} />
              {t("common.cancel")}
            </button>
            <button type="button" className="primary-action" title={t("common.save")} disabled={saving} onClick={() => void apply()}>
              <CheckMark size={18} />
              {t("common.save")}
            </button>
          </>
        }
      >
        <div className="application-settings-layout">
          <div className="application-settings-sidebar" role="tablist" aria-label={t("settings.title")} aria-orientation="vertical">
            {tabs.map((entry) => {
              const Icon = entry.icon;
              return (
                <button
                  key={entry.id}
                  type="button"
                  role="tab"
                  id={`application-settings-tab-${entry.id}`}
                  aria-controls={`application-settings-panel-${entry.id}`}
                  aria-selected={tab === entry.id}
                  aria-label={entry.label}
                  title={entry.label}
                  data-settings-tab={entry.id}
                  onClick={() => show(entry.id)}
                >
                  <Icon size={20} />
                  <strong>{entry.label}</strong>
                </button>
              );
            })}
          </div>
          <div ref={panelRef} className="application-settings-panels">
            {actionMessage && !(tab === "local-ai" && LocalAiComponent) ? (
              <p role="alert" className="application-settings-message">
                {actionMessage}
              </p>
            ) : null}
            <div
              role="tabpanel"
              id="application-settings-panel-general"
              aria-labelledby="application-settings-tab-general"
              hidden={tab !== "general"}
              className="application-settings-panel"
            >
              <label className="field">
                <span className="field-label">{t("common.language")}</span>
                <select autoFocus value={pendingLocale} onChange={(event) => setPendingLocale(event.target.value as Locale)}>
                  {languages.map((option) => (
                    <option key={option.locale} value={option.locale}>
                      {option.label}
                    </option>
                  ))}
                </select>
              </label>
              {props.canProtectAppPreview ? (
                <label className="checkbox-field">
                  <input type="checkbox" checked={pendingPreview} onChange={(event) => setPendingPreview(event.target.checked)} />
                  <span>
                    {t("settings.androidProtectPreview")}
                    <small className="dialog-field-hint">{t("settings.androidProtectPreviewHint")}</small>
                  </span>
                </label>
              ) : null}
            </div>
            {LocalAiComponent && visited.has("local-ai") ? (
              <div
                role="tabpanel"
                id="application-settings-panel-local-ai"
                aria-labelledby="application-settings-tab-local-ai"
                hidden={tab !== "local-ai"}
                className="application-settings-panel"
              >
                <Suspense fallback={null}>
                  <LocalAiComponent locale={locale} settings={pendingLocalAi} onChange={setPendingLocalAi} message={actionMessage} onMessage={setActionMessage} />
                </Suspense>
              </div>
            ) : null}
            {canHostLocalMcpServer && visited.has("external-ai") ? (
              <div
                role="tabpanel"
                id="application-settings-panel-external-ai"
                aria-labelledby="application-settings-tab-external-ai"
                hidden={tab !== "external-ai"}
                className="application-settings-panel"
              >
                <McpSettingsTab
                  locale={locale}
                  settings={pendingMcp}
                  status={props.mcpStatus}
                  onApply={props.onApplyMcpSettings}
                  onStop={props.onStopMcpServer}
                  onCopy={props.onCopyMcpConfiguration}
                  onRenew={props.onRenewMcpToken}
                  onRevoke={props.onRevokeMcpConnections}
                  onDraftChange={setPendingMcp}
                />
              </div>
            ) : null}
          </div>
        </div>
      </DialogFrame>
      {modelRequired && notice ? (
        <MessageDialog
          locale={locale}
          title={notice.title}
          message={notice.message}
          onClose={() => {
            setModelRequired(false);
            requestAnimationFrame(() => panelRef.current?.querySelector<HTMLElement>('[data-settings-pack-chooser="true"]')?.focus());
          }}
        />
      ) : null}
    </DialogPortal>
  );
}
