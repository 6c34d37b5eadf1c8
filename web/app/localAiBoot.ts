// The local-AI calls the start makes, through the local-AI client. Outside the
// desktop host they answer at once without a request.

import { listInstalledLocalModels, scanLocalModels, setLocalAiDiagnosticLogging } from "../local-ai/client";
import type { BootLocalAi, InstalledModelSummary } from "./startup";

export { localAiRuntimeStatusEvent } from "../local-ai/client";

export const bridgeLocalAi: BootLocalAi = {
  scanLocalModels,
  async listInstalledLocalModels() {
    return (await listInstalledLocalModels()) as unknown as readonly InstalledModelSummary[];
  },
  setLocalAiDiagnosticLogging,
};
