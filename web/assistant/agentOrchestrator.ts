// The agent orchestrator: one user request of the assistant, answered by
// driving the local model through fixed phases. This file holds the
// construction from the running model's identity, the chat-call wrapper that
// keeps every call inside the model's window, the generation system message
// with its evidence blocks, the tool-selection phase with its write audit, and
// the read planning with the preloaded reads. The document is reached only
// through the tool contract it is handed, in access mode "local-agent".

import { todayIsoDate } from "../document/dates";
import { countLocalAiPromptTokens, localAiChat, logLocalAiDiagnostic } from "../local-ai/client";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolCallInput, AiToolDefinition } from "../local-ai/chatTypes";
import {
  type AgentCapability,
  type AgentStrategies,
  assertCapabilityEnabled,
  diagnosticErrorCode,
  elapsedMilliseconds,
  identifierLabels,
  logOrchestratorDecision,
  logPolicyApplied,
  resolveAgentStrategies,
  selectionErrorCode,
  throwIfAborted,
} from "./agentStrategies";
import { quotedRequestLabels } from "./clarification";
import {
  ContextBudget,
  estimateMessageTokens,
  estimateTextTokens,
  estimateToolTokens,
  type PromptTokenCounter,
  trimChatHistory,
} from "./contextBudget";
import { deriveArithmeticRelations, type ReadResultEntry } from "./derivedRelations";
import { fitPlanningHistory, pendingReadStatus, replayFreshEvidence } from "./generationBlocks";
import { DecisionCorrection, type DecisionTransport } from "./jsonSchema";
import type { JsonObject } from "./jsonValues";
import { type ModelProfile, resolveModelProfile } from "./modelRegistry";
import {
  contractsAndRelationsBlock,
  currentRequestSentence,
  generationSystemMessage,
  mutationLedgerBlock,
  planningInterpretationSentence,
  planningRequestSentence,
  planRecoveryInstruction,
  protocolSelectionCorrection,
  repeatedReselectionCorrection,
  truncatedAuditRetry,
  truncatedPlanRetry,
  truncatedSelectionCorrection,
} from "./orchestratorPrompts";
import {
  arrayReadPlanSchema,
  arrayReadPlanShape,
  decodeArrayReadPlan,
  decodeReadPlan,
  dependsOnMentionedDiscovery,
  type EntityMention,
  hasInputProperties,
  mentionedLookupCount,
  plannedArgumentList,
  readPlanningPrompt,
  readPlanSchema,
  readPlanTransport,
  readRecoveryRecord,
  rankedRequestGuidance,
  repairReadPlanText,
} from "./readPlanning";
import {
  isBoundedAllocationRequest,
  MutationExecutionLedger,
  type ReadRunOutcome,
  runReadCalls,
  type ToolExecutionObservation,
} from "./readRunner";
import {
  type AgentOrchestratorOptions,
  type AgentState,
  type ChatFunction,
  EvidenceBlocks,
  type PlannedCall,
  type PreloadOutcome,
  type PreloadReadsInput,
  type ReplanContext,
  type RequestAgent,
} from "./agentTypes";
import { type AssistantMessage, executeRequest, sendRequest } from "./requestRun";
import { boundedReply } from "./replyBounds";
import { parseUniqueKeyJson } from "./strictJson";
import { isMutationTool, type McpApplicationContext, type McpToolDescriptor, type ToolContract } from "./toolContract";
import { compactToolCatalog, convertToolSchemaDialect } from "./toolCatalogue";
import { budgetToolDefinitions, resolveCreateEnums } from "./toolDefinitions";
import { auditStep, type PendingAudit, selectionAttemptMessage, type SelectionSetup } from "./selectionSteps";
import { decodeToolSelection, SelectionCorrection, type ToolSelection, toolSelectionPrompt, toolSelectionSchema } from "./toolSelection";
import { decodeWriteSelectionAudit } from "./writeAudit";

export {
  type AgentCallbacks,
  type AgentOrchestratorOptions,
  type AgentState,
  authorizedAgentTools,
  type ChatFunction,
  EvidenceBlocks,
  type WriteConfirmationRequest,
} from "./agentTypes";

const contextLimit = () => new Error("AI_CONTEXT_LIMIT");
const uuid = () => crypto.randomUUID();

export class AgentOrchestrator implements RequestAgent {
  readonly options: AgentOrchestratorOptions;
  readonly maxIterations: number;
  readonly llm: ModelProfile;
  readonly strategies: AgentStrategies;
  readonly contextBudgets: ContextBudget;
  readonly countPromptTokens: PromptTokenCounter | undefined;
  currentRequestContent = "";
  /** The observer of the current run's tool calls (the ledger, then `onToolExecution`). */
  toolObserver: ((observation: ToolExecutionObservation) => void) | undefined;
  private readonly chat: ChatFunction;

  constructor(options: AgentOrchestratorOptions) {
    this.options = options;
    this.countPromptTokens = options.countPromptTokens ?? (options.infer === undefined ? countLocalAiPromptTokens : undefined);
    this.chat = options.infer ?? localAiChat;
    this.maxIterations = options.maxIterations ?? 8;
    this.llm = resolveModelProfile(options.modelIdentity);
    this.strategies = resolveAgentStrategies(this.llm.capabilities, this.llm.policy, options.locale);
    this.contextBudgets = new ContextBudget(this.llm.capabilities, this.llm.policy);
    if (this.contextBudgets.effectiveWindowTokens > this.strategies.effectiveContextCeiling) throw contextLimit();
  }

  get policy() {
    return this.llm.policy;
  }

  get contract(): ToolContract {
    return this.options.contract;
  }

  context(): McpApplicationContext {
    return (this.options.context ?? this.options.contract.getApplicationContext)();
  }

  /**
   * Every model call goes through here: the prompt is measured (by the engine's
   * counter when there is one) and the oldest whole turns are dropped until it
   * fits; the system message and the current request always stay.
   */
  async infer(messages: AiChatMessage[], tools: AiToolDefinition[], signal?: AbortSignal, options: AiChatOptions = {}): Promise<AiChatResult> {
    const list = [...messages];
    const reserve = options.maxTokens ?? this.policy.context.mainOutputTokens;
    for (;;) {
      throwIfAborted(signal);
      const measured = await this.contextBudgets.measure(list, tools, options, this.countPromptTokens);
      throwIfAborted(signal);
      if (this.contextBudgets.admits(measured.tokens, reserve)) {
        logOrchestratorDecision(`context-count.${measured.source}`);
        break;
      }
      const first = list.findIndex((message) => message.role === "user");
      const second = first < 0 ? -1 : list.findIndex((message, index) => index > first && message.role === "user");
      let last = -1;
      for (let index = list.length - 1; index >= 0; index -= 1) {
        if (list[index].role === "user" && list[index].content === this.currentRequestContent) {
          last = index;
          break;
        }
      }
      if (first < 0 || second < 0 || !(first < last)) throw contextLimit();
      list.splice(first, second - first);
    }
    const sent = this.policy.execution.disablePromptCache ? { ...options, cachePrompt: false } : options;
    return boundedReply(await this.chat(list, tools, signal, sent));
  }

  /** Logs the capability's state and fails with "AI_CAPABILITY_UNAVAILABLE" when it is disabled. */
  requireCapability(capability: AgentCapability): void {
    logOrchestratorDecision(`capability.${capability}.${this.strategies[capability as keyof AgentStrategies] === "disabled" ? "disabled" : "enabled"}`);
    assertCapabilityEnabled(this.strategies, capability);
  }

  /** The history budget of a phase; unlimited with a counter, since `infer` then cuts the history. */
  availableHistoryTokens(phase: string, systemMessage: AiChatMessage, tools: AiToolDefinition[]): number {
    if (this.countPromptTokens !== undefined) return Number.MAX_SAFE_INTEGER;
    return this.contextBudgets.availableHistoryTokens(phase, systemMessage, tools);
  }

  executeReadCalls(
    calls: readonly AiToolCallInput[],
    messages: AiChatMessage[],
    summaries: string[],
    attempt: number,
    mentions: readonly EntityMention[],
    signal?: AbortSignal,
  ): Promise<ReadRunOutcome> {
    return runReadCalls({
      calls,
      messages,
      summaries,
      attempt,
      entityMentions: mentions,
      signal,
      locale: this.options.locale,
      context: () => this.context(),
      callbacks: { onState: (state) => this.options.callbacks.onState(state as AgentState), onTool: this.options.callbacks.onTool, onToolExecution: this.toolObserver ?? this.options.callbacks.onToolExecution },
      maximumToolResultTokens: this.policy.context.maximumToolResultTokens,
      contract: this.contract,
    });
  }

  /** Answers one request of the conversation (the last user message). */
  send(messages: readonly AiChatMessage[], signal?: AbortSignal): Promise<AssistantMessage> {
    return sendRequest(this, messages, signal);
  }

  /** One run of the phases, with an optional hint for the selector. */
  execute(messages: readonly AiChatMessage[], signal?: AbortSignal, hint?: string): Promise<AssistantMessage> {
    return executeRequest(this, messages, signal, hint);
  }

  // -------------------------------------------------------------------------
  // Generation system message and evidence

  /** The generation system message before the history; the request sentence follows it once the history is attached. */
  generationSystemMessage(selection?: ToolSelection): AiChatMessage {
    const clarifyPaths = selection?.intent === "clarify" ? selection.missingRequiredInputs : [];
    logOrchestratorDecision(`capability.numericalReasoning.${this.strategies.numericalReasoning}.numeric-evidence-check`);
    return {
      role: "system",
      content: generationSystemMessage({
        policy: this.policy,
        locale: this.options.locale,
        labels: identifierLabels(this.options.locale),
        today: todayIsoDate(),
        clarifyPaths,
      }),
    };
  }

  /** Appends the sentence that pins the current request. */
  attachCurrentRequest(system: AiChatMessage, request: string): void {
    system.content += currentRequestSentence(request);
  }

  /** The known labels of the request: the selection's mention names, then the request's quoted labels. */
  knownLabels(selection: ToolSelection, request: string): string[] {
    return [...selection.entityMentions.map((mention) => mention.name), ...quotedRequestLabels(request)];
  }

  /** Refreshes the contracts-and-relations block from all read results so far; returns the relations. */
  refreshContractsAndRelations(blocks: EvidenceBlocks, results: readonly ReadResultEntry[]): JsonObject | undefined {
    const contracts: { name: string; description: string }[] = [];
    for (const { tool } of results) {
      const descriptor = this.contract.getTool(tool);
      if (descriptor?.permission === "read" && !contracts.some((contract) => contract.name === tool)) {
        contracts.push({ name: descriptor.name, description: descriptor.description });
      }
    }
    const relations = deriveArithmeticRelations(results, this.contract);
    blocks.replace("contracts", contractsAndRelationsBlock(contracts, relations));
    return relations;
  }

  /** Records a write observation in the ledger, refreshes the ledger block, then passes the observation on. */
  observeWrite(blocks: EvidenceBlocks, ledger: MutationExecutionLedger, observation: ToolExecutionObservation): void {
    const descriptor = this.contract.getTool(observation.call.name);
    if (descriptor !== undefined && isMutationTool(descriptor)) {
      ledger.observe(observation);
      blocks.replace("ledger", mutationLedgerBlock(ledger.snapshot()));
    }
    this.options.callbacks.onToolExecution?.(observation);
  }

  refreshPendingReads(blocks: EvidenceBlocks, pending: readonly string[]): void {
    blocks.replace("pending", pendingReadStatus(pending));
  }

  /** Estimate-only trimming when there is no counter: older history first, then the oldest tool exchange of the current request. */
  trimMessagesToWindow(messages: AiChatMessage[], tools: AiToolDefinition[], outputReserve: number): void {
    const size = () =>
      messages.reduce((sum, message) => sum + estimateMessageTokens(message), 0) +
      estimateToolTokens(tools) +
      outputReserve +
      this.contextBudgets.safetyReserveTokens;
    while (size() > this.contextBudgets.effectiveWindowTokens) {
      let lastUser = -1;
      for (let index = messages.length - 1; index >= 0; index -= 1) {
        if (messages[index].role === "user") {
          lastUser = index;
          break;
        }
      }
      if (lastUser > 1) {
        messages.splice(1, 1);
        continue;
      }
      const exchanges: number[] = [];
      for (let index = Math.max(lastUser, 0) + 1; index < messages.length; index += 1) {
        if (messages[index].role === "assistant" && (messages[index].toolCalls?.length ?? 0) > 0) exchanges.push(index);
      }
      if (exchanges.length < 2) throw contextLimit();
      let end = exchanges[0] + 1;
      while (end < messages.length && messages[end].role === "tool") end += 1;
      messages.splice(exchanges[0], end - exchanges[0]);
    }
  }

  // -------------------------------------------------------------------------
  // Tool selection

  private reasoningFor(audit: boolean, auditCorrectionGranted: boolean): boolean | undefined {
    const execution = this.policy.execution;
    const correctionOff = auditCorrectionGranted && execution.disableReasoningForWriteSelectionAuditCorrection === true;
    if (audit) {
      if (execution.enableReasoningForWriteSelectionAudit === true && !correctionOff) return true;
      if (execution.disableReasoningForWriteSelectionAudit || correctionOff) return false;
    } else {
      if (this.policy.context.selectorReasoningTokens !== undefined) return true;
      if (execution.disableReasoningForToolSelection) return false;
    }
    return execution.enableReasoningByDefault;
  }

  /** Asks the model which authorized tools the request needs; a planned write is audited before it is trusted. */
  async selectTools(messages: readonly AiChatMessage[], authorized: readonly McpToolDescriptor[], signal?: AbortSignal, hint?: string): Promise<ToolSelection> {
    const start = performance.now();
    this.currentRequestContent = lastUserContent(messages);
    const setup = this.selectionSetup(this.currentRequestContent, authorized);
    const state: SelectionState = {
      limit: this.strategies.maximumSelectionAttempts,
      pending: undefined,
      reselectionDone: false,
      auditCorrectionGranted: false,
      selectorCorrectionGranted: false,
      correction: "",
      lastError: "AI_TOOL_SELECTION_INVALID",
    };
    if (state.limit === 0) throw new Error("AI_CAPABILITY_UNAVAILABLE");
    let decision: ToolSelection | undefined;
    let last: AiChatResult | undefined;

    for (let attempt = 0; attempt < state.limit; attempt += 1) {
      const attemptStart = performance.now();
      const pending = state.pending;
      const audit = pending !== undefined;
      const audited = audit ? pending.candidate.primary.filter(isMutationTool) : [];
      const auditEnums = audited.length === 1 ? resolveCreateEnums(setup.request, audited[0].name, setup.labels) : {};
      const { system, transport } = selectionAttemptMessage(setup, { retry: attempt > 0, pending, audited, auditEnums, correction: state.correction, hint });
      const reply = await this.askSelector(messages, system, transport, audit, state.auditCorrectionGranted, signal);
      last = reply;
      try {
        if (reply.finishReason === "length") throw new Error("AI_TOOL_SELECTION_TRUNCATED");
        const decoded = transport.decode(reply);
        if (audit) {
          const step = auditStep(decodeWriteSelectionAudit(decoded, audited, pending.candidate, auditEnums), pending.candidate, authorized);
          if (step.kind === "reselect") {
            if (state.reselectionDone) throw new SelectionCorrection("AI_TOOL_SELECTION_INVALID", repeatedReselectionCorrection);
            state.reselectionDone = true;
            state.pending = undefined;
            state.correction = step.correction;
            state.limit += 2;
            void logLocalAiDiagnostic({ event: "orchestrator-decision", phase: "tool-selection", outcome: "succeeded", orchestratorDecision: "write-selection-reselect", attempt: attempt + 1 });
            continue;
          }
          if (step.kind === "rejected") state.lastError = "AI_TOOL_SELECTION_INVALID";
          else decision = step.decision;
          break;
        }
        const selection = decodeToolSelection(decoded, authorized, setup.createEnums);
        state.correction = "";
        if (selection.intent === "write" && selection.primary.some(isMutationTool)) {
          state.pending = { candidate: selection, response: decoded.content };
          if (attempt + 1 >= state.limit) state.limit += 1;
          void logLocalAiDiagnostic({ event: "orchestrator-decision", phase: "tool-selection", outcome: "succeeded", orchestratorDecision: "write-selection-audit", attempt: attempt + 1 });
          continue;
        }
        decision = selection;
        break;
      } catch (error) {
        noteSelectionFailure(state, error, reply, audit, attemptStart);
      }
    }
    if (decision === undefined) throw new Error(state.lastError);
    this.logSelectionFinished(start, setup, authorized, decision, last);
    return decision;
  }

  /** What a selection of the request's tools knows before its first attempt. */
  private selectionSetup(request: string, authorized: readonly McpToolDescriptor[]): SelectionSetup {
    const policy = this.policy;
    const execution = policy.execution;
    const labels = identifierLabels(this.options.locale);
    const native = execution.useNativeStructuredCalls === true;
    const nativeSelection = native && execution.useNativeToolSelection !== false;
    return {
      policy,
      request,
      catalogue: compactToolCatalog(this.contract, authorized),
      labels,
      createEnums: resolveCreateEnums(request, "create_asset", labels),
      nativeSelection,
      nativeAudit: native && execution.useNativeWriteSelectionAudit !== false,
      selectionSchema: toolSelectionSchema(authorized, nativeSelection, execution.describeSelectorMissingInputs === true, execution.describeMinimalToolPlan === true),
    };
  }

  /** One selector or audit call; a truncated audit is asked once more without reasoning when the policy says so. */
  private async askSelector(
    messages: readonly AiChatMessage[],
    system: string,
    transport: DecisionTransport,
    audit: boolean,
    auditCorrectionGranted: boolean,
    signal: AbortSignal | undefined,
  ): Promise<AiChatResult> {
    const policy = this.policy;
    const execution = policy.execution;
    const phase = audit ? "write-selection-audit" : "tool-selection";
    const systemMessage: AiChatMessage = { role: "system", content: system };
    const history = trimChatHistory(messages, this.availableHistoryTokens(phase, systemMessage, transport.tools));
    const reasoning = this.reasoningFor(audit, auditCorrectionGranted);
    const options: AiChatOptions = {
      ...transport.options,
      maxTokens: this.contextBudgets.outputReserve(phase),
      temperature: 0,
      diagnosticPhase: phase,
    };
    if (reasoning !== undefined) options.enableReasoning = reasoning;
    if (!audit && policy.context.selectorReasoningTokens !== undefined) options.reasoningBudgetTokens = policy.context.selectorReasoningTokens;
    throwIfAborted(signal);
    const reply = await this.infer([systemMessage, ...history], transport.tools, signal, options);
    if (!(audit && reply.finishReason === "length" && execution.retryTruncatedWriteSelectionAuditWithoutReasoning)) return reply;
    const retrySystem: AiChatMessage = { role: "system", content: system + truncatedAuditRetry(transport.outputInstruction) };
    const retryHistory = trimChatHistory(messages, this.availableHistoryTokens("write-selection-audit", retrySystem, transport.tools));
    return this.infer([retrySystem, ...retryHistory], transport.tools, signal, {
      ...transport.options,
      maxTokens: this.contextBudgets.outputReserve("write-selection-audit"),
      temperature: 0,
      enableReasoning: false,
      diagnosticPhase: "write-selection-audit",
    });
  }

  /** The closing diagnostic of a selection: the decision and the budgets its generation starts from. */
  private logSelectionFinished(start: number, setup: SelectionSetup, authorized: readonly McpToolDescriptor[], decision: ToolSelection, last: AiChatResult | undefined): void {
    const policy = setup.policy;
    const estimateSystem: AiChatMessage = {
      role: "system",
      content: toolSelectionPrompt({ compactCatalogue: setup.catalogue, labels: setup.labels, retry: false, modelConstraints: policy.selectorInstructions, native: false }),
    };
    const definitions = budgetToolDefinitions(decision.primary, policy.context.maximumToolDefinitionsTokens, true);
    const snapshot = this.contextBudgets.snapshot("generation", estimateSystem, definitions, true);
    void logLocalAiDiagnostic({
      event: "phase-finished",
      phase: "tool-selection",
      outcome: "succeeded",
      durationMs: elapsedMilliseconds(start),
      authorizedToolCount: authorized.length,
      selectedToolCount: decision.primary.length,
      catalogTokens: estimateTextTokens(setup.catalogue),
      schemaTokens: estimateToolTokens(definitions),
      outputReserveTokens: snapshot.outputReserveTokens,
      historyBudgetTokens: snapshot.historyBudgetTokens,
      toolResultBudgetTokens: policy.context.maximumToolResultTokens,
      modelWindowTokens: snapshot.modelWindowTokens,
      effectiveContextTokens: snapshot.effectiveWindowTokens,
      usableContextTokens: snapshot.usableWindowTokens,
      safetyReserveTokens: snapshot.safetyReserveTokens,
      estimatedPromptTokens: snapshot.promptTokens,
      selectionIntent: decision.intent,
      explicitMutationRequested: decision.explicitMutationRequested,
      needsClarification: decision.needsClarification,
      finishReason: last?.finishReason,
      promptTokenCount: last?.promptTokens,
      completionTokenCount: last?.completionTokens,
      totalTokenCount: last?.totalTokens,
    });
  }

  // -------------------------------------------------------------------------
  // Read planning

  /** Asks the model for the arguments of the selected reads. */
  async planReadArguments(
    messages: readonly AiChatMessage[],
    tools: readonly McpToolDescriptor[],
    signal: AbortSignal | undefined,
    replan: (ReplanContext & { callCountsByTool?: Record<string, number> }) | undefined,
    allTools: readonly McpToolDescriptor[] = tools,
    evidenceMessages: readonly AiChatMessage[] = [],
    selection?: ToolSelection,
    schemaOverride?: JsonObject,
    schemaConstrained = false,
    arrayFlag = false,
  ): Promise<Map<string, JsonObject | JsonObject[]>> {
    this.requireCapability("toolArgumentPlanning");
    const start = performance.now();
    const policy = this.policy;
    const execution = policy.execution;
    const request = lastUserContent(messages);
    const mentions = selection?.entityMentions ?? [];
    const multiEntity = selection?.intent === "write" ? mentionedLookupCount(tools, mentions) : 0;
    const arrayPlanning = arrayFlag || multiEntity > 1 || (execution.useArrayReadPlanning === true && selection?.intent === "read");
    const callCap = multiEntity > 1 ? Math.min(this.strategies.maximumToolCallsPerRequest, multiEntity) : this.strategies.maximumToolCallsPerRequest;
    const singleRead = schemaOverride !== undefined || (replan === undefined && tools.length === 1);
    let planSchema = schemaOverride ?? readPlanSchema(tools, allTools, singleRead, mentions);
    if (arrayPlanning && !arrayFlag) planSchema = arrayReadPlanSchema(planSchema, callCap, replan?.callCountsByTool);
    const constrained =
      schemaConstrained ||
      (allTools.length > 1 && execution.useSchemaConstrainedMultiReadPlanning === true) ||
      (selection?.intent === "read" && tools.length === 1 && allTools.length > 1 && execution.useSchemaConstrainedContextualSingleReadPlanning === true) ||
      (tools.some((tool) => tool.orchestration === "interactive") && execution.useSchemaConstrainedInteractiveReadPlanning === true);
    let native = !constrained && execution.useNativeStructuredCalls === true;
    const direct = !constrained && execution.useDirectSingleReadPlanning === true;
    let transport = readPlanTransport(planSchema, tools, native, direct);
    if (native && !transport.direct && execution.useNativeWrappedReadPlanning === false) {
      native = false;
      transport = readPlanTransport(planSchema, tools, false, false);
    }
    const definitions = convertToolSchemaDialect(transport.tools, this.llm.capabilities.nativeToolSchemaDialect);
    let system = readPlanningPrompt({
      selected: tools,
      recovery: replan,
      modelConstraints: policy.readPlanningInstructions,
      calendar: execution.provideRelativeCalendarReference,
      localeLabels: identifierLabels(this.options.locale),
      outputInstruction: transport.outputInstruction,
      direct: transport.direct,
      shapeSentence: arrayPlanning ? arrayReadPlanShape(callCap, replan?.callCountsByTool) : undefined,
      deferral: singleRead,
      today: todayIsoDate(),
    });
    if (selection !== undefined) system += planningInterpretationSentence(selection);
    system += planningRequestSentence(request);
    system += `${transport.prompt}\n${rankedRequestGuidance}${transport.tailPrompt}`;
    const systemMessage: AiChatMessage = { role: "system", content: system };
    const evidence = replayFreshEvidence(evidenceMessages, this.context(), this.contract);
    const history = fitPlanningHistory(messages, evidence, this.availableHistoryTokens("tool-planning", systemMessage, definitions));
    const options: AiChatOptions = {
      ...transport.options,
      maxTokens: policy.context.initialReasoningReadPlanTokens ?? policy.context.toolPlanningOutputTokens,
      temperature: 0,
      diagnosticPhase: "tool-planning",
    };
    if (execution.disableParallelSingleReadCalls && transport.options.maximumToolCalls === 1) options.parallelToolCalls = false;
    options.enableReasoning = execution.disableReasoningForReadPlanning ? false : execution.enableReasoningByDefault;
    if (options.enableReasoning === undefined) delete options.enableReasoning;
    if (policy.context.readPlanningReasoningTokens !== undefined) options.reasoningBudgetTokens = policy.context.readPlanningReasoningTokens;
    throwIfAborted(signal);
    let reply = await this.infer([systemMessage, ...history], definitions, signal, options);
    if (reply.finishReason === "length" && execution.retryTruncatedReadPlanningWithoutReasoning) {
      const retry: AiChatMessage = { role: "system", content: system + truncatedPlanRetry(transport.outputInstruction) };
      reply = await this.infer([retry, ...history], definitions, signal, { ...options, maxTokens: policy.context.toolPlanningOutputTokens, enableReasoning: false });
    }
    const figures = (result: AiChatResult) => ({
      finishReason: result.finishReason,
      promptTokenCount: result.promptTokens,
      completionTokenCount: result.completionTokens,
      totalTokenCount: result.totalTokens,
    });
    if (reply.finishReason === "length" && !execution.useSchemaConstrainedReadRecovery) {
      void logLocalAiDiagnostic({ event: "phase-finished", phase: "tool-planning", outcome: "failed", durationMs: elapsedMilliseconds(start), errorCode: "AI_REQUIRED_TOOL_CALL_TRUNCATED", ...figures(reply) });
      throw new Error("AI_REQUIRED_TOOL_CALL_TRUNCATED");
    }
    const decodePlan = (result: AiChatResult, decode: (result: AiChatResult) => AiChatResult) => {
      if (result.finishReason === "length") throw new Error("AI_RESPONSE_INVALID");
      let text = decode(result).content;
      if (execution.useSchemaConstrainedReadRecovery) text = repairReadPlanText(text, tools);
      return arrayPlanning ? decodeArrayReadPlan(text, tools, planSchema, callCap) : decodeReadPlan(text, tools, replan === undefined);
    };
    let plan: Map<string, JsonObject | JsonObject[]>;
    try {
      plan = decodePlan(reply, transport.decode);
    } catch {
      let recovered: Map<string, JsonObject | JsonObject[]> | undefined;
      if (execution.useSchemaConstrainedReadRecovery) {
        try {
          const recoverySystem: AiChatMessage = { role: "system", content: system + planRecoveryInstruction };
          reply = await this.infer([recoverySystem, ...history], [], signal, {
            toolChoice: "none",
            maxTokens: policy.context.toolPlanningOutputTokens,
            temperature: 0,
            responseJsonSchema: planSchema,
            enableReasoning: false,
            diagnosticPhase: "tool-planning",
          });
          recovered = decodePlan(reply, (result) => result);
        } catch (error) {
          if (error instanceof Error && error.name === "AbortError") throw error;
          recovered = undefined;
        }
      }
      if (recovered === undefined) {
        void logLocalAiDiagnostic({ event: "phase-finished", phase: "tool-planning", outcome: "failed", durationMs: elapsedMilliseconds(start), errorCode: "AI_RESPONSE_INVALID", ...figures(reply) });
        throw new Error("AI_RESPONSE_INVALID");
      }
      plan = recovered;
    }
    void logLocalAiDiagnostic({ event: "phase-finished", phase: "tool-planning", outcome: "succeeded", durationMs: elapsedMilliseconds(start), selectedToolCount: plan.size, ...figures(reply) });
    return plan;
  }

  /** The planned calls of the given reads that can run now; reads waiting for a mentioned discovery produce none. */
  async prepareInitialReadCalls(
    messages: readonly AiChatMessage[],
    tools: readonly McpToolDescriptor[],
    signal?: AbortSignal,
    allTools: readonly McpToolDescriptor[] = tools,
    selection?: ToolSelection,
    evidenceMessages: readonly AiChatMessage[] = [],
  ): Promise<PlannedCall[]> {
    const mentions = selection?.entityMentions ?? [];
    const now = tools.filter((tool) => !dependsOnMentionedDiscovery(tool, tools, mentions));
    const empty = this.policy.execution.useDeterministicEmptyArguments ? now.filter((tool) => !hasInputProperties(tool)) : [];
    if (empty.length > 0) logOrchestratorDecision("deterministic-empty-read-arguments");
    const planned = now.filter((tool) => !empty.includes(tool));
    const plan = planned.length > 0 ? await this.planReadArguments(messages, planned, signal, undefined, allTools, evidenceMessages, selection) : new Map();
    const calls: PlannedCall[] = [];
    for (const tool of tools) {
      const argumentList = empty.includes(tool) ? [{}] : plan.has(tool.name) ? plannedArgumentList(plan, tool.name) : [];
      for (const args of argumentList) calls.push({ id: `read-${uuid()}`, name: tool.name, arguments: JSON.stringify(args) });
    }
    return calls;
  }

  /** A generation iteration's pending reads planned by the host, as a tool-call reply. */
  async planDeferredReadCalls(
    messages: readonly AiChatMessage[],
    definitions: readonly AiToolDefinition[],
    runMessages: readonly AiChatMessage[],
    selection: ToolSelection | undefined,
    allowance: number,
    signal?: AbortSignal,
    schemaConstrained = false,
  ): Promise<AiChatResult> {
    const tools = definitions.map((definition) => {
      const descriptor = this.contract.getTool(definition.function.name);
      if (descriptor === undefined || descriptor.permission !== "read") throw new Error("AI_RESPONSE_INVALID");
      return { ...descriptor, inputSchema: definition.function.parameters as JsonObject };
    });
    const arrays = this.policy.execution.useArrayDeferredReadPlanning === true;
    const entries: JsonObject = {};
    for (const tool of tools) {
      const member = arrays ? { type: "array", items: tool.inputSchema, minItems: 1, maxItems: allowance } : tool.inputSchema;
      entries[tool.name] = { anyOf: [member, { type: "null" }] };
    }
    const schema: JsonObject = {
      type: "object",
      required: ["calls"],
      additionalProperties: false,
      properties: { calls: { type: "object", required: tools.map((tool) => tool.name), additionalProperties: false, properties: entries } },
    };
    logPolicyApplied(this.policy.id, this.policy.version, "structured-deferred-read-planning");
    const plan = await this.planReadArguments(messages, tools, signal, undefined, tools, runMessages, selection, schema, schemaConstrained, arrays);
    const calls: AiToolCallInput[] = [];
    for (const tool of tools) {
      if (!plan.has(tool.name)) continue;
      for (const args of plannedArgumentList(plan, tool.name)) calls.push({ id: `read-deferred-${uuid()}`, name: tool.name, arguments: JSON.stringify(args) });
    }
    if (calls.length === 0) throw new Error("AI_RESPONSE_INVALID");
    if (calls.length > allowance) throw new Error("AI_ITERATION_LIMIT");
    return { content: "", finishReason: "tool_calls", toolCalls: calls, promptTokens: null, cachedPromptTokens: null, completionTokens: null, totalTokens: null };
  }

  /**
   * The preload step: plans and runs the preload reads, adds their results,
   * and replans once when a result was too large or an argument was refused.
   */
  async preloadReads(input: PreloadReadsInput): Promise<PreloadOutcome> {
    const { conversation, preload, primary, selection, runMessages, summaries, results, blocks, signal } = input;
    const maximum = this.strategies.maximumToolCallsPerRequest;
    const mentions = selection.entityMentions;
    const calls = await this.prepareInitialReadCalls(conversation, preload, signal, primary, selection);
    const pending = preload.filter((tool) => !calls.some((call) => call.name === tool.name)).map((tool) => tool.name);
    let toolCallCount = input.toolCallCount + calls.length;
    if (toolCallCount > maximum) throw new Error("AI_ITERATION_LIMIT");
    const first = await this.executeReadCalls(calls, runMessages, summaries, 1, mentions, signal);
    results.push(...first.results);
    this.refreshContractsAndRelations(blocks, results);
    const incomplete = incompleteReads(calls, first.incompleteCallIds);
    const refused = first.invalidArguments;
    if (first.oversized.length === 0 && refused.length === 0) {
      return { calls, pending, incomplete, toolCallCount, argumentFailureUsed: false };
    }
    const start = performance.now();
    void logLocalAiDiagnostic({ event: "result-replanning", phase: "tool-replanning", outcome: "started", attempt: 2 });
    try {
      const names = new Set([...first.oversized, ...refused.map((entry) => entry.name)]);
      const replanned = preload.filter((tool) => names.has(tool.name));
      const errorCode = refused.some((entry) => entry.error.code === "NOT_FOUND") ? "NOT_FOUND" : refused.length > 0 ? "INVALID_ARGUMENT" : "RESULT_TOO_LARGE";
      const previousArguments: Record<string, unknown[]> = Object.create(null);
      for (const tool of replanned) {
        const own = calls.filter((call) => call.name === tool.name);
        if (own.length > 0) previousArguments[tool.name] = [parseUniqueKeyJson(own[own.length - 1].arguments)];
      }
      let context: ReplanContext & { callCountsByTool?: Record<string, number> } = {
        errorCode,
        resultBudgetTokens: this.policy.context.maximumToolResultTokens,
        argumentErrors: refused.map((entry) => ({ tool: entry.name, callIndex: 0, error: entry.error })),
        previousArguments,
      };
      const perCall =
        (this.policy.execution.useArrayReadPlanning === true && selection.intent === "read") ||
        (selection.intent === "write" && mentionedLookupCount(replanned, mentions) > 1);
      if (perCall) context = { errorCode, resultBudgetTokens: context.resultBudgetTokens, ...readRecoveryRecord(calls, first.recoverableCalls) };
      const plan = await this.planReadArguments(conversation, replanned, signal, context, preload, runMessages, selection);
      const retries: PlannedCall[] = [];
      for (const tool of replanned) {
        for (const args of plannedArgumentList(plan, tool.name)) retries.push({ id: `read-retry-${uuid()}`, name: tool.name, arguments: JSON.stringify(args) });
      }
      toolCallCount += retries.length;
      if (toolCallCount > maximum) throw new Error("AI_ITERATION_LIMIT");
      const second = await this.executeReadCalls(retries, runMessages, summaries, 2, mentions, signal);
      results.push(...second.results);
      this.refreshContractsAndRelations(blocks, results);
      const recoverable = new Set(first.recoverableCalls.map((call) => call.id));
      const kept = first.incompleteCallIds.filter((id) => !recoverable.has(id));
      const recomputed = incompleteReads([...calls, ...retries], [...kept, ...second.incompleteCallIds]);
      if (second.invalidArguments.length > 0) {
        throw new Error(second.invalidArguments.some((entry) => entry.error.code === "NOT_FOUND") ? "AI_MCP_EXECUTION_FAILED" : "AI_TOOL_ARGUMENTS_INVALID");
      }
      if (second.oversized.length > 0) throw new Error("AI_TOOL_RESULT_TOO_LARGE");
      void logLocalAiDiagnostic({ event: "result-replanning", phase: "tool-replanning", outcome: "succeeded", attempt: 2, durationMs: elapsedMilliseconds(start) });
      return { calls: [...calls, ...retries], pending, incomplete: recomputed, toolCallCount, argumentFailureUsed: refused.length > 0 };
    } catch (error) {
      void logLocalAiDiagnostic({
        event: "result-replanning",
        phase: "tool-replanning",
        outcome: "failed",
        attempt: 2,
        durationMs: elapsedMilliseconds(start),
        errorCode: diagnosticErrorCode(error, signal),
      });
      throw error;
    }
  }
}

/** What the attempts of one selection carry from one to the next. */
interface SelectionState {
  limit: number;
  pending: PendingAudit | undefined;
  reselectionDone: boolean;
  auditCorrectionGranted: boolean;
  selectorCorrectionGranted: boolean;
  correction: string;
  lastError: string;
}

/**
 * A failed attempt: its code, the correction the next attempt carries, and one
 * more attempt the first time the audit or the selector was corrected.
 */
function noteSelectionFailure(state: SelectionState, error: unknown, reply: AiChatResult, audit: boolean, attemptStart: number): void {
  state.lastError = selectionErrorCode(error);
  const carried = error instanceof DecisionCorrection || error instanceof SelectionCorrection ? error.correction : undefined;
  if (audit && carried !== undefined && !state.auditCorrectionGranted) {
    state.auditCorrectionGranted = true;
    state.limit += 1;
  } else if (!audit && error instanceof SelectionCorrection && !state.selectorCorrectionGranted) {
    state.selectorCorrectionGranted = true;
    state.limit += 1;
  }
  state.correction = carried ?? (reply.finishReason === "length" ? truncatedSelectionCorrection : protocolSelectionCorrection);
  void logLocalAiDiagnostic({
    event: "phase-finished",
    phase: "tool-selection",
    outcome: "failed",
    durationMs: elapsedMilliseconds(attemptStart),
    errorCode: state.lastError,
    finishReason: reply.finishReason,
    promptTokenCount: reply.promptTokens,
    completionTokenCount: reply.completionTokens,
    totalTokenCount: reply.totalTokens,
  });
}

/** The tools with an incomplete call, unless each of their incomplete calls is a bounded allocation. */
function incompleteReads(calls: readonly PlannedCall[], incompleteIds: readonly string[]): Set<string> {
  const incomplete = new Set<string>();
  for (const call of calls) {
    if (!incompleteIds.includes(call.id)) continue;
    const own = calls.filter((candidate) => candidate.name === call.name && incompleteIds.includes(candidate.id));
    const bounded = own.every((candidate) => {
      try {
        return isBoundedAllocationRequest(candidate.name, JSON.parse(candidate.arguments));
      } catch {
        return false;
      }
    });
    if (!bounded) incomplete.add(call.name);
  }
  return incomplete;
}

function lastUserContent(messages: readonly AiChatMessage[]): string {
  for (let index = messages.length - 1; index >= 0; index -= 1) if (messages[index].role === "user") return messages[index].content;
  return "";
}
