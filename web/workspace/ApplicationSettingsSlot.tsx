// The settings dialog slot ("application-settings"): the dialog with the
// held settings, and the workspace's save handler and MCP actions.

import { ApplicationSettingsDialog } from "../app/ApplicationSettingsDialog";
import { applyApplicationSettings, type SettingsTab } from "../app/applicationSettings";
import { defaultLocalAiSettings, defaultMcpSettings, saveAppSettings, updateAppSettings, type McpNativeConfig } from "../app/settings";
import { isDesktopHost } from "../bridge";
import { clearLocalModelSelection, selectLocalModel, setLocalAiDiagnosticLogging, stopLocalAiEngine } from "../local-ai/client";
import { useApplication } from "./applicationContext";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";

export interface ApplicationSettingsParams {
  readonly initialTab?: SettingsTab;
}

export function ApplicationSettingsSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const application = useApplication();
  const { capabilities, reportError } = workspace;
  const held = application.appSettings;
  const mcp = application.mcp;
  const initialTab = (params as ApplicationSettingsParams | undefined)?.initialTab;

  const applyMcp = async (block: McpNativeConfig) => {
    try {
      const saved = await updateAppSettings((settings) => ({ ...settings, mcp: block }));
      application.adoptSettings(saved);
      const status = await mcp.configureServer(saved.mcp);
      return { settings: saved.mcp, status };
    } catch (error) {
      reportError(error);
      throw error;
    }
  };
  const stopMcp = async () => {
    try {
      return await mcp.configureServer({ ...(application.appSettings?.mcp ?? defaultMcpSettings()), enabled: false });
    } catch (error) {
      reportError(error);
      throw error;
    }
  };

  return (
    <ApplicationSettingsDialog
      locale={locale}
      initialTab={initialTab}
      canProtectAppPreview={capabilities.canProtectAppPreview}
      canUseLocalAiAgent={capabilities.canUseLocalAiAgent}
      canHostLocalMcpServer={capabilities.canHostLocalMcpServer}
      protectAppPreview={held?.android.protectAppPreview ?? false}
      localAiSettings={held?.localAi ?? defaultLocalAiSettings()}
      mcpSettings={held?.mcp ?? defaultMcpSettings()}
      mcpStatus={mcp.status}
      onCopyMcpConfiguration={mcp.copyClientConfiguration}
      onRenewMcpToken={mcp.renewAccessToken}
      onRevokeMcpConnections={mcp.revokeConnections}
      onApplyMcpSettings={applyMcp}
      onStopMcpServer={stopMcp}
      onCancel={close}
      onSave={(choice) =>
        applyApplicationSettings(
          { choice, held: application.appSettings, recentFiles: application.recentFiles },
          {
            selectLocalModel,
            clearLocalModelSelection,
            stopLocalAiEngine,
            setLocalAiDiagnosticLogging,
            saveAppSettings,
            configureMcpServer: capabilities.canHostLocalMcpServer && isDesktopHost() ? mcp.configureServer : undefined,
            adoptSettings: application.adoptSettings,
            finish: (saved) => {
              application.setLocale(saved.locale);
              application.setRecentFiles(saved.recentFiles);
              close();
            },
            showAssistant: application.showAssistant,
            reportError,
          },
        )
      }
    />
  );
}
