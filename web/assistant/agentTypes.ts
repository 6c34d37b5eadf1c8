// What the agent and a run of one request share: the agent's options and
// callbacks, the planned calls and preload outcome that pass between them, the
// evidence blocks of the generation system message, the tools a document lets
// the assistant use, and `RequestAgent`, the face of the agent a run drives.
// The orchestrator implements it and the run takes it, so neither imports the
// other's module for it.

import type { Locale } from "../i18n/locales";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolCallInput, AiToolDefinition } from "../local-ai/chatTypes";
import type { AgentCapability, AgentStrategies } from "./agentStrategies";
import type { PromptTokenCounter } from "./contextBudget";
import type { ReadResultEntry } from "./derivedRelations";
import type { JsonObject } from "./jsonValues";
import type { ModelIdentity, ModelProfile } from "./modelRegistry";
import type { EntityMention, ReadRecoveryInput } from "./readPlanning";
import type { MutationExecutionLedger, ReadRunOutcome, ToolExecutionObservation } from "./readRunner";
import { isMutationTool, type McpApplicationContext, type McpToolDescriptor, type ToolContract } from "./toolContract";
import type { ToolSelection } from "./toolSelection";

export type ChatFunction = (
  messages: AiChatMessage[],
  tools: AiToolDefinition[],
  signal?: AbortSignal,
  options?: AiChatOptions,
) => Promise<AiChatResult>;

export type AgentState = "analyzing" | "generating" | "consulting" | "preparing-action" | "executing" | "done";

export interface WriteConfirmationRequest {
  toolName: string;
  arguments: JsonObject;
  target: string;
  summary: string;
  destructive: boolean;
}

export interface AgentCallbacks {
  onState: (state: AgentState) => void;
  confirmWrite: (request: WriteConfirmationRequest) => Promise<boolean>;
  onTool?: (label: string) => void;
  onToolExecution?: (observation: ToolExecutionObservation) => void;
}

export interface AgentOrchestratorOptions {
  locale: Locale;
  /** The tool contract of the MCP bridge; its `getApplicationContext` is the default `context`. */
  contract: ToolContract;
  context?: () => McpApplicationContext;
  modelIdentity?: ModelIdentity | null;
  callbacks: AgentCallbacks;
  maxIterations?: number;
  infer?: ChatFunction;
  countPromptTokens?: PromptTokenCounter;
}

export interface PlannedCall extends AiToolCallInput {}

export interface ReplanContext extends ReadRecoveryInput {}

export interface PreloadOutcome {
  calls: PlannedCall[];
  pending: string[];
  incomplete: Set<string>;
  toolCallCount: number;
  /** True when the preload used the request's one tolerated argument failure. */
  argumentFailureUsed: boolean;
}

/** The replaceable blocks of the generation system message. */
export class EvidenceBlocks {
  private readonly texts = new Map<string, string>();
  constructor(private readonly message: AiChatMessage) {}

  /** Replaces a block: its previous text leaves the system message (first occurrence), the new one is appended. */
  replace(name: "contracts" | "ledger" | "pending", text: string): void {
    const previous = this.texts.get(name);
    if (previous !== undefined && previous !== "") {
      const at = this.message.content.indexOf(previous);
      if (at >= 0) this.message.content = this.message.content.slice(0, at) + this.message.content.slice(at + previous.length);
    }
    this.message.content += text;
    this.texts.set(name, text);
  }
}

const dataScopeKey = "software.corvane.nestkeep/dataScope";

/**
 * The tools the document lets the assistant use: the market-data tools and the
 * status tool always; every other read when the document allows reading; the
 * writes and destructive tools only when it also allows writing, so the user
 * is never asked to confirm a change the executor would refuse.
 */
export function authorizedAgentTools(catalog: readonly McpToolDescriptor[], context: McpApplicationContext): McpToolDescriptor[] {
  const permissions = context.document?.localAiPermissions;
  const canRead = context.document !== null && context.document !== undefined && permissions?.allowRead === true;
  const canWrite = canRead && permissions?.allowWrite === true;
  return catalog.filter((tool) => {
    if (tool._meta?.[dataScopeKey] === "ostrel" || tool.permission === "status") return true;
    if (!canRead) return false;
    return canWrite || !isMutationTool(tool);
  });
}

/** The agent as a run of one request drives it: its model, policy and budgets, and the phases it runs. */
/** What the preload step reads from and adds to: the run's messages, summaries, results and evidence. */
export interface PreloadReadsInput {
  readonly conversation: readonly AiChatMessage[];
  readonly preload: readonly McpToolDescriptor[];
  readonly primary: readonly McpToolDescriptor[];
  readonly selection: ToolSelection;
  readonly runMessages: AiChatMessage[];
  readonly summaries: string[];
  readonly results: ReadResultEntry[];
  readonly blocks: EvidenceBlocks;
  readonly toolCallCount: number;
  readonly signal?: AbortSignal;
}

export interface RequestAgent {
  readonly options: AgentOrchestratorOptions;
  readonly maxIterations: number;
  readonly llm: ModelProfile;
  readonly policy: ModelProfile["policy"];
  readonly strategies: AgentStrategies;
  readonly countPromptTokens: PromptTokenCounter | undefined;
  readonly contract: ToolContract;
  currentRequestContent: string;
  /** The observer of the current run's tool calls (the ledger, then `onToolExecution`). */
  toolObserver: ((observation: ToolExecutionObservation) => void) | undefined;
  context(): McpApplicationContext;
  infer(messages: AiChatMessage[], tools: AiToolDefinition[], signal?: AbortSignal, options?: AiChatOptions): Promise<AiChatResult>;
  requireCapability(capability: AgentCapability): void;
  availableHistoryTokens(phase: string, systemMessage: AiChatMessage, tools: AiToolDefinition[]): number;
  executeReadCalls(
    calls: readonly AiToolCallInput[],
    messages: AiChatMessage[],
    summaries: string[],
    attempt: number,
    mentions: readonly EntityMention[],
    signal?: AbortSignal,
  ): Promise<ReadRunOutcome>;
  generationSystemMessage(selection?: ToolSelection): AiChatMessage;
  attachCurrentRequest(system: AiChatMessage, request: string): void;
  knownLabels(selection: ToolSelection, request: string): string[];
  refreshContractsAndRelations(blocks: EvidenceBlocks, results: readonly ReadResultEntry[]): JsonObject | undefined;
  observeWrite(blocks: EvidenceBlocks, ledger: MutationExecutionLedger, observation: ToolExecutionObservation): void;
  refreshPendingReads(blocks: EvidenceBlocks, pending: readonly string[]): void;
  trimMessagesToWindow(messages: AiChatMessage[], tools: AiToolDefinition[], outputReserve: number): void;
  selectTools(messages: readonly AiChatMessage[], authorized: readonly McpToolDescriptor[], signal?: AbortSignal, hint?: string): Promise<ToolSelection>;
  prepareInitialReadCalls(
    messages: readonly AiChatMessage[],
    tools: readonly McpToolDescriptor[],
    signal?: AbortSignal,
    allTools?: readonly McpToolDescriptor[],
    selection?: ToolSelection,
    evidenceMessages?: readonly AiChatMessage[],
  ): Promise<PlannedCall[]>;
  planDeferredReadCalls(
    messages: readonly AiChatMessage[],
    definitions: readonly AiToolDefinition[],
    runMessages: readonly AiChatMessage[],
    selection: ToolSelection | undefined,
    allowance: number,
    signal?: AbortSignal,
    schemaConstrained?: boolean,
  ): Promise<AiChatResult>;
  preloadReads(input: PreloadReadsInput): Promise<PreloadOutcome>;
}
