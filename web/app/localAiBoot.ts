// The local-AI calls the start makes, straight through the command bridge.
// Outside the desktop host they answer at once without a request.

import { invoke, isDesktopHost } from "../bridge";
import type { BootLocalAi, InstalledModelSummary } from "./startup";

/** Window event that carries the engine status after a state-changing local-AI command. */
export const localAiRuntimeStatusEvent = "nestkeep:local-ai-runtime-status";

export const bridgeLocalAi: BootLocalAi = {
  async scanLocalModels() {
    if (!isDesktopHost()) return [];
    return invoke("local_ai_scan_models");
  },
  async listInstalledLocalModels() {
    if (!isDesktopHost()) return [];
    return invoke<readonly InstalledModelSummary[]>("local_ai_list_installed_models");
  },
  async setLocalAiDiagnosticLogging(enabled: boolean) {
    if (!isDesktopHost()) return { phase: "absent", engineRunning: false };
    const status = await invoke("ai_set_diagnostic_logging_enabled", { enabled });
    window.dispatchEvent(new CustomEvent(localAiRuntimeStatusEvent, { detail: status }));
    return status;
  },
};
