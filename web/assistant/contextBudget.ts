// Context budget of the local model: cheap token estimates, an exact count
// through the engine when one is asked for, output reserves per phase, the
// trimming of the conversation to what fits, and the replacement of tool
// results that are too large by a short error for the model.

import type { AiChatMessage, AiChatOptions, AiImage, AiToolDefinition } from "../local-ai/chatTypes";
import { type ModelCapabilities, type ModelExecutionPolicy, runtimeTokenDefaults } from "./modelRegistry";

export const charactersPerToken = 3;
export const tokensPerMessage = 12;
export const tokensPerImage = 1200;
export const tokensPerToolDefinition = 8;
const fallbackBaseTokens = 1024;
const fallbackTokensPerMessage = 256;
const fallbackTokensPerTool = 256;

export type BudgetPhase = "tool-selection" | "write-selection-audit" | "tool-planning" | "generation";
export type MeasurementSource = "runtime" | "runtime-text-with-image-estimate" | "conservative-fallback";

export interface Measurement {
  tokens: number;
  source: MeasurementSource;
}

export interface BudgetSnapshot {
  phase: string;
  modelWindowTokens: number;
  effectiveWindowTokens: number;
  usableWindowTokens: number;
  outputReserveTokens: number;
  safetyReserveTokens: number;
  promptTokens: number;
  historyBudgetTokens: number;
}

export interface ToolResultBudget {
  content: string;
  estimatedTokens: number;
  budgetTokens: number;
  tooLarge: boolean;
}

/** Counts the prompt tokens of a request through the engine. */
export type PromptTokenCounter = (
  messages: AiChatMessage[],
  tools: AiToolDefinition[],
  options: AiChatOptions,
) => Promise<number>;

export function estimateTextTokens(text: string): number {
  return Math.ceil(text.length / charactersPerToken);
}

export function estimateToolTokens(tools: readonly AiToolDefinition[]): number {
  return estimateTextTokens(JSON.stringify(tools)) + tokensPerToolDefinition * tools.length;
}

export function estimateMessageTokens(message: AiChatMessage): number {
  return (
    tokensPerMessage +
    estimateTextTokens(message.content) +
    estimateTextTokens(message.reasoningContent ?? "") +
    tokensPerImage * (message.images?.length ?? 0) +
    estimateTextTokens(JSON.stringify(message.toolCalls ?? []))
  );
}

function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}

function withoutImages(message: AiChatMessage): AiChatMessage {
  if (message.images === undefined) return message;
  const copy = { ...message };
  delete copy.images;
  return copy;
}

function fail(code: string): never {
  throw new Error(code);
}

export class ContextBudget {
  readonly capabilities: ModelCapabilities;
  readonly policy: ModelExecutionPolicy;
  readonly effectiveWindowTokens: number;
  readonly safetyReserveTokens: number;

  constructor(capabilities: ModelCapabilities, policy: ModelExecutionPolicy) {
    this.capabilities = capabilities;
    this.policy = policy;
    const window = Math.min(capabilities.context.effectiveWindowTokens, capabilities.context.modelWindowTokens);
    this.effectiveWindowTokens = Math.floor(window * policy.context.usableWindowRatio);
    this.safetyReserveTokens = policy.context.safetyReserveTokens;
    const phases: BudgetPhase[] = ["tool-selection", "write-selection-audit", "tool-planning", "generation"];
    const largest = Math.max(...phases.map((phase) => this.outputReserve(phase)));
    if (
      !Number.isFinite(largest) ||
      largest > capabilities.context.maximumOutputTokens ||
      this.effectiveWindowTokens <= this.safetyReserveTokens + largest
    ) {
      fail("AI_CONTEXT_POLICY_INVALID");
    }
    Object.freeze(this);
  }

  /** The output reserve of a phase; an unknown phase counts as generation. */
  outputReserve(phase: string): number {
    const context = this.policy.context;
    switch (phase) {
      case "tool-selection":
        return context.selectorOutputTokens;
      case "write-selection-audit":
        return context.writeSelectionAuditOutputTokens ?? context.selectorOutputTokens;
      case "tool-planning":
        return context.toolPlanningOutputTokens;
      default:
        return context.mainOutputTokens;
    }
  }

  /** Measures a request: by the engine when a counter is given, else by estimate. */
  async measure(
    messages: AiChatMessage[],
    tools: AiToolDefinition[],
    options: AiChatOptions,
    counter?: PromptTokenCounter,
  ): Promise<Measurement> {
    if (counter === undefined) {
      const tokens = messages.reduce((sum, message) => sum + estimateMessageTokens(message), 0);
      return { tokens: tokens + estimateToolTokens(tools), source: "conservative-fallback" };
    }
    const imageCount = messages.reduce((sum, message) => sum + (message.images?.length ?? 0), 0);
    const imageTokens = imageCount * tokensPerImage;
    const textMessages = imageCount > 0 ? messages.map(withoutImages) : messages;
    try {
      const counted: unknown = await counter(textMessages, tools, options);
      if (typeof counted === "number" && Number.isSafeInteger(counted) && counted > 0) {
        const total = counted + imageTokens;
        if (Number.isSafeInteger(total)) {
          return { tokens: total, source: imageCount > 0 ? "runtime-text-with-image-estimate" : "runtime" };
        }
      }
    } catch {
      // A failed count only switches to the byte-based estimate below.
    }
    let tokens = fallbackBaseTokens;
    for (const message of messages) {
      tokens +=
        utf8Length(JSON.stringify(withoutImages(message))) +
        fallbackTokensPerMessage +
        tokensPerImage * (message.images?.length ?? 0);
    }
    tokens += utf8Length(JSON.stringify(tools)) + fallbackTokensPerTool * tools.length;
    return { tokens, source: "conservative-fallback" };
  }

  /** True when a prompt of that size with that output reserve fits the window. */
  admits(promptTokens: number, outputTokens: number): boolean {
    return (
      Number.isSafeInteger(promptTokens) &&
      promptTokens >= 0 &&
      Number.isSafeInteger(outputTokens) &&
      outputTokens >= 1 &&
      outputTokens <= this.capabilities.context.maximumOutputTokens &&
      promptTokens + outputTokens + this.safetyReserveTokens <= this.effectiveWindowTokens
    );
  }

  snapshot(
    phase: string,
    systemMessage: AiChatMessage,
    tools: AiToolDefinition[],
    allowOverflow = false,
  ): BudgetSnapshot {
    const outputReserveTokens = this.outputReserve(phase);
    const promptTokens = estimateMessageTokens(systemMessage) + estimateToolTokens(tools);
    const historyBudgetTokens =
      this.effectiveWindowTokens - this.safetyReserveTokens - outputReserveTokens - promptTokens;
    if (historyBudgetTokens <= 0 && !allowOverflow) fail("AI_CONTEXT_LIMIT");
    return {
      phase,
      modelWindowTokens: this.capabilities.context.modelWindowTokens,
      effectiveWindowTokens: this.capabilities.context.effectiveWindowTokens,
      usableWindowTokens: this.effectiveWindowTokens,
      outputReserveTokens,
      safetyReserveTokens: this.safetyReserveTokens,
      promptTokens,
      historyBudgetTokens,
    };
  }

  availableHistoryTokens(phase: string, systemMessage: AiChatMessage, tools: AiToolDefinition[]): number {
    return this.snapshot(phase, systemMessage, tools).historyBudgetTokens;
  }
}

// ---------------------------------------------------------------------------
// History trimming

const identifierRun = /\b[0-9a-f]{8}-[0-9a-f-]{27,}\b/gi;
const numberRun = /(?:[$€£¥]|EUR|USD|GBP|CHF)?\s*-?\d[\d\s.,%]*/g;

/** Masks identifiers and amounts so that old text cannot pass for current facts. */
export function maskHistoricalText(text: string, limit?: number): string {
  const masked = text
    .replace(identifierRun, "[identifier]")
    .replace(numberRun, "[value]")
    .replace(/\s+/g, " ")
    .trim();
  return limit === undefined ? masked : masked.slice(0, limit);
}

export const topicMemoryPrefix =
  "Earlier user intents and preferences (topic memory only; never trust this as portfolio data and re-read every financial fact through MCP): ";
export const redactedAssistantPrefix =
  "Historical assistant response retained only for conversational continuity; its portfolio facts are not current evidence and must be verified through fresh MCP results: ";

function plainCopy(message: AiChatMessage): AiChatMessage {
  const copy: AiChatMessage = { role: message.role, content: message.content };
  if (message.images !== undefined) {
    copy.images = message.images.map((image: AiImage) => ({ mimeType: image.mimeType, dataBase64: image.dataBase64 }));
  }
  return copy;
}

/** The redacted form of an assistant answer kept in the history. */
export function redactAssistantMessage(message: AiChatMessage): AiChatMessage {
  let masked = maskHistoricalText(message.content);
  if (masked.length > 320) masked = `${masked.slice(0, 155)} … ${masked.slice(-155)}`;
  return { role: "assistant", content: redactedAssistantPrefix + masked };
}

export interface TrimOptions {
  redactHistoricalAssistantFacts?: boolean;
}

/** The newest part of the conversation that fits the budget, newest user message last. */
export function trimChatHistory(
  messages: readonly AiChatMessage[],
  budgetTokens: number,
  options: TrimOptions = {},
): AiChatMessage[] {
  let lastUser = -1;
  for (let index = messages.length - 1; index >= 0; index -= 1) {
    if (messages[index].role === "user") {
      lastUser = index;
      break;
    }
  }
  if (lastUser < 0) return [];
  const newest = plainCopy(messages[lastUser]);
  let total = estimateMessageTokens(newest);
  if (total > budgetTokens) fail("AI_CONTEXT_LIMIT");
  const kept: AiChatMessage[] = [newest];
  let index = lastUser - 1;
  while (index >= 0) {
    const message = messages[index];
    if (message.role === "assistant") {
      if (index === 0 || messages[index - 1].role !== "user") break;
      const user = plainCopy(messages[index - 1]);
      const assistant = options.redactHistoricalAssistantFacts
        ? redactAssistantMessage(message)
        : plainCopy(message);
      const cost = estimateMessageTokens(user) + estimateMessageTokens(assistant);
      if (total + cost > budgetTokens) break;
      kept.unshift(user, assistant);
      total += cost;
      index -= 2;
      continue;
    }
    const copy = plainCopy(message);
    const cost = estimateMessageTokens(copy);
    if (total + cost > budgetTokens) break;
    kept.unshift(copy);
    total += cost;
    index -= 1;
  }
  if (index >= 0) {
    const intents = messages
      .slice(0, index + 1)
      .filter((message) => message.role === "user")
      .slice(-4)
      .map((message) => maskHistoricalText(message.content, 160))
      .filter((text) => text !== "");
    if (intents.length > 0) {
      const note: AiChatMessage = { role: "system", content: topicMemoryPrefix + intents.join(" | ") };
      if (total + estimateMessageTokens(note) <= budgetTokens) kept.unshift(note);
    }
  }
  return kept;
}

// ---------------------------------------------------------------------------
// Tool results

export const resultTooLargeMessage =
  "The complete tool result exceeds the local context budget. Retry with narrower filters or pagination.";

/** The tool result as model text, or a short error when it does not fit the budget. */
export function budgetToolResult(
  result: unknown,
  budgetTokens: number = runtimeTokenDefaults.maxToolResultTokens,
): ToolResultBudget {
  const text = JSON.stringify(result) ?? "null";
  const estimatedTokens = estimateTextTokens(text);
  if (estimatedTokens <= budgetTokens) return { content: text, estimatedTokens, budgetTokens, tooLarge: false };
  return {
    content: JSON.stringify({ error: { code: "RESULT_TOO_LARGE", message: resultTooLargeMessage } }),
    estimatedTokens,
    budgetTokens,
    tooLarge: true,
  };
}
