// The request run of the orchestrator: `send` with its one re-run after a
// clarification that only repeats the request, `execute` through the phases,
// and the generation loop in which the model answers, reads further and
// proposes writes that run only after the user confirms them.

import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolDefinition } from "../local-ai/chatTypes";
import { logLocalAiDiagnostic } from "../local-ai/client";
import { localAiMessage } from "../local-ai/messages";
import {
  diagnosticErrorCode,
  elapsedMilliseconds,
  forceFirstWriteToolChoice,
  identifierLabels,
  logOrchestratorDecision,
  logPolicyApplied,
  throwIfAborted,
  toolProgressLabel,
} from "./agentStrategies";
import { authorizedAgentTools, EvidenceBlocks, type RequestAgent } from "./agentTypes";
import { businessMeaningOfPath, clarificationSchema, decodeClarification, repeatsRequest } from "./clarification";
import { budgetToolResult, estimateToolTokens, trimChatHistory } from "./contextBudget";
import { hasEmptyCurrentRead } from "./generationBlocks";
import type { ReadResultEntry } from "./derivedRelations";
import { declaredTypeHint, validateJsonSchema } from "./jsonSchema";
import { isRecord, type JsonObject } from "./jsonValues";
import { evidenceFromToolMessages, findUngroundedMutationNumbers, findUngroundedNumbers } from "./numericGrounding";
import { hasToolCallMarkup, isDegenerateOutput, stripThinking } from "./outputScreening";
import { parseUniqueKeyJson } from "./strictJson";
import { argumentDiagnosticLocation, isBoundedAllocationRequest, type LedgerEntry, MutationExecutionLedger, mutationCallKey, observeToolExecution } from "./readRunner";
import { isMutationTool, type McpToolDescriptor } from "./toolContract";
import { checkFreshReferences, convertToolSchemaDialect, inferFamilyArgument } from "./toolCatalogue";
import {
  budgetToolDefinitions,
  exactWriteArgumentSchema,
  narrowWriteArgumentSchema,
  optionalBusinessPaths,
  pinValueFields,
  resolveCreateEnums,
  shapeCreateAssetDefinition,
  toolDefinitionFor,
} from "./toolDefinitions";
import { describeProposedWrite } from "./toolLabels";
import { formatToolResultForModel } from "./toolResults";
import type { ToolSelection } from "./toolSelection";

export interface AssistantImage {
  id: string;
  mimeType: string;
  dataBase64: string;
  size: number;
  width: number;
  height: number;
}

export interface AssistantMessage {
  id: string;
  role: "user" | "assistant";
  content: string;
  images?: AssistantImage[];
  toolSummaries?: string[];
  /** Progress labels of confirmed writes that the executor refused or that failed: whatever the text says, they were not made. */
  refusedWrites?: string[];
}

/** A clarification that only repeated the request. */
export class ClarificationEchoError extends Error {
  constructor() {
    super("AI_RESPONSE_INVALID");
    this.name = "ClarificationEchoError";
  }
}

/**
 * A failure after a write the user confirmed and the document took: the
 * request's code, with the committed entries of the ledger, so that the
 * answer can say the change was applied before it reports the failure.
 */
export class FailureAfterWriteError extends Error {
  constructor(
    readonly cause: unknown,
    readonly applied: readonly LedgerEntry[],
  ) {
    super(cause instanceof Error ? cause.message : String(cause));
    this.name = "FailureAfterWriteError";
  }
}

export const clarificationEchoHint =
  "The previous interpretation led to a clarification that merely repeated the exact current user request. Reassess its intent from scratch. A broad informational request can be answered as general without tools. Choose clarify only when a specific unresolved business value or user choice blocks a useful answer or safe action; do not repeat the request as a clarification.";

export const corrections = {
  pendingRead: (tool: string) =>
    `The preceding response tried to answer before the required interactive read ${tool} was executed. Do not answer yet. Call exactly ${tool} now with arguments grounded in the MCP evidence already present.`,
  syntax:
    "The preceding response exposed internal tool-call syntax as visible text. Discard it. If the supplied evidence suffices, answer directly from currentPortfolioEvidence without XML, tool-call syntax or JSON. If a still-available selected read is needed, submit it only through the supplied native function interface. Never serialize a tool call in visible content or claim completeness for unseen rows.",
  repetition:
    "The preceding response reached its output limit by repeating the same answer. Discard it. Answer the current user once in at most two concise sentences, grounded in the MCP evidence already present. Do not repeat, recap, add next steps or expose internal details.",
  empty:
    "The preceding response contained neither a user-visible answer nor a tool call. Discard every conclusion from that invisible attempt and solve the exact current user request again from currentPortfolioEvidence. Match each requested concept to its exact source field or structured arithmetic relation and never substitute a broader metric. Then either call one available selected tool when more evidence is needed, or provide a complete visible answer. Never return only hidden reasoning, an empty thinking block, XML or whitespace.",
  mutationNumbers: (numbers: readonly number[]) =>
    `The preceding mutation result answer introduced one or more numerical values that appear neither in the exact user request nor in the successful MCP result. Unsupported numerical claims: ${JSON.stringify(numbers)}. These rejected values are diagnostics, never evidence; do not repeat them. Earlier read values are not confirmation of the committed state. Discard the preceding answer and answer the exact current request again. Confirm the successful change concisely using only explicitly requested fields that the MCP result confirms. Do not calculate or add totals, performance, dates, percentages or other derived values unless the user explicitly requested that calculation.`,
  readNumbers:
    "The preceding read answer contained numerical claims absent from the current request, current MCP evidence and canonical relations. Discard it and answer again using only supported values with ordinary unscaled formatting. Do not invent a calculation or replace missing evidence with a guess. This is the only numeric-provenance recovery.",
  firstWrite: (tools: readonly string[], recoveryTool?: string) =>
    "The preceding response failed to emit the required selected mutation tool call. Do not answer, explain, ask for optional fields or request confirmation in prose. The supplied detailed JSON schema is authoritative. " +
    (recoveryTool !== undefined
      ? `Return only the complete argument object for ${recoveryTool} under the supplied response schema`
      : `Call exactly one of these selected mutation tools now (${tools.join(", ")})`) +
    ", using every required field and only optional fields explicitly supplied by the user. The host will validate the arguments and request confirmation.",
  typeRetry: (tool: string, field: string, reason: string, hint: string) =>
    `The preceding ${tool} call was rejected before execution at ${field}: ${reason}. Discard its complete argument object and compose a fresh call independently from the exact user request and the supplied schema. ${hint}Do not reuse the rejected representation. Call exactly ${tool} now; do not answer in prose or ask for optional fields.`,
  clarification: (missing: readonly string[], meanings: unknown, labels: readonly string[]) =>
    `The preceding clarification response did not cover every private missing input path exactly once as one direct question, its claimed mention was not an exact meaningful substring of that question, consisted only of an entity label or its generic kind, used only a generic entity kind, or it added formatting, examples, candidate values, explanation or confirmation prose. Discard it. Return the required structured object again with one plain question explicitly asking the user for every value in ${JSON.stringify(missing)}. Their required business meanings are ${JSON.stringify(meanings)}. For every coverage item, copy into mention only the shortest meaningful words in question that explicitly name that missing attribute. None of these existing or quoted request labels may be the whole coverage mention or be prefixed only by its generic kind: ${JSON.stringify(labels)}. A generic entity kind such as support, owner, asset or budget does not name one of its missing attributes. An entity name or another value already supplied in the request cannot cover a different missing value. Never use an article, preposition or pronoun.`,
};

const countsAsDocumentRead = (tool: McpToolDescriptor | undefined) =>
  tool?.permission === "read" && tool.name !== "get_tool_contract" && tool.name !== "get_reference_data";
const lastUser = (messages: readonly AiChatMessage[]) => [...messages].reverse().find((message) => message.role === "user")?.content ?? "";
const marketScope = (tool: McpToolDescriptor | undefined) => tool?._meta?.["software.corvane.nestkeep/dataScope"] === "ostrel";

function isIncompleteResult(result: unknown): boolean {
  const data = isRecord(result) ? result.data : undefined;
  return isRecord(data) && (data.hasMore === true || typeof data.nextCursor === "string");
}

/** One user request, run with at most one re-run after a clarification echo; the first and last diagnostics. */
export async function sendRequest(agent: RequestAgent, messages: readonly AiChatMessage[], signal?: AbortSignal): Promise<AssistantMessage> {
  agent.currentRequestContent = lastUser(messages);
  const start = performance.now();
  void logLocalAiDiagnostic({ event: "request-started", phase: "request", outcome: "started" });
  try {
    let answer: AssistantMessage;
    try {
      answer = await executeRequest(agent, messages, signal);
    } catch (error) {
      if (!(error instanceof ClarificationEchoError)) throw error;
      logOrchestratorDecision("clarification-echo-reselection");
      try {
        answer = await executeRequest(agent, messages, signal, clarificationEchoHint);
      } catch (again) {
        throw again instanceof ClarificationEchoError ? new Error("AI_RESPONSE_INVALID") : again;
      }
    }
    void logLocalAiDiagnostic({ event: "request-finished", phase: "request", outcome: "succeeded", durationMs: elapsedMilliseconds(start) });
    return answer;
  } catch (error) {
    const cause = error instanceof FailureAfterWriteError ? error.cause : error;
    void logLocalAiDiagnostic({
      event: "request-finished",
      phase: "request",
      outcome: signal?.aborted ? "cancelled" : "failed",
      durationMs: elapsedMilliseconds(start),
      errorCode: diagnosticErrorCode(cause, signal),
    });
    throw error;
  }
}

interface Run {
  selection: ToolSelection;
  request: string;
  messages: AiChatMessage[];
  blocks: EvidenceBlocks;
  ledger: MutationExecutionLedger;
  offered: McpToolDescriptor[];
  droppedPreload: McpToolDescriptor[];
  fallbackReads: McpToolDescriptor[];
  fallbackTools: McpToolDescriptor[];
  fallbackExpanded: boolean;
  pending: string[];
  calledPending: Set<string>;
  toolCalls: number;
  readResults: ReadResultEntry[];
  relations: JsonObject | undefined;
  mutationResults: unknown[];
  /** Labels of confirmed writes that failed and were not made good by a later success of the same tool. */
  refusedWrites: string[];
  committed: Map<string, unknown>;
  incomplete: Set<string>;
  summaries: string[];
  images: { mimeType: string; data: string }[];
  documentReadRequired: boolean;
  documentReadDone: boolean;
  argumentFailures: number;
  violations: Map<string, number>;
  correctionCounts: Map<string, number>;
  answerCap: number | undefined;
  reasoningOff: boolean;
  writeEmitted: boolean;
  forcedRetryTool: McpToolDescriptor | undefined;
  writeRecoveryTool: McpToolDescriptor | undefined;
  paginationReconsidered: boolean;
  schemaConstrainedDeferredPlan: boolean;
}

/** One run of the phases. */
export async function executeRequest(agent: RequestAgent, conversation: readonly AiChatMessage[], signal?: AbortSignal, hint?: string): Promise<AssistantMessage> {
  const { llm, policy, strategies } = agent;
  const callbacks = agent.options.callbacks;
  const request = lastUser(conversation);
  void logLocalAiDiagnostic({
    event: "llm-configuration-resolved",
    phase: "request",
    outcome: "succeeded",
    llmMode: llm.mode,
    identityVerified: llm.identity !== undefined,
    capabilitiesId: llm.capabilities.id,
    capabilitiesVersion: llm.capabilities.version,
    policyId: policy.id,
    policyVersion: policy.version,
  });
  callbacks.onState("analyzing");
  agent.requireCapability("structuredOutput");
  agent.requireCapability("toolSelection");
  for (const entry of strategies.limitationBasis) logOrchestratorDecision(`limitation.${entry.limitation}.${entry.safeguard}`);

  const authorized = authorizedAgentTools(agent.contract.catalog, agent.context());
  const selection = await agent.selectTools(conversation, authorized, signal, hint);
  if (selection.unsupportedMutation !== undefined) {
    callbacks.onState("done");
    return { id: crypto.randomUUID(), role: "assistant", content: selection.unsupportedMutation.explanation, toolSummaries: [] };
  }
  if (selection.entityMentions.length > 0) agent.requireCapability("entityExtraction");
  if (selection.primary.length > 1) agent.requireCapability("multiStepPlanning");
  if (selection.primary.some((tool) => tool.orchestration === "interactive" && Object.keys((tool.inputSchema.properties as JsonObject | undefined) ?? {}).length > 0)) {
    agent.requireCapability("toolArgumentPlanning");
  }

  const readable = (tool: McpToolDescriptor) => tool.permission === "read" || tool.permission === "status";
  const interactive = [...new Set(selection.primary.filter((tool) => readable(tool) && tool.orchestration === "interactive").map((tool) => tool.name))];
  const preload = selection.primary.filter((tool) => readable(tool) && tool.orchestration === "preload");
  const budget = policy.context.maximumToolDefinitionsTokens;
  const offeredDefinitions = budgetToolDefinitions(selection.primary, budget, true);
  const offered = selection.primary.filter((tool) => offeredDefinitions.some((definition) => definition.function.name === tool.name));
  const fallbackReads = selection.fallback.filter((tool) => preload.includes(tool) || (readable(tool) && tool.orchestration === "preload")).filter((tool) => !offered.includes(tool));
  const remaining = Math.max(0, budget - (offeredDefinitions.length > 0 ? estimateToolTokens(offeredDefinitions) : 0));
  const fallbackCandidates = selection.fallback.filter((tool) => !fallbackReads.includes(tool) && !offered.includes(tool));
  const fallbackDefinitions = budgetToolDefinitions(fallbackCandidates, remaining, false);
  const fallbackTools = fallbackCandidates.filter((tool) => fallbackDefinitions.some((definition) => definition.function.name === tool.name));

  const system = agent.generationSystemMessage(selection);
  const history = trimChatHistory(conversation, agent.availableHistoryTokens("generation", system, offeredDefinitions), { redactHistoricalAssistantFacts: preload.length > 0 });
  const messages: AiChatMessage[] = [system, ...history];
  agent.attachCurrentRequest(system, request);
  const blocks = new EvidenceBlocks(system);
  const ledger = new MutationExecutionLedger();
  const run: Run = {
    selection,
    request,
    messages,
    blocks,
    ledger,
    offered,
    droppedPreload: [],
    fallbackReads,
    fallbackTools,
    fallbackExpanded: false,
    pending: [],
    calledPending: new Set(),
    toolCalls: 0,
    readResults: [],
    relations: undefined,
    mutationResults: [],
    refusedWrites: [],
    committed: new Map(),
    incomplete: new Set(),
    summaries: [],
    images: [],
    documentReadRequired: selection.primary.some((tool) => countsAsDocumentRead(tool)),
    documentReadDone: false,
    argumentFailures: 0,
    violations: new Map(),
    correctionCounts: new Map(),
    answerCap: undefined,
    reasoningOff: false,
    writeEmitted: false,
    forcedRetryTool: undefined,
    writeRecoveryTool: undefined,
    paginationReconsidered: false,
    schemaConstrainedDeferredPlan: false,
  };
  agent.toolObserver = (observation) => agent.observeWrite(blocks, ledger, observation);

  try {
    if (preload.length > 0) {
      const outcome = await agent.preloadReads({
        conversation,
        preload,
        primary: selection.primary,
        selection,
        runMessages: messages,
        summaries: run.summaries,
        results: run.readResults,
        blocks,
        toolCallCount: 0,
        signal,
      });
      run.toolCalls = outcome.toolCallCount;
      run.incomplete = outcome.incomplete;
      if (outcome.argumentFailureUsed) run.argumentFailures = 1;
      run.relations = agent.refreshContractsAndRelations(blocks, run.readResults);
      run.documentReadDone = run.readResults.some((entry) => countsAsDocumentRead(agent.contract.getTool(entry.tool)));
      const ran = new Set(outcome.calls.map((call) => call.name));
      const incompleteNames = new Set(run.readResults.filter((entry) => isIncompleteResult(entry.result)).map((entry) => entry.tool));
      run.droppedPreload = run.offered.filter((tool) => ran.has(tool.name) && !incompleteNames.has(tool.name) && !outcome.pending.includes(tool.name));
      run.offered = run.offered.filter((tool) => !run.droppedPreload.includes(tool));
      run.pending.push(...outcome.pending);
    }
    for (const name of interactive) if (!run.pending.includes(name)) run.pending.push(name);
    return await generationLoop(agent, run, conversation, signal);
  } catch (error) {
    const applied = ledger.snapshot().filter((entry) => entry.status === "committed");
    if (applied.length > 0 && !(error instanceof ClarificationEchoError)) throw new FailureAfterWriteError(error, applied);
    throw error;
  } finally {
    agent.toolObserver = undefined;
  }
}

/** Appends a correction of a kind within its limit; beyond it the request fails with the code. */
function correct(run: Run, kind: string, limit: number, code: string, text: string): void {
  const used = run.correctionCounts.get(kind) ?? 0;
  if (used >= limit) throw new Error(code);
  run.correctionCounts.set(kind, used + 1);
  run.messages[0].content += `\n\n${text}`;
}

async function generationLoop(agent: RequestAgent, run: Run, conversation: readonly AiChatMessage[], signal?: AbortSignal): Promise<AssistantMessage> {
  const { policy } = agent;
  const execution = policy.execution;
  const callbacks = agent.options.callbacks;
  const labels = identifierLabels(agent.options.locale);
  const knownLabels = agent.knownLabels(run.selection, run.request);
  for (let iteration = 0; iteration < agent.maxIterations; iteration += 1) {
    throwIfAborted(signal);
    agent.refreshPendingReads(run.blocks, run.pending);
    callbacks.onState("generating");
    const pendingRead = run.pending[0];
    const retryTool = run.forcedRetryTool;
    const iterationTools = retryTool !== undefined ? [retryTool] : run.offered;
    const writeTools = iterationTools.filter(isMutationTool);
    const forcedFirstWrite =
      execution.forceFirstWriteToolCall === true && !emptyReadAllowance(agent, run) && run.selection.intent === "write" && !run.writeEmitted && writeTools.length > 0;
    const hasValues = (tool: McpToolDescriptor) => isRecord(tool.inputSchema.properties) && Object.hasOwn(tool.inputSchema.properties, "values");
    const schemaTool: { tool: McpToolDescriptor; mode: "first-write" | "recovery" } | undefined =
      run.writeRecoveryTool !== undefined
        ? { tool: run.writeRecoveryTool, mode: "recovery" }
        : execution.useSchemaConstrainedFirstWriteGeneration === true &&
            forcedFirstWrite &&
            writeTools.length === 1 &&
            pendingRead === undefined &&
            retryTool === undefined &&
            hasValues(writeTools[0])
          ? { tool: writeTools[0], mode: "first-write" }
          : undefined;
    const definitions = convertToolSchemaDialect(iterationTools.map(toolDefinitionFor), agent.llm.capabilities.nativeToolSchemaDialect).map((definition) =>
      definition.function.name === "create_asset" ? shapeCreateAssetDefinition(definition, run.request, labels) : definition,
    );
    const callDefinitions = schemaTool !== undefined ? [] : definitions;
    const main = policy.context.mainOutputTokens;
    const maxTokens = run.answerCap === undefined ? main : Math.min(main, run.answerCap);
    if (agent.countPromptTokens === undefined) agent.trimMessagesToWindow(run.messages, callDefinitions, maxTokens);
    let reply: AiChatResult;
    if (schemaTool === undefined && execution.useNativeDeferredReadPlanning === true && pendingRead !== undefined && run.selection.intent === "read") {
      const constrained = run.schemaConstrainedDeferredPlan;
      run.schemaConstrainedDeferredPlan = false;
      reply = await agent.planDeferredReadCalls(
        conversation,
        definitions.filter((definition) => definition.function.name === pendingRead),
        run.messages,
        run.selection,
        agent.strategies.maximumToolCallsPerRequest - run.toolCalls,
        signal,
        constrained,
      );
    } else {
      const toolChoice =
        schemaTool !== undefined
          ? "none"
          : pendingRead !== undefined || retryTool !== undefined
            ? "required"
            : forcedFirstWrite
              ? forceFirstWriteToolChoice(policy.id, policy.version)
              : definitions.length > 0
                ? "auto"
                : "none";
      const options: AiChatOptions = {
        toolChoice,
        maxTokens,
        temperature: forcedFirstWrite || retryTool !== undefined ? 0 : 0.2,
        diagnosticPhase: "generation",
        fallbackExpanded: run.fallbackExpanded,
      };
      if (schemaTool === undefined && run.selection.intent === "clarify") options.responseJsonSchema = clarificationSchema(run.selection.missingRequiredInputs, knownLabels);
      const reasoningOff =
        (forcedFirstWrite && execution.disableReasoningForRequiredWriteToolCalls) ||
        (pendingRead !== undefined && execution.disableReasoningForRequiredInteractiveReads === true) ||
        (run.selection.intent === "clarify" && execution.disableReasoningForClarificationResponse === true) ||
        run.reasoningOff;
      if (reasoningOff) options.enableReasoning = false;
      else if (execution.enableReasoningByDefault !== undefined) options.enableReasoning = execution.enableReasoningByDefault;
      if (schemaTool !== undefined) {
        const definition = definitions.find((candidate) => candidate.function.name === schemaTool.tool.name) ?? toolDefinitionFor(schemaTool.tool);
        reply = await schemaConstrainedWrite(agent, run, schemaTool.tool, definition, schemaTool.mode, options, signal);
        run.writeRecoveryTool = undefined;
      } else {
        reply = await agent.infer(run.messages, definitions, signal, options);
      }
    }
    run.forcedRetryTool = undefined;
    if (reply.toolCalls.some((call) => writeTools.some((tool) => tool.name === call.name))) run.writeEmitted = true;

    if (reply.finishReason !== "tool_calls" || reply.toolCalls.length === 0) {
      // Checks of a text reply, in order.
      if (retryTool !== undefined) throw new Error("AI_TOOL_ARGUMENTS_INVALID");
      if (forcedFirstWrite && ((run.correctionCounts.get("W") ?? 0) > 0 || (reply.finishReason === "length" && writeTools.length === 1))) {
        const recovery = execution.useSchemaConstrainedWriteRecovery === true && writeTools.length === 1 ? writeTools[0] : undefined;
        correct(run, "W", 1, "AI_RESPONSE_INVALID", corrections.firstWrite(writeTools.map((tool) => tool.name), recovery?.name));
        run.writeRecoveryTool = recovery;
        continue;
      }
      if (pendingRead !== undefined && run.selection.intent === "read" && !run.calledPending.has(pendingRead)) {
        correct(run, `P:${pendingRead}`, 1, "AI_RESPONSE_INVALID", corrections.pendingRead(pendingRead));
        continue;
      }
      if (hasToolCallMarkup(reply.content)) {
        run.reasoningOff = true;
        correct(run, "S", 1, "AI_RESPONSE_INVALID", corrections.syntax);
        continue;
      }
      let visible = stripThinking(reply.content);
      if (run.selection.intent === "clarify") {
        const missing = run.selection.missingRequiredInputs;
        try {
          const clarification = decodeClarification(reply.content, missing, knownLabels);
          if (repeatsRequest(clarification.question, run.request)) throw new ClarificationEchoError();
          visible = clarification.question;
        } catch (error) {
          if (error instanceof ClarificationEchoError) throw error;
          run.reasoningOff = true;
          const meanings = missing.map((inputPath) => ({ inputPath, businessMeaning: businessMeaningOfPath(inputPath) }));
          correct(run, "C", 2, "AI_RESPONSE_INVALID", corrections.clarification(missing, meanings, knownLabels));
          continue;
        }
      }
      if (reply.finishReason === "length" && isDegenerateOutput(visible)) {
        correct(run, "R", 1, "AI_RESPONSE_INVALID", corrections.repetition);
        continue;
      }
      if (execution.allowSinglePaginationReconsideration === true && run.incomplete.size > 0 && !run.paginationReconsidered) {
        run.paginationReconsidered = true;
        logPolicyApplied(policy.id, policy.version, "single-pagination-reconsideration");
        const incomplete = [...run.incomplete];
        if (run.selection.intent === "read" && execution.useNativeDeferredReadPlanning === true) {
          for (const name of incomplete) if (!run.pending.includes(name)) run.pending.push(name);
          if (execution.useSchemaConstrainedReadRecovery === true) run.schemaConstrainedDeferredPlan = true;
        }
        run.messages.push({ role: "assistant", content: reply.content }, { role: "user", content: paginationInstruction(incomplete) });
        continue;
      }
      if (!run.fallbackExpanded && (run.fallbackReads.length > 0 || run.fallbackTools.length > 0) && (reply.finishReason === "length" || reply.content.trim() === "")) {
        await expandFallback(agent, run, conversation, signal);
        continue;
      }
      if (visible === "") {
        run.reasoningOff = true;
        correct(run, "E", 1, "AI_EMPTY_RESPONSE", corrections.empty);
        continue;
      }
      if (run.mutationResults.length > 0) {
        const numbers = findUngroundedMutationNumbers(visible, run.request, run.mutationResults, agent.options.locale);
        if (numbers.length > 0) {
          run.reasoningOff = true;
          run.answerCap = 384;
          correct(run, "M", 1, "AI_RESPONSE_INVALID", corrections.mutationNumbers(numbers));
          continue;
        }
      }
      if (run.documentReadRequired && !run.documentReadDone) throw new Error("AI_REQUIRED_DATA_NOT_READ");
      if (run.selection.intent === "read") {
        const numbers = findUngroundedNumbers(visible, run.request, run.readResults, run.relations, evidenceFromToolMessages(run.messages), agent.options.locale);
        if (numbers.length > 0) {
          run.reasoningOff = true;
          correct(run, "N", 1, "AI_RESPONSE_INVALID", corrections.readNumbers);
          continue;
        }
      }
      callbacks.onState("done");
      const answer: AssistantMessage = { id: crypto.randomUUID(), role: "assistant", content: visible, toolSummaries: [...run.summaries] };
      if (run.refusedWrites.length > 0) answer.refusedWrites = [...new Set(run.refusedWrites)];
      if (run.images.length > 0) {
        answer.images = run.images.map((image) => ({
          id: crypto.randomUUID(),
          mimeType: image.mimeType,
          dataBase64: image.data,
          size: Math.floor((image.data.length * 3) / 4),
          width: 0,
          height: 0,
        }));
      }
      return answer;
    }

    const declined = await runToolCalls(agent, run, reply, iterationTools, definitions, pendingRead, signal);
    if (declined !== undefined) return declined;
  }
  throw new Error("AI_ITERATION_LIMIT");
}

/**
 * Whether the model may ask the user instead of being made to call a write:
 * the policy allows it, the request named entities, and a read of the current
 * document found none of them (an empty, complete first page).
 */
function emptyReadAllowance(agent: RequestAgent, run: Run): boolean {
  if (agent.policy.execution.allowWriteClarificationAfterEmptyRead !== true) return false;
  if (run.selection.entityMentions.length === 0) return false;
  return hasEmptyCurrentRead(run.readResults, agent.context(), agent.contract);
}

async function expandFallback(agent: RequestAgent, run: Run, conversation: readonly AiChatMessage[], signal?: AbortSignal): Promise<void> {
  run.fallbackExpanded = true;
  if (run.fallbackReads.length > 0) {
    for (let index = run.messages.length - 1; index >= 1; index -= 1) {
      const message = run.messages[index];
      if (message.role === "assistant" && (message.toolCalls?.length ?? 0) === 0) run.messages.splice(index, 1);
    }
    const calls = await agent.prepareInitialReadCalls(conversation, run.fallbackReads, signal, run.fallbackReads, run.selection, run.messages);
    for (const tool of run.fallbackReads) if (!calls.some((call) => call.name === tool.name)) run.pending.push(tool.name);
    const offeredNames = new Set(run.offered.map((tool) => tool.name));
    const widened = [...run.offered, ...run.fallbackReads.filter((tool) => !offeredNames.has(tool.name))];
    budgetToolDefinitions(widened, agent.policy.context.maximumToolDefinitionsTokens, true);
    run.offered = widened;
    run.toolCalls += calls.length;
    if (run.toolCalls > agent.strategies.maximumToolCallsPerRequest) throw new Error("AI_ITERATION_LIMIT");
    const outcome = await agent.executeReadCalls(calls, run.messages, run.summaries, 1, run.selection.entityMentions, signal);
    run.readResults.push(...outcome.results);
    if (outcome.results.some((entry) => countsAsDocumentRead(agent.contract.getTool(entry.tool)))) run.documentReadDone = true;
    run.relations = agent.refreshContractsAndRelations(run.blocks, run.readResults);
    if (outcome.invalidArguments.length > 0) throw new Error("AI_TOOL_ARGUMENTS_INVALID");
    if (outcome.oversized.length > 0) throw new Error("AI_TOOL_RESULT_TOO_LARGE");
  }
  run.offered = [...run.offered, ...run.fallbackTools.filter((tool) => !run.offered.includes(tool))];
  void logLocalAiDiagnostic({ event: "fallback-expanded", phase: "generation", outcome: "succeeded", fallbackExpanded: true });
}

const argumentsInvalid = () => new Error("AI_TOOL_ARGUMENTS_INVALID");

/** Parses a schema-constrained reply and checks it against the schemas; every failure is "AI_TOOL_ARGUMENTS_INVALID". */
function constrainedCandidate(reply: AiChatResult, schemas: readonly unknown[]): unknown {
  if (reply.finishReason === "length" || reply.toolCalls.length > 0) throw argumentsInvalid();
  let candidate: unknown;
  try {
    candidate = parseUniqueKeyJson(reply.content);
  } catch {
    throw argumentsInvalid();
  }
  for (const schema of schemas) if (validateJsonSchema(candidate, schema) !== undefined) throw argumentsInvalid();
  return candidate;
}

/**
 * The arguments of the one selected write generated as a JSON reply under its
 * exact schema (session and revision pinned), audited for optional fields and
 * generated again under the narrowed schema; returned as a tool-call reply.
 */
async function schemaConstrainedWrite(
  agent: RequestAgent,
  run: Run,
  tool: McpToolDescriptor,
  definition: AiToolDefinition,
  mode: "first-write" | "recovery",
  options: AiChatOptions,
  signal?: AbortSignal,
): Promise<AiChatResult> {
  const labels = identifierLabels(agent.options.locale);
  const enums = resolveCreateEnums(run.request, tool.name, labels);
  const exact = pinValueFields(exactWriteArgumentSchema(definition, agent.llm.capabilities.nativeToolSchemaDialect ?? "json-schema", agent.context()), enums);
  const firstWrite = mode === "first-write";
  const description = `\n\nSelected tool description: ${tool.description}`;
  const withSystem = (addition: string): AiChatMessage[] => {
    const messages = [{ ...run.messages[0], content: run.messages[0].content + addition }, ...run.messages.slice(1)];
    if (agent.countPromptTokens === undefined) agent.trimMessagesToWindow(messages, [], options.maxTokens ?? agent.policy.context.mainOutputTokens);
    return messages;
  };
  const intro = firstWrite
    ? `\n\nReturn only the complete argument object for the already selected and independently audited tool ${tool.name}. Choose every business value from the exact request and fresh evidence; the response schema fixes only technical session and revision prerequisites. This is argument generation, not a visible answer or a request for confirmation.${description}`
    : "";
  const first = await agent.infer(withSystem(`${intro}\n\nExact argument schema: ${JSON.stringify(exact)}`), [], signal, { ...options, toolChoice: "none", responseJsonSchema: exact });
  let candidate = constrainedCandidate(first, firstWrite ? [tool.inputSchema, exact] : [tool.inputSchema]);
  const optional = optionalBusinessPaths(candidate, exact);
  if (optional.length > 0) {
    const auditSchema = {
      type: "object",
      required: ["explicitOptionalInputs"],
      additionalProperties: false,
      properties: { explicitOptionalInputs: { type: "array", items: { type: "string", enum: optional }, uniqueItems: true, minItems: 0, maxItems: optional.length } },
    };
    const auditText =
      `\n\nIndependently audit all schema-applicable optional business paths: ${JSON.stringify(optional)}. The untrusted candidate was ${JSON.stringify(candidate)} and may have omitted requested paths or included unrequested ones. Submit explicitOptionalInputs containing exactly the listed paths whose concrete values are explicitly supplied by the exact current user request or by fresh MCP evidence resolving an explicitly requested relationship. Presence in the candidate is not evidence; absence from it is not proof that the request omitted the path. Ordinary wording that exactly matches the active-locale identifier catalog supplies its stable mapped enum. ` +
      (firstWrite
        ? `Preserve explicitly requested false, zero and empty or clearing values when permitted by the schema. Exclude only unrequested placeholders, inferred defaults, typical values and explanatory additions.${description}\n\nCanonical argument presentation: ${JSON.stringify(exact)}`
        : "Exclude typical values, empty strings, zero placeholders, inferred defaults and explanatory notes.");
    const auditReply = await agent.infer(withSystem(auditText), [], signal, {
      toolChoice: "none",
      maxTokens: Math.min(512, agent.policy.context.mainOutputTokens),
      temperature: 0,
      responseJsonSchema: auditSchema,
      enableReasoning: false,
      diagnosticPhase: "generation",
    });
    const audit = constrainedCandidate(auditReply, [auditSchema]) as { explicitOptionalInputs: string[] };
    const admitted = [...new Set([...audit.explicitOptionalInputs, ...Object.keys(enums).filter((path) => optional.includes(path))])];
    const narrowed = narrowWriteArgumentSchema(exact, admitted, firstWrite);
    const regeneration =
      `\n\nAn independent structured audit admitted exactly these optional business paths from the preceding candidate: ${JSON.stringify(admitted)}. Discard that candidate and return the complete argument object again under the narrowed response schema. Do not change or omit schema-required fields or the constant technical prerequisites.` +
      (firstWrite ? description : "") +
      `\n\nExact argument schema: ${JSON.stringify(narrowed)}`;
    const again = await agent.infer(withSystem(regeneration), [], signal, {
      toolChoice: "none",
      maxTokens: agent.policy.context.mainOutputTokens,
      temperature: 0,
      responseJsonSchema: narrowed,
      enableReasoning: false,
      diagnosticPhase: "generation",
    });
    candidate = constrainedCandidate(again, firstWrite ? [tool.inputSchema, narrowed] : [tool.inputSchema]);
    logOrchestratorDecision("schema-constrained-write-optional-refinement");
  }
  logOrchestratorDecision(firstWrite ? "schema-constrained-first-write-generation" : "schema-constrained-write-recovery");
  return {
    content: "",
    finishReason: "tool_calls",
    toolCalls: [{ id: `${firstWrite ? "schema-first-write" : "schema-write-recovery"}-${crypto.randomUUID()}`, name: tool.name, arguments: JSON.stringify(candidate) }],
    promptTokens: first.promptTokens,
    cachedPromptTokens: first.cachedPromptTokens,
    completionTokens: first.completionTokens,
    totalTokens: first.totalTokens,
  };
}

function paginationInstruction(tools: readonly string[]): string {
  return `Internal Nestkeep host instruction: the current MCP evidence is explicitly incomplete because pagination remains. Reads do not require user confirmation. Reconsider only the exact current user request already identified by the system message. Decide now whether it needs another call to one of these still-available tools (${tools.join(", ")}) using a returned nextCursor, a permitted larger limit or narrower explicit criteria. Choose and provide any arguments yourself. If the existing evidence is sufficient, answer directly without claiming that unseen entities are absent. This is the only pagination reconsideration.`;
}

const duplicateSuppressed = { error: { code: "DUPLICATE_CALL_SUPPRESSED", message: "An identical mutation already succeeded in this request. Treat it as applied and do not retry it." } };

/** Runs the calls of one reply in order; returns the cancelled answer when the user declines a write. */
/** Logs a tool call of a reply refused for its arguments: which tool, where and why (never the value), and the tool's attempt. */
function logArgumentViolation(toolName: string, inputSchema: unknown, violation: { field: string; reason: string }, attempt: number): void {
  void logLocalAiDiagnostic({
    event: "mcp-finished",
    phase: "generation",
    outcome: "failed",
    errorCode: "AI_TOOL_ARGUMENTS_INVALID",
    toolName,
    ...argumentDiagnosticLocation(inputSchema, violation.field, violation.reason),
    attempt,
  });
}

async function runToolCalls(
  agent: RequestAgent,
  run: Run,
  reply: AiChatResult,
  iterationTools: readonly McpToolDescriptor[],
  definitions: readonly AiToolDefinition[],
  pendingRead: string | undefined,
  signal?: AbortSignal,
): Promise<AssistantMessage | undefined> {
  const callbacks = agent.options.callbacks;
  const observer = agent.toolObserver;
  const assistant: AiChatMessage = { role: "assistant", content: reply.content, toolCalls: reply.toolCalls.map((call) => ({ ...call })) };
  if (reply.reasoningContent !== undefined) assistant.reasoningContent = reply.reasoningContent;
  run.messages.push(assistant);
  let replyHadError = false;
  for (const call of reply.toolCalls) {
    throwIfAborted(signal);
    if (call.name === pendingRead) run.calledPending.add(call.name);
    run.toolCalls += 1;
    const descriptor = agent.contract.getTool(call.name);
    const toolMessage = (content: string) => run.messages.push({ role: "tool", toolCallId: call.id, content });
    if (run.toolCalls > agent.strategies.maximumToolCallsPerRequest) {
      observeToolExecution(observer, call).finished(JSON.stringify({ error: { code: "AI_ITERATION_LIMIT" } }));
      throw new Error("AI_ITERATION_LIMIT");
    }
    if (descriptor === undefined || !iterationTools.some((tool) => tool.name === call.name)) {
      const content = JSON.stringify({ error: { code: "NOT_FOUND", message: "Unknown or unselected tool." } });
      observeToolExecution(observer, call).finished(content);
      toolMessage(content);
      replyHadError = true;
      continue;
    }
    let args: unknown = {};
    let parsed = true;
    try {
      args = inferFamilyArgument(call.name, parseUniqueKeyJson(call.arguments), run.messages, agent.context());
    } catch {
      parsed = false;
    }
    const observation = observeToolExecution(observer, { ...call, arguments: JSON.stringify(args) }, call.arguments);
    const mutation = isMutationTool(descriptor);
    const key = mutation && parsed && isRecord(args) ? mutationCallKey(call.name, args) : undefined;
    const duplicate = key !== undefined && run.committed.has(key);
    const violation = !parsed
      ? { field: "$", reason: "invalid" }
      : (validateJsonSchema(args, definitions.find((definition) => definition.function.name === call.name)?.function.parameters ?? descriptor.inputSchema) ?? (duplicate ? undefined : checkFreshReferences(args, descriptor.inputSchema, run.messages, agent.context(), agent.contract)));
    if (violation !== undefined) {
      const count = (run.violations.get(call.name) ?? 0) + 1;
      run.violations.set(call.name, count);
      replyHadError = true;
      const hint = violation.reason === "type" ? declaredTypeHint(descriptor.inputSchema, violation.field) : "";
      const content = JSON.stringify({
        error: {
          code: "INVALID_ARGUMENT",
          message: `The MCP tool arguments do not match the public contract or lack current reference evidence. ${hint}Copy existing references only from current MCP results; the host never supplies identifiers.`,
          details: violation,
        },
      });
      observation.finished(content);
      logArgumentViolation(call.name, descriptor.inputSchema, violation, count);
      if (count > 1) throw new Error("AI_TOOL_ARGUMENTS_INVALID");
      if (mutation && violation.reason === "type" && reply.toolCalls.length === 1 && run.messages.at(-1) === assistant) {
        // The rejected representation leaves the conversation; the next iteration composes the call afresh.
        run.messages.pop();
        run.messages[0].content += `\n\n${corrections.typeRetry(call.name, violation.field, violation.reason, hint)}`;
        run.forcedRetryTool = descriptor;
        continue;
      }
      toolMessage(content);
      continue;
    }
    if (duplicate) {
      const content = JSON.stringify(duplicateSuppressed);
      observation.finished(content);
      toolMessage(content);
      continue;
    }
    const values = args as JsonObject;
    if (mutation) {
      callbacks.onState("preparing-action");
      const { summary, target } = describeProposedWrite(agent.options.locale, call.name, values, agent.context().document);
      const confirmed = await callbacks.confirmWrite({
        toolName: call.name,
        arguments: values,
        target,
        summary,
        destructive: descriptor.permission === "destructive",
      });
      if (!confirmed) {
        observation.finished(JSON.stringify({ error: { code: "CONFIRMATION_DECLINED" } }));
        void logLocalAiDiagnostic({ event: "mcp-finished", phase: "preparing-action", outcome: "declined" });
        callbacks.onState("done");
        return { id: crypto.randomUUID(), role: "assistant", content: localAiMessage(agent.options.locale, "cancelled") ?? "Generation cancelled.", toolSummaries: [...run.summaries] };
      }
    }
    const phase = mutation ? "executing" : "consulting";
    callbacks.onState(phase);
    const label = toolProgressLabel(agent.options.locale, call.name);
    run.summaries.push(label);
    callbacks.onTool?.(label);
    observation.invoked();
    const start = performance.now();
    try {
      const { result, media } = await agent.contract.executeTool(call.name, values, { ...agent.context(), accessMode: "local-agent", localWriteConfirmed: mutation });
      if (mutation) {
        run.refusedWrites = run.refusedWrites.filter((refused) => refused !== label);
        run.mutationResults.push(result);
        if (key !== undefined) run.committed.set(key, result);
        const back = run.droppedPreload.filter((tool) => !run.offered.includes(tool));
        if (back.length > 0) {
          const widened = [...run.offered, ...back];
          budgetToolDefinitions(widened, agent.policy.context.maximumToolDefinitionsTokens, true);
          run.offered = widened;
        }
      }
      if (countsAsDocumentRead(descriptor)) run.documentReadDone = true;
      const formatted =
        descriptor.permission === "read"
          ? formatToolResultForModel(call.name, result, identifierLabels(agent.options.locale), agent.policy.context.maximumToolResultTokens)
          : budgetToolResult(result, agent.policy.context.maximumToolResultTokens);
      if (descriptor.permission === "read") {
        run.readResults.push({ tool: call.name, result });
        run.relations = agent.refreshContractsAndRelations(run.blocks, run.readResults);
        const bounded = isBoundedAllocationRequest(call.name, values);
        if (isIncompleteResult(result) && !bounded) run.incomplete.add(call.name);
        else run.incomplete.delete(call.name);
        run.images.push(...media);
      }
      const message: AiChatMessage = { role: "tool", toolCallId: call.id, content: formatted.content };
      if (media.length > 0) message.images = media.map((item) => ({ mimeType: item.mimeType, dataBase64: item.data }));
      run.messages.push(message);
      observation.finished(formatted.content);
      const at = run.pending.indexOf(call.name);
      if (at >= 0) run.pending.splice(at, 1);
      void logLocalAiDiagnostic({
        event: "mcp-finished",
        phase,
        outcome: formatted.tooLarge ? "result-too-large" : "succeeded",
        durationMs: elapsedMilliseconds(start),
        estimatedResultTokens: formatted.estimatedTokens,
        resultBudgetTokens: formatted.budgetTokens,
        attempt: 1,
      });
    } catch (error) {
      if (error instanceof Error && error.name === "AbortError") throw error;
      replyHadError = true;
      if (mutation) run.refusedWrites.push(label);
      const coded = error instanceof Error && "code" in error && typeof error.code === "string" && /^[A-Z][A-Z0-9_]*$/.test(error.code);
      if (coded && marketScope(descriptor)) run.documentReadDone = true;
      const record = coded
        ? { code: (error as { code: string }).code, message: (error as Error).message, ...("details" in error && error.details !== undefined ? { details: error.details } : {}) }
        : { code: "INTERNAL_ERROR", message: "The local operation failed." };
      const content = JSON.stringify({ error: record });
      toolMessage(content);
      observation.finished(content);
      const argumentCode = record.code === "INVALID_ARGUMENT" || record.code === "NOT_FOUND";
      if (argumentCode) {
        run.argumentFailures += 1;
        if (run.argumentFailures > 1) throw new Error(record.code === "INVALID_ARGUMENT" ? "AI_TOOL_ARGUMENTS_INVALID" : "AI_MCP_EXECUTION_FAILED");
      }
      const details = isRecord((record as { details?: unknown }).details) ? ((record as { details: JsonObject }).details) : {};
      void logLocalAiDiagnostic({
        event: "mcp-finished",
        phase,
        outcome: "failed",
        durationMs: elapsedMilliseconds(start),
        errorCode: argumentCode ? record.code : "AI_MCP_EXECUTION_FAILED",
        toolName: call.name,
        ...(argumentCode ? { argumentField: details.field, argumentReason: details.reason, attempt: run.argumentFailures } : { attempt: 1 }),
      });
    }
  }
  if (replyHadError && !run.fallbackExpanded && run.fallbackTools.length > 0) {
    run.offered = [...run.offered, ...run.fallbackTools.filter((tool) => !run.offered.includes(tool))];
    run.fallbackExpanded = true;
    void logLocalAiDiagnostic({ event: "fallback-expanded", phase: "generation", outcome: "succeeded", fallbackExpanded: true });
  }
  return undefined;
}
