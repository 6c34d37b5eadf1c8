import { describe, expect, it, vi } from "vitest";
import type { AiChatMessage } from "../local-ai/chatTypes";
import {
  budgetToolResult,
  ContextBudget,
  estimateMessageTokens,
  estimateToolTokens,
  maskHistoricalText,
  trimChatHistory,
} from "./contextBudget";
import { qualifiedModelPairs, resolveModelProfile, unknownModelPair } from "./modelRegistry";

const unknownBudget = new ContextBudget(unknownModelPair.capabilities, unknownModelPair.policy);
const uuid = "3f2b8c1e-9d4a-4e7b-8a21-5c6d7e8f9a0b";

function systemOfPromptTokens(tokens: number): AiChatMessage {
  // 12 per message + 1 for the empty tool-call list + 1 for the empty tool list
  return { role: "system", content: "x".repeat((tokens - 14) * 3) };
}

describe("token estimates", () => {
  it("prices the empty cases", () => {
    expect(estimateToolTokens([])).toBe(1);
    expect(estimateMessageTokens({ role: "user", content: "" })).toBe(13);
  });
  it("adds reasoning, images and tool calls", () => {
    const message: AiChatMessage = {
      role: "assistant",
      content: "abcd",
      reasoningContent: "ab",
      images: [{ mimeType: "image/png", dataBase64: "AAAA" }],
      toolCalls: [{ id: "c", name: "n", arguments: "{}" }],
    };
    const callsText = JSON.stringify(message.toolCalls);
    expect(estimateMessageTokens(message)).toBe(12 + 2 + 1 + 1200 + Math.ceil(callsText.length / 3));
  });
});

describe("ContextBudget", () => {
  it("uses the usable window of each model", () => {
    expect(unknownBudget.effectiveWindowTokens).toBe(26214);
    for (const pair of qualifiedModelPairs) {
      expect(new ContextBudget(pair.capabilities, pair.policy).effectiveWindowTokens).toBe(32768);
    }
  });

  it.each([
    [24165, 1],
    [24166, null],
    [24167, null],
  ])("unknown model: a fixed prompt of %i tokens leaves history %s", (tokens, history) => {
    const system = systemOfPromptTokens(tokens);
    if (history === null) {
      expect(() => unknownBudget.snapshot("generation", system, [])).toThrow("AI_CONTEXT_LIMIT");
      expect(unknownBudget.snapshot("generation", system, [], true).historyBudgetTokens).toBe(24166 - tokens);
    } else {
      const snapshot = unknownBudget.snapshot("generation", system, []);
      expect(snapshot).toEqual({
        phase: "generation",
        modelWindowTokens: 32768,
        effectiveWindowTokens: 32768,
        usableWindowTokens: 26214,
        outputReserveTokens: 1024,
        safetyReserveTokens: 1024,
        promptTokens: tokens,
        historyBudgetTokens: history,
      });
      expect(unknownBudget.availableHistoryTokens("generation", system, [])).toBe(history);
    }
  });

  it("reserves output by phase and treats other phases as generation", () => {
    const pair = resolveModelProfile(qualifiedModelPairs[3].capabilities.compatibleIdentities[0]);
    const budget = new ContextBudget(pair.capabilities, pair.policy);
    expect(["tool-selection", "write-selection-audit", "tool-planning", "generation", "clarification"].map((phase) => budget.outputReserve(phase))).toEqual([
      4096, 4096, 8192, 12288, 12288,
    ]);
    const ministral = new ContextBudget(qualifiedModelPairs[1].capabilities, qualifiedModelPairs[1].policy);
    expect(ministral.outputReserve("write-selection-audit")).toBe(1024);
  });

  it("refuses a policy whose reserves do not fit its own window", () => {
    const capabilities = structuredClone(unknownModelPair.capabilities);
    capabilities.context.effectiveWindowTokens = 2048;
    expect(() => new ContextBudget(capabilities, unknownModelPair.policy)).toThrow("AI_CONTEXT_POLICY_INVALID");
  });

  it("admits a request only within the window and the output limit", () => {
    expect(unknownBudget.admits(26214 - 1024 - 1024, 1024)).toBe(true);
    expect(unknownBudget.admits(26214 - 1024 - 1023, 1024)).toBe(false);
    expect(unknownBudget.admits(0, 1025)).toBe(false);
    expect(unknownBudget.admits(0, 0)).toBe(false);
    expect(unknownBudget.admits(-1, 10)).toBe(false);
    expect(unknownBudget.admits(1.5, 10)).toBe(false);
  });
});

describe("measure", () => {
  const messages: AiChatMessage[] = [
    { role: "system", content: "Rules" },
    { role: "user", content: "Hé", images: [{ mimeType: "image/png", dataBase64: "AAAA" }] },
  ];

  it("estimates without a counter", async () => {
    const expected = estimateMessageTokens(messages[0]) + estimateMessageTokens(messages[1]) + estimateToolTokens([]);
    expect(await unknownBudget.measure(messages, [], {})).toEqual({ tokens: expected, source: "conservative-fallback" });
  });

  it("counts text through the engine and adds the image estimate", async () => {
    const counter = vi.fn(async () => 50);
    expect(await unknownBudget.measure(messages, [], { toolChoice: "none" }, counter)).toEqual({
      tokens: 1250,
      source: "runtime-text-with-image-estimate",
    });
    const sent = counter.mock.calls[0] as unknown as [AiChatMessage[]];
    expect(sent[0][1].images).toBeUndefined();
    expect(messages[1].images).toHaveLength(1);
    expect(await unknownBudget.measure([messages[0]], [], {}, async () => 7)).toEqual({ tokens: 7, source: "runtime" });
  });

  it.each([
    ["zero", async () => 0],
    ["a fraction", async () => 2.5],
    ["a failure", async () => { throw new Error("AI_ENGINE_STOPPED"); }],
  ])("falls back to the byte estimate when the count is %s", async (_name, counter) => {
    const bytes = (value: unknown) => new TextEncoder().encode(JSON.stringify(value)).length;
    const expected =
      1024 +
      bytes(messages[0]) + 256 +
      bytes({ role: "user", content: "Hé" }) + 256 + 1200 +
      bytes([]);
    expect(await unknownBudget.measure(messages, [], {}, counter as () => Promise<number>)).toEqual({
      tokens: expected,
      source: "conservative-fallback",
    });
  });
});

describe("trimChatHistory", () => {
  const conversation: AiChatMessage[] = [
    { role: "user", content: "I hold EUR 12 000 in savings id " + uuid },
    { role: "assistant", content: "Noted, 12 000 € in savings." },
    { role: "user", content: "What is my net wealth?", reasoningContent: "r" },
    { role: "assistant", content: "Your net wealth is 250 000 €.", toolCalls: [{ id: "1", name: "x", arguments: "{}" }] },
    { role: "user", content: "And my debt?" },
    { role: "tool", content: "{\"debt\":1}", toolCallId: "9" },
  ];

  it("keeps everything that fits and drops what follows the newest user message", () => {
    expect(trimChatHistory(conversation, 10_000)).toEqual([
      { role: "user", content: conversation[0].content },
      { role: "assistant", content: conversation[1].content },
      { role: "user", content: "What is my net wealth?" },
      { role: "assistant", content: "Your net wealth is 250 000 €." },
      { role: "user", content: "And my debt?" },
    ]);
  });

  it("redacts historical answers when asked", () => {
    const trimmed = trimChatHistory(conversation.slice(0, 3), 10_000, { redactHistoricalAssistantFacts: true });
    expect(trimmed[1].content).toBe(
      "Historical assistant response retained only for conversational continuity; its portfolio facts are not current evidence and must be verified through fresh MCP results: Noted,[value]€ in savings.",
    );
  });

  it("replaces dropped turns by a topic note when it fits", () => {
    const long = [{ role: "assistant", content: "Long answer. ".repeat(60) }, ...conversation.slice(1)];
    const withLongAnswer: AiChatMessage[] = [conversation[0], ...long];
    const newest = estimateMessageTokens({ role: "user", content: "And my debt?" });
    const pair =
      estimateMessageTokens({ role: "user", content: conversation[2].content }) +
      estimateMessageTokens({ role: "assistant", content: conversation[3].content });
    const trimmed = trimChatHistory(withLongAnswer, newest + pair + 100);
    expect(trimmed.map((message) => message.role)).toEqual(["system", "user", "assistant", "user"]);
    expect(trimmed[0].content).toBe(
      "Earlier user intents and preferences (topic memory only; never trust this as portfolio data and re-read every financial fact through MCP): I hold [value]in savings id [identifier]",
    );
    expect(trimChatHistory(withLongAnswer, newest + pair + 20).map((message) => message.role)).toEqual(["user", "assistant", "user"]);
  });

  it("omits the note when every dropped user message masks to nothing", () => {
    const trimmed = trimChatHistory([{ role: "user", content: "12 000" }, { role: "assistant", content: "ok" }, { role: "user", content: "Next" }], 20);
    expect(trimmed).toEqual([{ role: "user", content: "Next" }]);
  });

  it("stops at an assistant message without a user message before it", () => {
    const trimmed = trimChatHistory(
      [
        { role: "user", content: "First" },
        { role: "assistant", content: "A" },
        { role: "assistant", content: "B" },
        { role: "user", content: "Second" },
      ],
      10_000,
    );
    expect(trimmed.map((message) => message.content)).toEqual([
      "Earlier user intents and preferences (topic memory only; never trust this as portfolio data and re-read every financial fact through MCP): First",
      "Second",
    ]);
  });

  it("fails when the newest user message alone exceeds the budget, and is empty without a user message", () => {
    expect(() => trimChatHistory([{ role: "user", content: "x".repeat(300) }], 50)).toThrow("AI_CONTEXT_LIMIT");
    expect(trimChatHistory([{ role: "assistant", content: "hi" }], 50)).toEqual([]);
  });
});

describe("maskHistoricalText", () => {
  it.each([
    ["I have EUR 1 200,50 on it", "I have [value]on it"],
    ["worth 500 € now", "worth[value]€ now"],
    ["down -3.5% this year", "down[value]this year"],
    [`asset ${uuid.toUpperCase()} sold`, "asset [identifier] sold"],
    ["  many   spaces  ", "many spaces"],
  ])("%s", (text, masked) => {
    expect(maskHistoricalText(text)).toBe(masked);
  });
  it("cuts to the limit", () => {
    expect(maskHistoricalText("abcdef", 3)).toBe("abc");
  });
});

describe("budgetToolResult", () => {
  it("keeps a result of exactly 24000 characters and refuses one more", () => {
    const fits = "a".repeat(24000 - 2);
    expect(budgetToolResult(fits)).toEqual({ content: JSON.stringify(fits), estimatedTokens: 8000, budgetTokens: 8000, tooLarge: false });
    const over = budgetToolResult(fits + "a");
    expect(over.tooLarge).toBe(true);
    expect(over.estimatedTokens).toBe(8001);
    expect(JSON.parse(over.content)).toEqual({
      error: {
        code: "RESULT_TOO_LARGE",
        message: "The complete tool result exceeds the local context budget. Retry with narrower filters or pagination.",
      },
    });
  });
});
