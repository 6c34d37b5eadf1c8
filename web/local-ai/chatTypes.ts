// Records that cross the command bridge for the local model's chat and
// prompt-count commands (`ai_chat`, `ai_count_prompt_tokens`).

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
