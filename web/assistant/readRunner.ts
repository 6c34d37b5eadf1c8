// The read runner: planned reads run one after another through the tool
// contract, each recorded in the conversation, reported and observed. Also
// the observation handle every tool call reports through, the ledger of
// write executions, the key that suppresses a repeated write, pagination
// tracking, and the location record diagnostics give for a rejected argument.

import type { Locale } from "../i18n/locales";
import type { AiChatMessage, AiToolCallInput } from "../local-ai/chatTypes";
import { logLocalAiDiagnostic } from "../local-ai/client";
import { elapsedMilliseconds, identifierLabels, throwIfAborted, toolProgressLabel } from "./agentStrategies";
import { resolveSchemaReference, schemaViolationReasons } from "./jsonSchema";
import { isRecord, type JsonObject } from "./jsonValues";
import { parseUniqueKeyJson } from "./strictJson";
import { checkFreshReferences } from "./toolCatalogue";
import type { McpApplicationContext, ToolContract, ToolResultEnvelope } from "./toolContract";
import { formatToolResultForModel } from "./toolResults";

export interface ToolExecutionObservation {
  observationId: string;
  stage: "started" | "facade-invoked" | "finished";
  call: AiToolCallInput;
  rawArguments: string;
  facadeInvoked: boolean;
  result?: string;
}

export type ToolExecutionCallback = (observation: ToolExecutionObservation) => unknown;

export interface ObservationHandle {
  invoked(): void;
  finished(result: string): void;
}

function report(callback: ToolExecutionCallback | undefined, observation: ToolExecutionObservation): void {
  if (callback === undefined) return;
  try {
    const outcome = callback(structuredClone(observation));
    if (outcome instanceof Promise) outcome.catch(() => undefined);
  } catch {
    // An observer never breaks the tool call it watches.
  }
}

/** Reports "started" now; the handle reports "facade-invoked" and "finished". */
export function observeToolExecution(
  callback: ToolExecutionCallback | undefined,
  call: AiToolCallInput,
  rawArguments: string = call.arguments,
): ObservationHandle {
  const observation: ToolExecutionObservation = {
    observationId: callback === undefined ? "" : crypto.randomUUID(),
    stage: "started",
    call: { ...call },
    rawArguments,
    facadeInvoked: false,
  };
  report(callback, observation);
  return {
    invoked() {
      observation.facadeInvoked = true;
      observation.stage = "facade-invoked";
      report(callback, observation);
    },
    finished(result: string) {
      observation.stage = "finished";
      observation.result = result;
      report(callback, observation);
    },
  };
}

export type LedgerStatus = "proposed" | "executing" | "committed" | "failed" | "rejected";

export interface LedgerEntry {
  callId: string;
  tool: string;
  facadeInvoked: boolean;
  status: LedgerStatus;
  result?: unknown;
}

/** What happened to each write call of a request, by observation. */
export class MutationExecutionLedger {
  private readonly entries = new Map<string, LedgerEntry>();

  observe(observation: ToolExecutionObservation): void {
    const entry: LedgerEntry = {
      callId: observation.call.id,
      tool: observation.call.name,
      facadeInvoked: observation.facadeInvoked,
      status: "proposed",
    };
    if (observation.stage === "facade-invoked") entry.status = "executing";
    if (observation.stage === "finished") {
      let result: unknown;
      try {
        result = JSON.parse(observation.result ?? "");
      } catch {
        result = { error: { code: "INVALID_RESULT" } };
      }
      entry.result = result;
      const committed = isRecord(result) && !Object.hasOwn(result, "error") && Object.hasOwn(result, "data");
      entry.status = !observation.facadeInvoked ? "rejected" : committed ? "committed" : "failed";
    }
    this.entries.delete(observation.observationId);
    this.entries.set(observation.observationId, entry);
  }

  snapshot(): LedgerEntry[] {
    return structuredClone([...this.entries.values()]);
  }
}

function canonical(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(canonical);
  if (!isRecord(value)) return value;
  const result: JsonObject = {};
  for (const key of Object.keys(value).sort((a, b) => a.localeCompare(b))) {
    if (value[key] !== undefined) result[key] = canonical(value[key]);
  }
  return result;
}

/**
 * The identity of a write: the tool and its arguments, `expectedRevision`
 * included, in canonical form. A call repeated at the same revision is the
 * same write; the same change asked again after the document moved on is a
 * new one.
 */
export function mutationCallKey(toolName: string, args: unknown): string {
  return JSON.stringify([toolName, canonical(args)]);
}

/** A top-N allocation read, whose `hasMore` does not count as incomplete. */
export function isBoundedAllocationRequest(toolName: string, args: unknown): boolean {
  return (
    toolName === "get_portfolio_allocation" &&
    isRecord(args) &&
    typeof args.limit === "number" &&
    Number.isInteger(args.limit) &&
    args.limit > 0
  );
}

/** Adds tools whose pagination remains to the pending set, and removes those whose every call is bounded. */
export function updatePendingPagination(
  pending: Set<string>,
  toolNames: readonly string[],
  calls: readonly AiToolCallInput[],
  callIds?: readonly string[],
): void {
  for (const name of new Set(toolNames)) {
    const own = calls.filter((call) => call.name === name && (callIds === undefined || callIds.includes(call.id)));
    const bounded =
      own.length > 0 &&
      own.every((call) => {
        try {
          return isBoundedAllocationRequest(name, JSON.parse(call.arguments));
        } catch {
          return false;
        }
      });
    if (bounded) pending.delete(name);
    else pending.add(name);
  }
}

const diagnosticReasons = new Set<string>([...schemaViolationReasons, "fresh-reference-required", "invalid"]);

/** Where in the input schema a rejected argument lies, without its value. */
export function argumentDiagnosticLocation(
  inputSchema: unknown,
  field: unknown,
  reason: unknown,
): { argumentField: string; argumentReason: string } {
  const visited = new Set<string>();
  const walk = (node: unknown, location: string, depth: number): void => {
    if (depth > 32 || location.length > 160 || !isRecord(node)) return;
    visited.add(location);
    if (typeof node.$ref === "string") walk(resolveSchemaReference(inputSchema, node.$ref), location, depth + 1);
    if (Array.isArray(node.anyOf)) for (const member of node.anyOf) walk(member, location, depth + 1);
    if (isRecord(node.properties)) {
      for (const [name, child] of Object.entries(node.properties)) {
        if (/^[A-Za-z_][A-Za-z0-9_]*$/.test(name)) walk(child, `${location}.${name}`, depth + 1);
      }
    }
    if (node.items !== undefined) walk(node.items, `${location}[]`, depth + 1);
  };
  walk(inputSchema, "$", 0);
  let normalized = "$";
  if (typeof field === "string") {
    normalized = (field.startsWith("$") ? field : `$.${field}`).replace(/\[[^\]]*\]/g, "[]");
  }
  return {
    argumentField: visited.has(normalized) ? normalized : "$",
    argumentReason: typeof reason === "string" && diagnosticReasons.has(reason) ? reason : "invalid",
  };
}

// ---------------------------------------------------------------------------
// The read runner

export interface AgentCallbacks {
  onState?: (state: string) => unknown;
  onTool?: (label: string) => unknown;
  onToolExecution?: ToolExecutionCallback;
}

export interface ReadRunInput {
  calls: readonly AiToolCallInput[];
  messages: AiChatMessage[];
  summaries: string[];
  attempt: number;
  entityMentions: readonly { kind: string; name: string }[];
  signal?: AbortSignal;
  locale: Locale;
  context: () => McpApplicationContext;
  callbacks: AgentCallbacks;
  maximumToolResultTokens: number;
  contract: ToolContract;
}

export interface ToolErrorRecord {
  code: string;
  message: string;
  details?: unknown;
}

export interface ReadRunOutcome {
  oversized: string[];
  incomplete: string[];
  incompleteCallIds: string[];
  invalidArguments: { name: string; error: ToolErrorRecord }[];
  recoverableCalls: { id: string; error: ToolErrorRecord }[];
  results: { tool: string; result: ToolResultEnvelope }[];
}

/** A failure of the tool contract carrying its code. */
class RefusedArguments extends Error {
  readonly code = "INVALID_ARGUMENT";
  constructor(readonly details: JsonObject) {
    super("Copy existing references from current MCP evidence before calling this tool; the host never supplies an identifier.");
  }
}

function toolErrorOf(error: unknown): ToolErrorRecord | undefined {
  if (!(error instanceof Error) || !("code" in error) || typeof error.code !== "string") return undefined;
  if (!/^[A-Z][A-Z0-9_]*$/.test(error.code)) return undefined;
  const record: ToolErrorRecord = { code: error.code, message: error.message };
  if ("details" in error && error.details !== undefined) record.details = error.details;
  return record;
}

/** Runs planned reads one after another; argument faults are returned for re-planning. */
export async function runReadCalls(input: ReadRunInput): Promise<ReadRunOutcome> {
  const outcome: ReadRunOutcome = {
    oversized: [],
    incomplete: [],
    incompleteCallIds: [],
    invalidArguments: [],
    recoverableCalls: [],
    results: [],
  };
  if (input.calls.length > 0) input.messages.push({ role: "assistant", content: "", toolCalls: input.calls.map((call) => ({ ...call })) });
  const labels = identifierLabels(input.locale);
  for (const call of input.calls) {
    throwIfAborted(input.signal);
    const observation = observeToolExecution(input.callbacks.onToolExecution, call);
    const descriptor = input.contract.getTool(call.name);
    if (descriptor === undefined || (descriptor.permission !== "read" && descriptor.permission !== "status")) {
      observation.finished(JSON.stringify({ error: { code: "AI_RESPONSE_INVALID" } }));
      throw new Error("AI_RESPONSE_INVALID");
    }
    input.callbacks.onState?.("consulting");
    const start = performance.now();
    const label = toolProgressLabel(input.locale, call.name);
    input.summaries.push(label);
    input.callbacks.onTool?.(label);
    try {
      const args = parseUniqueKeyJson(call.arguments);
      const current = input.context();
      const violation = checkFreshReferences(args, descriptor.inputSchema, input.messages, current, input.contract);
      if (violation !== undefined) throw new RefusedArguments({ field: violation.field, reason: violation.reason });
      observation.invoked();
      const { result, media } = await input.contract.executeTool(call.name, args, {
        ...current,
        accessMode: "local-agent",
        localWriteConfirmed: false,
      });
      outcome.results.push({ tool: call.name, result });
      const formatted = formatToolResultForModel(call.name, result, labels, input.maximumToolResultTokens);
      const message: AiChatMessage = { role: "tool", toolCallId: call.id, content: formatted.content };
      if (media.length > 0) message.images = media.map((item) => ({ mimeType: item.mimeType, dataBase64: item.data }));
      input.messages.push(message);
      observation.finished(formatted.content);
      void logLocalAiDiagnostic({
        event: "mcp-finished",
        phase: "consulting",
        outcome: formatted.tooLarge ? "result-too-large" : "succeeded",
        durationMs: elapsedMilliseconds(start),
        estimatedResultTokens: formatted.estimatedTokens,
        resultBudgetTokens: formatted.budgetTokens,
        attempt: input.attempt,
      });
      if (formatted.tooLarge) {
        outcome.oversized.push(call.name);
        outcome.recoverableCalls.push({
          id: call.id,
          error: {
            code: "RESULT_TOO_LARGE",
            message: "Read result exceeded the bounded evidence budget.",
            details: { resultBudgetTokens: formatted.budgetTokens },
          },
        });
      }
      const data = isRecord(result) ? result.data : undefined;
      if (isRecord(data) && (data.hasMore === true || typeof data.nextCursor === "string")) {
        outcome.incomplete.push(call.name);
        outcome.incompleteCallIds.push(call.id);
      }
    } catch (error) {
      const toolError = toolErrorOf(error);
      if (toolError !== undefined && (toolError.code === "INVALID_ARGUMENT" || toolError.code === "NOT_FOUND")) {
        outcome.invalidArguments.push({ name: call.name, error: toolError });
        outcome.recoverableCalls.push({ id: call.id, error: toolError });
        const content = JSON.stringify({ error: toolError });
        input.messages.push({ role: "tool", toolCallId: call.id, content });
        observation.finished(content);
        const details = isRecord(toolError.details) ? toolError.details : {};
        void logLocalAiDiagnostic({
          event: "mcp-finished",
          phase: "consulting",
          outcome: "failed",
          durationMs: elapsedMilliseconds(start),
          errorCode: toolError.code,
          toolName: call.name,
          ...argumentDiagnosticLocation(descriptor.inputSchema, details.field, details.reason),
          attempt: input.attempt,
        });
        continue;
      }
      if (error instanceof Error && error.name === "AbortError") throw error;
      observation.finished(JSON.stringify({ error: toolError ?? { code: "AI_MCP_EXECUTION_FAILED" } }));
      void logLocalAiDiagnostic({
        event: "mcp-finished",
        phase: "consulting",
        outcome: "failed",
        durationMs: elapsedMilliseconds(start),
        errorCode: "AI_MCP_EXECUTION_FAILED",
      });
      throw new Error("AI_MCP_EXECUTION_FAILED");
    }
  }
  return outcome;
}
