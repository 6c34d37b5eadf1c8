// One extraction: make sure the local engine runs the selected model, build
// the contract, and exchange requests with the model until an answer passes
// every check, letting a qualified model call the calculation tools in
// between. The run never changes the portfolio; every step is written to the
// import's diagnostics recorder.

import { ContextBudget, type Measurement, type PromptTokenCounter } from "../assistant/contextBudget";
import { resolveModelProfile, type ModelProfile } from "../assistant/modelRegistry";
import { backendConfigForModel, type LocalAiSettings, type ModelSettings } from "../app/settings";
import type { UpdateTarget, VoreviDocument } from "../document/types";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolDefinition } from "../local-ai/chatTypes";
import type { AiStatus } from "../local-ai/client";
import { countLocalAiPromptTokens, localAiChat, logLocalAiDiagnostic, startLocalAiEngine } from "../local-ai/client";
import { buildImportContext, importEngineResponseSchema, type ImportContext } from "./importContract";
import { ImportDiagnostics, importErrorCode } from "./importDiagnostics";
import { buildImportMessages } from "./importInstructions";
import type { ImportImage, ImportSource } from "./importSource";
import { throwIfImportCancelled } from "./importLimits";
import {
  createImportToolExecutor,
  executeArithmeticTool,
  importCalculationTools,
  type ImportReferenceAcquisition,
  type ImportReferenceService,
} from "./importTools";
import { ImportValidationError, validateImportAnswer, type ImportResult } from "./importValidation";

export const importToolLimits = Object.freeze({ maximumCallsPerResponse: 48, maximumTotalCalls: 64, maximumRounds: 16 });

export const importCorrectionText =
  "The preceding final answer did not satisfy the JSON contract. Return only the complete JSON object under the supplied response schema, without Markdown. Use the original source and optionalUserHints as evidence, and available arithmetic results faithfully. Do not invent source rows or evidence. No tools are available for this final answer.";

export type ImportLocalAiSettings = Pick<LocalAiSettings, "idleUnloadMinutes" | "diagnosticLoggingEnabled" | "modelSettings" | "selectedModelKey">;

export interface ImportEngineAdapter {
  start(modelKey: string, settings: ImportLocalAiSettings): Promise<AiStatus>;
  run(messages: AiChatMessage[], tools: AiToolDefinition[], signal: AbortSignal | undefined, options: AiChatOptions): Promise<AiChatResult>;
  count: PromptTokenCounter;
  /** Logs one diagnostic event of the local AI (only called when diagnostic logging is on). */
  log?(event: Record<string, unknown>): void;
  service?: ImportReferenceService;
}

function modelSettingsOf(settings: ImportLocalAiSettings, modelKey: string): ModelSettings {
  return settings.modelSettings[modelKey] ?? { gpuLayersMode: "maximum", customGpuLayers: 0 };
}

/** The engine through the local-AI client. */
export const defaultImportEngine: ImportEngineAdapter = {
  start(modelKey, settings) {
    const model = modelSettingsOf(settings, modelKey);
    const layers = model.gpuLayersMode === "cpu" ? 0 : model.gpuLayersMode === "custom" ? model.customGpuLayers : 999;
    return startLocalAiEngine(settings.idleUnloadMinutes, modelKey, model.gpuLayersMode, layers, backendConfigForModel(model));
  },
  run: (messages, tools, signal, options) => localAiChat(messages, tools, signal, options),
  count: (messages, tools, options) => countLocalAiPromptTokens(messages, tools, options),
  log: (event) => {
    void logLocalAiDiagnostic(event);
  },
};

export interface RunImportOptions {
  document: VoreviDocument;
  target: UpdateTarget;
  optionalUserHints: string;
  source: ImportSource | ImportImage;
  locale: string;
  signal?: AbortSignal;
  localAiSettings: ImportLocalAiSettings;
  engine?: ImportEngineAdapter;
  diagnostics?: ImportDiagnostics;
  acquisition?: ImportReferenceAcquisition;
  includeScheduledPositions?: boolean;
}

function withoutReasoning(messages: AiChatMessage[]): AiChatMessage[] {
  return messages.map((message) => {
    if (!Object.hasOwn(message, "reasoningContent")) return message;
    const copy = { ...message };
    delete copy.reasoningContent;
    return copy;
  });
}

function sourceFacts(source: ImportSource | ImportImage): { format: string; bytes: number } {
  if ("kind" in source) return { format: source.format, bytes: source.bytes };
  return { format: "image", bytes: Math.floor((source.dataBase64.length * 3) / 4) };
}

function toolsAllowed(profile: ModelProfile): boolean {
  return (
    profile.mode === "qualified" &&
    profile.capabilities.toolSelection !== "not-supported" &&
    profile.capabilities.toolArgumentPlanning !== "not-supported"
  );
}

/**
 * Measures a request. When the engine's count fails, the estimate is the
 * context budget's characters-divided-by-three one: the budget's own fallback
 * counts every byte as a token plus 256 per message and tool, which puts the
 * import's opening messages (about 31,000 characters with the schema and the
 * catalogue: some 42,000 such tokens) above a qualified model's whole
 * 32,768-token window, so every such run would end in AI_CONTEXT_LIMIT.
 */
async function measureRequest(
  budget: ContextBudget,
  messages: AiChatMessage[],
  tools: AiToolDefinition[],
  options: AiChatOptions,
  engine: ImportEngineAdapter,
  diagnostics: ImportDiagnostics,
  round: number,
  logging: boolean,
): Promise<Measurement> {
  let counted: unknown;
  try {
    counted = await engine.count(messages, tools, options);
  } catch (error) {
    diagnostics.record("counter", { round, outcome: "failed", errorCode: importErrorCode(error) });
    if (logging) engine.log?.({ event: "phase-finished", phase: "generation", outcome: "failed", errorCode: "AI_NATIVE_REQUEST_FAILED" });
    return budget.measure(messages, tools, options);
  }
  const valid = typeof counted === "number" && Number.isSafeInteger(counted) && counted > 0;
  diagnostics.record("counter", { round, outcome: valid ? "succeeded" : "invalid", count: counted });
  if (!valid) return budget.measure(messages, tools, options);
  return budget.measure(messages, tools, options, async () => counted as number);
}

/** A failure as an error whose message is its code: engine commands reject with bare strings or objects. */
function asImportError(error: unknown): Error {
  return error instanceof Error ? error : new Error(importErrorCode(error));
}

export async function runImport(options: RunImportOptions): Promise<{ result: ImportResult; context: ImportContext }> {
  const { document, target, optionalUserHints, source, locale, signal, localAiSettings } = options;
  const engine = options.engine ?? defaultImportEngine;
  const logging = localAiSettings.diagnosticLoggingEnabled === true;
  const diagnostics = options.diagnostics ?? new ImportDiagnostics(logging);
  const started = Date.now();
  const facts = sourceFacts(source);
  diagnostics.record(
    "start",
    {
      locale,
      selectedModelKey: localAiSettings.selectedModelKey ?? null,
      sourceFormat: facts.format,
      sourceBytes: facts.bytes,
      hintCharacters: optionalUserHints.length,
    },
    { target, source, optionalUserHints },
  );
  try {
    throwIfImportCancelled(signal);
    const modelKey = localAiSettings.selectedModelKey;
    if (modelKey === undefined || modelKey === "") throw new Error("IMPORT_MODEL_ABSENT");
    const status = await engine.start(modelKey, localAiSettings);
    diagnostics.record(
      "runtime",
      {
        model: status.modelIdentity ?? null,
        phase: status.phase,
        backend: status.backend ?? null,
        contextSize: status.contextSize ?? null,
        engineRunning: status.engineRunning,
      },
      modelSettingsOf(localAiSettings, modelKey),
    );
    throwIfImportCancelled(signal);
    if (status.phase === "error") throw new Error(status.errorCode || "AI_ENGINE_UNAVAILABLE");
    if (status.phase === "absent") throw new Error("IMPORT_MODEL_ABSENT");
    if (!status.engineRunning) throw new Error("AI_ENGINE_STOPPED");
    if (status.phase !== "ready" || status.modelIdentity === undefined || status.modelIdentity === null) {
      throw new Error("AI_ENGINE_UNAVAILABLE");
    }

    const context = buildImportContext(document, target, options.includeScheduledPositions === true);
    const execute = createImportToolExecutor(context.referenceData, signal, engine.service, undefined, options.acquisition);
    let messages: AiChatMessage[] = buildImportMessages(context, optionalUserHints, source, locale);
    const profile = resolveModelProfile(status.modelIdentity);
    diagnostics.record(
      "configuration",
      {
        mode: profile.mode,
        capabilitiesId: profile.capabilities.id,
        capabilitiesVersion: profile.capabilities.version,
        policyId: profile.policy.id,
        policyVersion: profile.policy.version,
        positionCount: context.positions.length,
      },
      context,
    );
    if (profile.capabilities.structuredOutput === "not-supported") throw new Error("IMPORT_MODEL_INCOMPATIBLE");

    const budget = new ContextBudget(profile.capabilities, profile.policy);
    const baseOptions: AiChatOptions = {
      toolChoice: "none",
      temperature: 0,
      enableReasoning: profile.policy.execution.enableReasoningForImageImport ?? false,
      cachePrompt: false,
      responseJsonSchema: importEngineResponseSchema,
      preserveResponseSchemaOrder: true,
      maxTokens: profile.policy.context.imageImportOutputTokens ?? budget.outputReserve("generation"),
    };
    if (profile.policy.context.imageImportReasoningTokens !== undefined) {
      baseOptions.reasoningBudgetTokens = profile.policy.context.imageImportReasoningTokens;
    }
    const tools = toolsAllowed(profile);
    const usedIds = new Set<string>();
    let completed = 0;
    let corrected = false;

    for (let round = 0; ; round += 1) {
      const offersTools = tools && !corrected && completed < importToolLimits.maximumTotalCalls && round < importToolLimits.maximumRounds;
      const requestTools: AiToolDefinition[] = offersTools ? [...importCalculationTools] : [];
      let requestOptions: AiChatOptions = baseOptions;
      if (offersTools) {
        requestOptions = { ...baseOptions, toolChoice: "auto", parallelToolCalls: true };
        delete requestOptions.responseJsonSchema;
        delete requestOptions.preserveResponseSchemaOrder;
        requestOptions.maximumToolCalls = Math.min(
          importToolLimits.maximumCallsPerResponse,
          importToolLimits.maximumTotalCalls - completed,
        );
      }
      const { maximumToolCalls, ...sentOptions } = requestOptions;
      const measurement = await measureRequest(budget, messages, requestTools, sentOptions, engine, diagnostics, round, logging);
      throwIfImportCancelled(signal);
      const outputTokens = requestOptions.maxTokens as number;
      const admitted = budget.admits(measurement.tokens, outputTokens);
      diagnostics.record(
        "request",
        {
          round,
          measurementSource: measurement.source,
          promptCount: measurement.tokens,
          outputReserve: outputTokens,
          safetyReserve: budget.safetyReserveTokens,
          effectiveWindow: budget.effectiveWindowTokens,
          admitted,
          callsCompleted: completed,
        },
        { messages, tools: requestTools, options: sentOptions },
      );
      if (logging) {
        const event: Record<string, unknown> = {
          event: "phase-finished",
          phase: "generation",
          outcome: admitted ? "succeeded" : "failed",
          estimatedPromptTokens: measurement.tokens,
          outputReserveTokens: outputTokens,
          safetyReserveTokens: budget.safetyReserveTokens,
          usableContextTokens: budget.effectiveWindowTokens,
          fallbackExpanded: measurement.source === "conservative-fallback",
        };
        if (!admitted) event.errorCode = "AI_CONTEXT_LIMIT";
        engine.log?.(event);
      }
      if (!admitted) throw new Error("AI_CONTEXT_LIMIT");

      const answer = await engine.run(messages, requestTools, signal, sentOptions);
      const repetition = (answer as AiChatResult & { repetition?: boolean }).repetition === true;
      diagnostics.record(
        "response",
        {
          round,
          finishReason: answer.finishReason,
          repetition,
          promptTokens: answer.promptTokens ?? null,
          cachedPromptTokens: answer.cachedPromptTokens ?? null,
          completionTokens: answer.completionTokens ?? null,
          totalTokens: answer.totalTokens ?? null,
        },
        answer,
      );
      throwIfImportCancelled(signal);
      if (answer.finishReason === "length") throw new ImportValidationError("COMPLETION", "length");
      if (repetition) throw new ImportValidationError("COMPLETION", "repetition");
      const calls = answer.toolCalls ?? [];
      if (answer.finishReason === "tool_calls" && calls.length > 0 && offersTools) {
        if (calls.length > (maximumToolCalls as number)) throw new ImportValidationError("COMPLETION", "tool-limit");
        for (const call of calls) {
          if (typeof call.id !== "string" || call.id.trim() === "" || usedIds.has(call.id)) {
            throw new ImportValidationError("COMPLETION", "tool-id");
          }
          usedIds.add(call.id);
        }
        messages = withoutReasoning(messages);
        const assistant: AiChatMessage = { role: "assistant", content: answer.content ?? "", toolCalls: calls };
        if (answer.reasoningContent !== undefined && answer.reasoningContent !== "") assistant.reasoningContent = answer.reasoningContent;
        messages.push(assistant);
        for (const call of calls) {
          throwIfImportCancelled(signal);
          const content =
            call.name === "convert_currency" || call.name === "get_precious_metal_price"
              ? await execute(call.name, call.arguments)
              : executeArithmeticTool(call.name, call.arguments);
          throwIfImportCancelled(signal);
          messages.push({ role: "tool", toolCallId: call.id, content });
          diagnostics.record("tool-result", { round, name: call.name, callId: call.id }, { arguments: call.arguments, content });
        }
        completed += calls.length;
        continue;
      }
      if (answer.finishReason !== "stop") throw new ImportValidationError("COMPLETION", "not-stop");
      if (calls.length > 0) throw new ImportValidationError("COMPLETION", "tool-call");
      try {
        const result = validateImportAnswer(answer.content, context);
        diagnostics.record("finished", { outcome: "succeeded", durationMs: Date.now() - started }, result);
        return { result, context };
      } catch (error) {
        const diagnostic = error instanceof ImportValidationError ? error.diagnostic : undefined;
        diagnostics.record("validation", { round, errorCode: importErrorCode(error), diagnostic: diagnostic ?? null });
        if (!(error instanceof ImportValidationError) || !offersTools) throw error;
        corrected = true;
        messages = withoutReasoning(messages);
        messages[0] = { ...messages[0], content: `${messages[0].content}\n\n${importCorrectionText}` };
      }
    }
  } catch (error) {
    const cancelled = signal?.aborted === true;
    const thrown = cancelled ? new Error("AI_GENERATION_CANCELLED") : asImportError(error);
    const fields: Record<string, unknown> = {
      outcome: cancelled ? "cancelled" : "failed",
      durationMs: Date.now() - started,
      errorCode: importErrorCode(thrown),
    };
    if (thrown instanceof ImportValidationError) fields.diagnostic = thrown.diagnostic;
    diagnostics.record("finished", fields);
    throw thrown;
  }
}
