// Records that cross the command bridge for the local-AI commands: the
// engine's status, installed models, calibration, disk space, and the chat
// and prompt-count payloads (`ai_chat`, `ai_count_prompt_tokens`).

export interface AiStatus {
  phase: string;
  installedPackVersion?: string | null;
  modelName?: string | null;
  modelIdentity?: unknown;
  progress?: number | null;
  backend?: string | null;
  contextSize?: number | null;
  errorCode?: string | null;
  engineRunning: boolean;
}

export interface InstalledLocalModel {
  key: string;
  identity?: unknown;
  [member: string]: unknown;
}

export interface CalibrationStatus {
  phase: string;
  progress: number;
  running: boolean;
  currentGpuLayers?: number | null;
  resultGpuLayers?: number | null;
  errorCode?: string | null;
}

export interface DiskSpaceCheck {
  requiredBytes: number;
  availableBytes: number;
  sufficient: boolean;
}

export interface HardwareRecommendation {
  modelType: string;
  cpuLikely: boolean;
}

export interface BackendAvailability {
  backend: string;
  availability: string;
  device?: string | null;
}

export interface AiImage {
  mimeType: string;
  dataBase64: string;
}

export interface AiToolCallInput {
  id: string;
  name: string;
  /** The call's arguments as JSON text. */
  arguments: string;
}

export interface AiChatMessage {
  role: "system" | "user" | "assistant" | "tool" | string;
  content: string;
  toolCallId?: string | null;
  images?: AiImage[];
  toolCalls?: AiToolCallInput[];
  reasoningContent?: string | null;
}

export interface AiFunctionDefinition {
  name: string;
  description: string;
  parameters: unknown;
}

export interface AiToolDefinition {
  type: "function";
  function: AiFunctionDefinition;
  functionText?: string | null;
}

export interface AiChatResult {
  reasoningContent?: string;
  content: string;
  finishReason: "stop" | "length" | "tool_calls" | string;
  toolCalls: AiToolCallInput[];
  promptTokens: number | null;
  cachedPromptTokens: number | null;
  completionTokens: number | null;
  totalTokens: number | null;
}

/** Request options of one chat call; absent options are not sent. */
export interface AiChatOptions {
  toolChoice?: "auto" | "none" | "required" | string;
  maxTokens?: number;
  temperature?: number;
  responseJsonSchema?: unknown;
  preserveResponseSchemaOrder?: boolean;
  enableReasoning?: boolean;
  parallelToolCalls?: boolean;
  cachePrompt?: boolean;
  reasoningBudgetTokens?: number;
  diagnosticPhase?: string;
  fallbackExpanded?: boolean;
  /** Enforced by the agent on the reply; never sent. */
  maximumToolCalls?: number;
}
