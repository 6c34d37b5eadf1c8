import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolDefinition } from "../local-ai/chatTypes";
import { importRootSchema } from "./importContract";
import { ImportDiagnostics } from "./importDiagnostics";
import { importCorrectionText, runImport, type ImportEngineAdapter } from "./importRun";
import { decodeImportText, type ImportSource } from "./importSource";
import { ImportValidationError } from "./importValidation";
import { portfolio, supportSchedule } from "./testFixtures";

const qualified = { packVersion: "basic/1", modelId: "Qwen/Qwen3.5-9B", modelVersion: "c2", quantization: "Q4_K_M", llamaCppVersion: "1e" };
const unknown = { ...qualified, modelId: "ggml-org/Test-Model-GGUF" };

interface Sent {
  messages: AiChatMessage[];
  tools: AiToolDefinition[];
  options: AiChatOptions;
}

type Step = Partial<AiChatResult> | ((signal?: AbortSignal) => Promise<AiChatResult>);

function engine(identity: unknown, script: Step[], count: () => Promise<number> = async () => 5000) {
  const sent: Sent[] = [];
  const adapter: ImportEngineAdapter = {
    start: async () => ({ phase: "ready", engineRunning: true, modelIdentity: identity, backend: "cpu", contextSize: 32768 }),
    run: async (messages, tools, signal, options) => {
      sent.push(JSON.parse(JSON.stringify({ messages, tools, options })) as Sent);
      const step = script.shift();
      if (step === undefined) throw new Error("script exhausted");
      if (typeof step === "function") return step(signal);
      return { content: "", finishReason: "stop", toolCalls: [], promptTokens: 1, cachedPromptTokens: 0, completionTokens: 1, totalTokens: 2, ...step };
    },
    count: async () => count(),
  };
  return { adapter, sent };
}

const csv = readFileSync(join(__dirname, "fixtures", "broker-fr.csv"));
const source: ImportSource = { kind: "text", format: "csv", name: "broker-fr.csv", bytes: csv.length, text: decodeImportText(new Uint8Array(csv), "csv") };
const settings = { idleUnloadMinutes: 10, diagnosticLoggingEnabled: true, modelSettings: {}, selectedModelKey: "basic-3" };
const valid = JSON.stringify({
  schemaVersion: 3,
  warnings: [],
  detections: [
    {
      name: "Air Liquide",
      observedIdentity: { isin: "FR0000120073" },
      kind: "asset",
      family: "securities",
      evidence: "ligne 3",
      confidence: 0.9,
      warnings: [],
      suggestedReference: null,
      properties: [{ field: "quantity", evidence: "35", derivation: null, observedUnit: null, status: "recognized", value: 35, confidence: 0.9 }],
    },
  ],
  supportObservation: null,
});

function run(adapter: ImportEngineAdapter, patch: Partial<Parameters<typeof runImport>[0]> = {}) {
  return runImport({
    document: portfolio(),
    target: supportSchedule.target,
    optionalUserHints: "Colonne PRU = prix de revient unitaire.",
    source,
    locale: "fr",
    localAiSettings: settings,
    engine: adapter,
    ...patch,
  });
}

async function failure(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
  } catch (error) {
    return error instanceof ImportValidationError ? error.diagnostic : (error as Error).message;
  }
  return "succeeded";
}

describe("runImport", () => {
  it("asks a conservative model once, without tools, at temperature 0, with the schema in its order", async () => {
    const { adapter, sent } = engine(unknown, [{ content: valid }]);
    const { result, context } = await run(adapter);
    expect(result.detections[0].name).toBe("Air Liquide");
    expect(context.positions.map((position) => position.reference)).toContain("asset:securities:etf");
    expect(sent).toHaveLength(1);
    expect(sent[0].tools).toEqual([]);
    expect(sent[0].options).toMatchObject({ toolChoice: "none", temperature: 0, preserveResponseSchemaOrder: true, cachePrompt: false });
    expect(Object.keys((sent[0].options.responseJsonSchema as { properties: object }).properties)).toEqual(["schemaVersion", "warnings", "detections", "supportObservation"]);
    // The engine's grammar gets no string length limits (a real llama.cpp server refuses the grammar they
    // make); the limits are still checked on the answer.
    expect(JSON.stringify(sent[0].options.responseJsonSchema)).not.toContain("maxLength");
    expect(JSON.stringify(importRootSchema())).toContain('"maxLength":500');
    const user = JSON.parse(sent[0].messages[1].content);
    expect(Object.keys(user)).toEqual(["applicationContext", "optionalUserHints", "source"]);
    expect(JSON.stringify(sent)).not.toContain("referenceData");
    expect(sent[0].messages[0].content).not.toContain("Air Liquide");
  });

  it("lets a qualified model use the tools, then sends one corrective request without them", async () => {
    const call = (id: string, name: string, args: object) => ({ id, name, arguments: JSON.stringify(args) });
    const { adapter, sent } = engine(qualified, [
      { finishReason: "tool_calls", toolCalls: [call("c1", "divide", { left: 2487, right: 100 }), call("c2", "convert_currency", { amount: 212.4, fromCurrency: "USD", toCurrency: "EUR" })], reasoningContent: "thinking" },
      { content: "```json\n{oops\n```" },
      { content: valid },
    ]);
    const document = portfolio({ exchangeRates: { EUR_USD: { from: "EUR", to: "USD", rate: 1.08, updatedAt: "2026-01-02T10:00:00.000Z" } } });
    await run(adapter, { document });
    expect(sent).toHaveLength(3);
    expect(sent[0].tools.map((tool) => tool.function.name)).toEqual(["add", "subtract", "multiply", "divide", "convert_currency", "get_precious_metal_price"]);
    expect(sent[0].options).toMatchObject({ toolChoice: "auto", parallelToolCalls: true });
    expect(sent[0].options.responseJsonSchema).toBeUndefined();
    const tools = sent[1].messages.filter((message) => message.role === "tool").map((message) => JSON.parse(message.content));
    expect(tools[0]).toEqual({ operation: "divide", left: 2487, right: 100, value: 24.87 });
    expect(tools[1]).toMatchObject({ direction: "reverse", value: 196.66666666666666 });
    expect(sent[2].tools).toEqual([]);
    expect(sent[2].options.responseJsonSchema).toBeDefined();
    expect(sent[2].messages[0].content.endsWith(`\n\n${importCorrectionText}`)).toBe(true);
    expect(sent[2].messages).toHaveLength(sent[1].messages.length);
    expect(JSON.stringify(sent[2].messages)).not.toContain("oops");
    expect(JSON.stringify(sent[2].messages)).not.toContain("thinking");
  });

  it.each([
    ["tool-limit", qualified, [{ finishReason: "tool_calls", toolCalls: Array.from({ length: 49 }, (_, i) => ({ id: `c${i}`, name: "add", arguments: '{"left":1,"right":1}' })) }], "IMPORT/COMPLETION/tool-limit"],
    ["tool-id", qualified, [{ finishReason: "tool_calls", toolCalls: [{ id: "c", name: "add", arguments: "{}" }] }, { finishReason: "tool_calls", toolCalls: [{ id: "c", name: "add", arguments: "{}" }] }], "IMPORT/COMPLETION/tool-id"],
    ["length", unknown, [{ finishReason: "length", content: "{" }], "IMPORT/COMPLETION/length"],
    ["schema", unknown, [{ content: '{"schemaVersion":2,"warnings":[],"detections":[]}' }], "IMPORT/SCHEMA/const @ schemaVersion"],
    ["syntax", unknown, [{ content: "Voici le JSON" }], "IMPORT/JSON/syntax"],
  ])("ends with %s", async (_, identity, script, diagnostic) => {
    const requests = script.length;
    const { adapter, sent } = engine(identity, [...script] as Step[]);
    expect(await failure(run(adapter))).toBe(diagnostic);
    expect(sent).toHaveLength(requests);
  });

  it("refuses a 60,000-character CSV with AI_CONTEXT_LIMIT before any request", async () => {
    const big: ImportSource = { ...source, text: "Libellé;Quantité\r\n" + "Fonds;1\r\n".repeat(6700) };
    const { adapter, sent } = engine(unknown, [], async () => Math.ceil(big.text.length / 3) + 12000);
    expect(await failure(run(adapter, { source: big }))).toBe("AI_CONTEXT_LIMIT");
    expect(sent).toHaveLength(0);
  });

  // The budget's own fallback counts bytes: the opening messages alone then
  // exceed a qualified model's window, so a failed count always ended the run.
  it("measures a request whose count failed by characters divided by three, and runs it", async () => {
    const diagnostics = new ImportDiagnostics(false);
    const { adapter, sent } = engine(qualified, [{ content: valid }], async () => {
      throw new Error("AI_NATIVE_REQUEST_FAILED");
    });
    await run(adapter, { diagnostics });
    expect(sent).toHaveLength(1);
    const events = diagnostics.snapshot().events;
    expect(events.find((event) => event.stage === "counter")).toMatchObject({ outcome: "failed", errorCode: "AI_NATIVE_REQUEST_FAILED" });
    const request = events.find((event) => event.stage === "request");
    const characters = sent[0].messages.reduce((sum, message) => sum + message.content.length, 0);
    expect(request).toMatchObject({ measurementSource: "conservative-fallback", admitted: true });
    expect(request?.promptCount).toBeLessThan(characters / 2);
  });

  it("ends a cancelled run with AI_GENERATION_CANCELLED and a finished event with outcome cancelled", async () => {
    const controller = new AbortController();
    const diagnostics = new ImportDiagnostics(false);
    const hung = (signal?: AbortSignal) =>
      new Promise<AiChatResult>((_, reject) => signal?.addEventListener("abort", () => reject(new Error("AI_GENERATION_CANCELLED"))));
    const { adapter } = engine(unknown, [hung]);
    setTimeout(() => controller.abort(), 20);
    expect(await failure(run(adapter, { signal: controller.signal, diagnostics }))).toBe("AI_GENERATION_CANCELLED");
    expect(diagnostics.snapshot().events.at(-1)).toMatchObject({ stage: "finished", outcome: "cancelled", errorCode: "AI_GENERATION_CANCELLED" });
  });

  it("passes the engine's failures on: no model, an engine in error, a stopped engine", async () => {
    const { adapter } = engine(unknown, []);
    expect(await failure(run(adapter, { localAiSettings: { ...settings, selectedModelKey: undefined } }))).toBe("IMPORT_MODEL_ABSENT");
    expect(await failure(run({ ...adapter, start: async () => ({ phase: "error", errorCode: "AI_ENGINE_START_TIMEOUT", engineRunning: false }) }))).toBe("AI_ENGINE_START_TIMEOUT");
    expect(await failure(run({ ...adapter, start: async () => ({ phase: "ready", modelIdentity: unknown, engineRunning: false }) }))).toBe("AI_ENGINE_STOPPED");
  });

  it.each([
    ["the engine start", "start", "AI_ENGINE_START_TIMEOUT", "AI_ENGINE_START_TIMEOUT"],
    ["the chat", "run", "AI_HTTP_503", "AI_HTTP_503"],
    ["the chat, with a text that is no code", "run", "Nestkeep desktop host is unavailable", "AI_UNKNOWN_FRONTEND_ERROR"],
  ] as const)("turns a bare string rejected by %s into an Error carrying its code", async (_, command, rejected, code) => {
    const { adapter } = engine(unknown, [{ content: valid }]);
    const failing = { ...adapter, [command]: () => Promise.reject(rejected) };
    const error = await run(failing as ImportEngineAdapter).then(
      () => undefined,
      (thrown: unknown) => thrown,
    );
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).message).toBe(code);
  });
});
