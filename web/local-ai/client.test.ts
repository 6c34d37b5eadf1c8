// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { qualifiedModelPairs } from "../assistant/modelRegistry";
import type { AiChatMessage, AiToolDefinition } from "./chatTypes";
import {
  cancelGpuCalibration,
  checkLocalAiDiskSpace,
  cleanChatHistory,
  countLocalAiPromptTokens,
  getLocalAiStatus,
  localAiChat,
  localAiRuntimeStatusEvent,
  logLocalAiDiagnostic,
  selectLocalModel,
  startLocalAiEngine,
  stopLocalAiEngine,
} from "./client";

type Handler = (cmd: string, args: Record<string, unknown>) => unknown;

let calls: [string, Record<string, unknown>][] = [];

function installHost(handler: Handler) {
  calls = [];
  vi.stubGlobal("__NESTKEEP_BRIDGE__", {
    invoke: async (cmd: string, args: Record<string, unknown>) => {
      calls.push([cmd, args]);
      return handler(cmd, args);
    },
    setEventSink: () => undefined,
  });
}

const statusEvents: unknown[] = [];
const onStatus = (event: Event) => statusEvents.push((event as CustomEvent).detail);
beforeEach(() => {
  statusEvents.length = 0;
  window.addEventListener(localAiRuntimeStatusEvent, onStatus);
});
afterEach(() => {
  window.removeEventListener(localAiRuntimeStatusEvent, onStatus);
  vi.unstubAllGlobals();
});

describe("without the desktop host", () => {
  it("answers neutral values", async () => {
    expect(await getLocalAiStatus()).toEqual({ phase: "absent", engineRunning: false });
    expect(await checkLocalAiDiskSpace(5_000_000_000)).toEqual({
      requiredBytes: 5_000_000_000,
      availableBytes: 9007199254740991,
      sufficient: true,
    });
    expect(await cancelGpuCalibration()).toEqual({ phase: "cancelled", progress: 0, running: false });
    expect(await stopLocalAiEngine()).toEqual({ phase: "absent", engineRunning: false });
    await expect(logLocalAiDiagnostic({ event: "x" })).resolves.toBeUndefined();
  });

  it("fails host-only calls before sending anything", async () => {
    await expect(startLocalAiEngine(10, "medium/2", "auto", null)).rejects.toThrow("AI_PLATFORM_UNAVAILABLE");
    await expect(localAiChat([], [])).rejects.toThrow("AI_PLATFORM_UNAVAILABLE");
    await expect(countLocalAiPromptTokens([], [])).rejects.toThrow("AI_PLATFORM_UNAVAILABLE");
    expect(statusEvents).toEqual([]);
  });
});

describe("engine start", () => {
  const gemma = qualifiedModelPairs[4].capabilities.compatibleIdentities[0];
  const qwen = qualifiedModelPairs[0].capabilities.compatibleIdentities[0];
  const running = { phase: "ready", engineRunning: true };

  beforeEach(() =>
    installHost((cmd) =>
      cmd === "local_ai_list_installed_models"
        ? [
            { key: "medium/2", identity: gemma },
            { key: "basic/1", identity: qwen },
          ]
        : running,
    ),
  );

  it.each([
    ["a gemma model sends its micro-batch size", "medium/2", 1120],
    ["a model without the figure sends none", "basic/1", undefined],
    ["a model that is not installed sends none", "advanced/1", undefined],
  ])("%s", async (_name, modelKey, microBatch) => {
    expect(await startLocalAiEngine(10, modelKey, "custom", 20)).toEqual(running);
    const start = calls.find(([cmd]) => cmd === "ai_start_engine");
    const expected: Record<string, unknown> = { idleUnloadMinutes: 10, modelKey, gpuLayersMode: "custom", gpuLayers: 20 };
    if (microBatch !== undefined) expected.microBatchTokens = microBatch;
    expect(start?.[1]).toEqual(expected);
    expect(statusEvents).toEqual([running]);
  });

  it("passes a backend configuration only when given", async () => {
    await startLocalAiEngine(0, "basic/1", "auto", null, { backend: "vulkan" });
    expect(calls.at(-1)?.[1]).toMatchObject({ backendConfig: { backend: "vulkan" } });
  });
});

it("a failed state-changing command dispatches no status event", async () => {
  installHost(() => {
    throw "AI_PACK_MISSING";
  });
  await expect(selectLocalModel("basic/1")).rejects.toBe("AI_PACK_MISSING");
  expect(statusEvents).toEqual([]);
});

it("a failed diagnostic is swallowed", async () => {
  installHost(() => {
    throw "AI_DIAGNOSTIC_INVALID";
  });
  await expect(logLocalAiDiagnostic({ event: "x" })).resolves.toBeUndefined();
});

describe("chat requests", () => {
  const history: AiChatMessage[] = [
    { role: "user", content: "Q1" },
    { role: "assistant", content: "", reasoningContent: "old", toolCalls: [{ id: "1", name: "a", arguments: "{}" }] },
    { role: "user", content: "Q2", reasoningContent: "stray" },
    { role: "assistant", content: "", reasoningContent: "new", toolCalls: [{ id: "2", name: "b", arguments: "{}" }] },
    { role: "assistant", content: "done", reasoningContent: "plain" },
  ];

  it("keeps reasoning only on tool-calling turns after the newest user message", () => {
    expect(cleanChatHistory(history).map((message) => message.reasoningContent)).toEqual([
      undefined,
      undefined,
      undefined,
      "new",
      undefined,
    ]);
    expect(cleanChatHistory([history[3]])[0].reasoningContent).toBeUndefined();
  });

  const tool: AiToolDefinition = {
    type: "function",
    function: { name: "list_assets", description: "Lists assets.", parameters: { type: "object", properties: {} } },
  };

  it("sends the given options, the function text and the schema text when asked", async () => {
    installHost(() => ({ content: "ok", finishReason: "stop", toolCalls: [] }));
    await localAiChat([history[0]], [tool], undefined, {
      toolChoice: "none",
      maxTokens: 100,
      responseJsonSchema: { type: "object", required: ["b", "a"] },
      preserveResponseSchemaOrder: true,
      maximumToolCalls: 1,
      diagnosticPhase: "generation",
    });
    expect(calls).toEqual([
      [
        "ai_chat",
        {
          messages: [{ role: "user", content: "Q1" }],
          tools: [{ ...tool, functionText: '{"name":"list_assets","description":"Lists assets.","parameters":{"type":"object","properties":{}}}' }],
          toolChoice: "none",
          maxTokens: 100,
          responseJsonSchema: { type: "object", required: ["b", "a"] },
          responseJsonSchemaText: '{"type":"object","required":["b","a"]}',
          diagnosticPhase: "generation",
        },
      ],
    ]);
    await localAiChat([], [], undefined, { preserveResponseSchemaOrder: true });
    expect(calls[1][1]).toEqual({ messages: [], tools: [] });
  });

  it("cancels the generation once when aborted while pending, never after the answer", async () => {
    let answer: (value: unknown) => void = () => undefined;
    installHost((cmd) => (cmd === "ai_chat" ? new Promise((resolve) => (answer = resolve)) : undefined));
    const controller = new AbortController();
    const pending = localAiChat([history[0]], [], controller.signal);
    await Promise.resolve();
    controller.abort();
    controller.abort();
    answer({ content: "", finishReason: "stop", toolCalls: [] });
    await pending;
    expect(calls.filter(([cmd]) => cmd === "ai_cancel_generation")).toHaveLength(1);

    const later = new AbortController();
    const done = localAiChat([history[0]], [], later.signal);
    await Promise.resolve();
    answer({ content: "", finishReason: "stop", toolCalls: [] });
    await done;
    later.abort();
    expect(calls.filter(([cmd]) => cmd === "ai_cancel_generation")).toHaveLength(1);
  });

  it("counts prompt tokens with the cleaned request", async () => {
    installHost(() => 321);
    expect(await countLocalAiPromptTokens(history, [tool], { toolChoice: "auto", maxTokens: 5, enableReasoning: false })).toBe(321);
    expect(Object.keys(calls[0][1])).toEqual(["messages", "tools", "toolChoice", "enableReasoning"]);
  });
});
