// One function per local-AI command of the back end. Outside the desktop host
// each function answers with a neutral value or fails with
// "AI_PLATFORM_UNAVAILABLE" before anything is sent; a state-changing command
// announces the status it returns through one window event; chat requests are
// prepared here (history cleaning, tool definitions with their exact JSON
// text, cancellation through an abort signal).

import { invoke, isDesktopHost, type CallArgs, type CallArgList, type CallResult, type CommandName } from "../bridge";
import type {
  AiChatMessage,
  AiChatOptions,
  AiChatResult,
  AiStatus,
  AiToolDefinition,
  BackendAvailability,
  CalibrationStatus,
  DiskSpaceCheck,
  HardwareRecommendation,
  InstalledLocalModel,
} from "../bridge";

export type { AiStatus, CalibrationStatus, DiskSpaceCheck, InstalledLocalModel } from "../bridge";

export const localAiRuntimeStatusEvent = "nestkeep:local-ai-runtime-status";

export const absentStatus: Readonly<AiStatus> = Object.freeze({ phase: "absent", engineRunning: false });

const unavailable = "AI_PLATFORM_UNAVAILABLE";

function requireHost(): void {
  if (!isDesktopHost()) throw new Error(unavailable);
}

async function hostOnly<K extends CommandName>(command: K, ...args: CallArgList<K>): Promise<CallResult<K>> {
  requireHost();
  return invoke(command, ...args);
}

/** The commands that change the engine's state and answer its status. */
type StateChangingCommand = {
  [K in CommandName]: CallResult<K> extends AiStatus ? K : never;
}[CommandName];

async function stateChanging<K extends StateChangingCommand>(command: K, ...args: CallArgList<K>): Promise<AiStatus> {
  const status: AiStatus = await invoke(command, ...args);
  if (typeof window !== "undefined") {
    window.dispatchEvent(new CustomEvent(localAiRuntimeStatusEvent, { detail: status }));
  }
  return status;
}

export async function getLocalAiStatus(): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return invoke("ai_get_status");
}

export function getLocalAiCatalog(): Promise<unknown[]> {
  return hostOnly("local_ai_get_catalog");
}

export async function listInstalledLocalModels(): Promise<InstalledLocalModel[]> {
  if (!isDesktopHost()) return [];
  return invoke("local_ai_list_installed_models");
}

export function validateLocalModel(modelKey: string): Promise<unknown> {
  return hostOnly("local_ai_validate_model", { modelKey });
}

export async function scanLocalModels(): Promise<InstalledLocalModel[]> {
  if (!isDesktopHost()) return [];
  return invoke("local_ai_scan_models");
}

export async function checkLocalAiDiskSpace(requiredBytes: number): Promise<DiskSpaceCheck> {
  if (!isDesktopHost()) return { requiredBytes, availableBytes: Number.MAX_SAFE_INTEGER, sufficient: true };
  return invoke("local_ai_check_disk_space", { requiredBytes });
}

export async function getHardwareRecommendation(): Promise<HardwareRecommendation> {
  if (!isDesktopHost()) return { modelType: "basic", cpuLikely: true };
  return invoke("local_ai_get_hardware_recommendation");
}

export async function selectLocalModel(modelKey: string): Promise<AiStatus> {
  requireHost();
  return stateChanging("local_ai_select_model", { modelKey });
}

export async function clearLocalModelSelection(): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return stateChanging("local_ai_clear_model_selection");
}

export async function downloadLocalModel(model: string, version: number | string): Promise<AiStatus> {
  requireHost();
  return stateChanging("local_ai_download_model", { model, version });
}

export async function cancelLocalModelDownload(): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return stateChanging("local_ai_cancel_download");
}

export async function installLocalModel(model: string, version: number | string): Promise<AiStatus> {
  requireHost();
  return stateChanging("local_ai_install_model", { model, version });
}

export async function uninstallLocalModel(model: string, version: number | string): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return stateChanging("local_ai_uninstall_model", { model, version });
}

/** Starts the engine; the micro-batch size comes from the installed model's execution policy. */
export async function startLocalAiEngine(
  idleUnloadMinutes: number,
  modelKey: string,
  gpuLayersMode: string,
  gpuLayers: number | null,
  backendConfig?: unknown,
): Promise<AiStatus> {
  requireHost();
  const installed = (await listInstalledLocalModels()).find((model) => model.key === modelKey);
  // The model registry loads here, not with the page's start (the start only lists and scans models).
  const microBatchTokens =
    installed === undefined
      ? undefined
      : (await import("../assistant/modelRegistry")).resolveModelProfile(installed.identity).policy.execution.microBatchTokens;
  const args: Record<string, unknown> = { idleUnloadMinutes, modelKey, gpuLayersMode, gpuLayers };
  if (microBatchTokens !== undefined) args.microBatchTokens = microBatchTokens;
  if (backendConfig !== undefined) args.backendConfig = backendConfig;
  return stateChanging("ai_start_engine", args as CallArgs<"ai_start_engine">);
}

export async function stopLocalAiEngine(): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return stateChanging("ai_stop_engine");
}

export async function setLocalAiDiagnosticLogging(enabled: boolean): Promise<AiStatus> {
  if (!isDesktopHost()) return { ...absentStatus };
  return stateChanging("ai_set_diagnostic_logging_enabled", { enabled });
}

export function calibrateGpuLayers(modelKey: string, backend = "vulkan"): Promise<CalibrationStatus> {
  return hostOnly("local_ai_calibrate_gpu_layers", { modelKey, backend });
}

export async function getGpuCalibrationStatus(): Promise<CalibrationStatus> {
  if (!isDesktopHost()) return { phase: "idle", progress: 0, running: false };
  return invoke("local_ai_get_gpu_calibration_status");
}

export async function cancelGpuCalibration(): Promise<CalibrationStatus> {
  if (!isDesktopHost()) return { phase: "cancelled", progress: 0, running: false };
  return invoke("local_ai_cancel_gpu_calibration");
}

export async function getBackendAvailability(
  modelKey: string,
): Promise<BackendAvailability[]> {
  if (!isDesktopHost()) return [];
  return invoke("local_ai_get_backend_availability", { modelKey });
}

/** What the engine reports of the request it works on: prompt tokens read of all, tokens written. */
export interface LocalAiGenerationProgress {
  readonly active: boolean;
  readonly promptTokens?: number;
  readonly promptTokensProcessed?: number;
  readonly completionTokens?: number;
}

export async function getLocalAiGenerationProgress(): Promise<LocalAiGenerationProgress> {
  if (!isDesktopHost()) return { active: false };
  try {
    return await invoke("ai_get_generation_progress");
  } catch {
    // Progress is only shown; a failed reading shows none.
    return { active: false };
  }
}

export async function cancelLocalAiGeneration(): Promise<void> {
  if (!isDesktopHost()) return;
  await invoke("ai_cancel_generation");
}

/** Hands one diagnostic event to the back end; never fails its caller. */
export async function logLocalAiDiagnostic(diagnostic: Record<string, unknown>): Promise<void> {
  if (!isDesktopHost()) return;
  try {
    await invoke("ai_log_diagnostic", { diagnostic });
  } catch {
    // A diagnostic never fails the work it describes.
  }
}

export function saveLocalAiDiagnosticReport(report: unknown, suggestedName: string, dialogTitle: string): Promise<unknown> {
  return hostOnly("save_local_ai_diagnostic_report_dialog", { report, suggestedName, dialogTitle });
}

/**
 * Reasoning is replayed only for assistant turns with tool calls after the
 * newest user message; every other message is sent without it.
 */
export function cleanChatHistory(messages: readonly AiChatMessage[]): AiChatMessage[] {
  let lastUser = -1;
  for (let index = messages.length - 1; index >= 0; index -= 1) {
    if (messages[index].role === "user") {
      lastUser = index;
      break;
    }
  }
  return messages.map((message, index) => {
    const replays =
      lastUser >= 0 && index > lastUser && message.role === "assistant" && (message.toolCalls?.length ?? 0) > 0;
    if (replays || !Object.hasOwn(message, "reasoningContent")) return message;
    const copy = { ...message };
    delete copy.reasoningContent;
    return copy;
  });
}

/** Each definition with the JSON text of its `function` member, so its key order reaches the engine. */
export function toolDefinitionsWithText(tools: readonly AiToolDefinition[]): AiToolDefinition[] {
  return tools.map((tool) => ({ ...tool, functionText: JSON.stringify(tool.function) }));
}

export async function countLocalAiPromptTokens(
  messages: readonly AiChatMessage[],
  tools: readonly AiToolDefinition[],
  options: AiChatOptions = {},
): Promise<number> {
  requireHost();
  const args: Record<string, unknown> = {
    messages: cleanChatHistory(messages),
    tools: toolDefinitionsWithText(tools),
  };
  if (options.toolChoice !== undefined) args.toolChoice = options.toolChoice;
  if (options.enableReasoning !== undefined) args.enableReasoning = options.enableReasoning;
  if (options.parallelToolCalls !== undefined) args.parallelToolCalls = options.parallelToolCalls;
  return invoke("ai_count_prompt_tokens", args as CallArgs<"ai_count_prompt_tokens">);
}

const sentOptions = [
  "toolChoice",
  "maxTokens",
  "temperature",
  "responseJsonSchema",
  "enableReasoning",
  "parallelToolCalls",
  "cachePrompt",
  "reasoningBudgetTokens",
  "diagnosticPhase",
  "fallbackExpanded",
] as const;

/** The arguments of one `ai_chat` request. */
export function chatRequestArguments(
  messages: readonly AiChatMessage[],
  tools: readonly AiToolDefinition[],
  options: AiChatOptions,
): Record<string, unknown> {
  const args: Record<string, unknown> = {
    messages: cleanChatHistory(messages),
    tools: toolDefinitionsWithText(tools),
  };
  for (const key of sentOptions) {
    if (options[key] !== undefined) args[key] = options[key];
  }
  if (options.preserveResponseSchemaOrder && options.responseJsonSchema !== undefined) {
    args.responseJsonSchemaText = JSON.stringify(options.responseJsonSchema);
  }
  return args;
}

/** One chat completion; aborting the signal while it runs cancels the generation. */
export async function localAiChat(
  messages: readonly AiChatMessage[],
  tools: readonly AiToolDefinition[],
  signal?: AbortSignal,
  options: AiChatOptions = {},
): Promise<AiChatResult> {
  requireHost();
  const onAbort = () => {
    cancelLocalAiGeneration().catch(() => undefined);
  };
  signal?.addEventListener("abort", onAbort, { once: true });
  try {
    return await invoke("ai_chat", chatRequestArguments(messages, tools, options) as CallArgs<"ai_chat">);
  } finally {
    signal?.removeEventListener("abort", onAbort);
  }
}
