import { describe, expect, it } from "vitest";
import type { AiChatMessage } from "../local-ai/chatTypes";
import { agentPrinciples, fitPlanningHistory, hasEmptyCurrentRead, pendingReadStatus, replayFreshEvidence } from "./generationBlocks";
import { envelopeOf, testContext, testContract, today } from "./testContract";

const contract = testContract();
const record = (tool: string, result: unknown, extra: object = {}) => JSON.stringify({ currentPortfolioEvidence: true, sourceTool: tool, result, ...extra });

function conversation(entries: [string, string, string?][]): AiChatMessage[] {
  const messages: AiChatMessage[] = [{ role: "user", content: "How many owners?" }];
  entries.forEach(([tool, content, callId], index) => {
    messages.push({ role: "assistant", content: "", reasoningContent: `r${index}`, toolCalls: [{ id: `c${index}`, name: tool, arguments: "{}" }] });
    messages.push({ role: "tool", toolCallId: callId ?? `c${index}`, content });
  });
  return messages;
}

describe("fixed blocks", () => {
  it("joins eight principles with blank lines", () => {
    expect(agentPrinciples.split("\n\n")).toHaveLength(8);
  });
  it("states pending reads, or nothing", () => {
    expect(pendingReadStatus([])).toBe("");
    expect(pendingReadStatus(["list_assets"]).startsWith('\n\nSelected read plan execution status: {"pendingToolNames":["list_assets"]}\nThese selected reads')).toBe(true);
  });
});

describe("replayFreshEvidence", () => {
  it("replays only current, successful evidence of known read calls", () => {
    const messages = conversation([
      ["list_owners", record("list_owners", envelopeOf({ items: [] }))],
      ["list_owners", record("list_owners", envelopeOf({ items: [] }, 3))],
      ["get_reference_data", record("get_reference_data", envelopeOf({}))],
      ["list_owners", JSON.stringify({ error: { code: "NOT_FOUND" } })],
      ["list_owners", record("list_owners", envelopeOf({ items: [] })), "unknown-call"],
      ["list_assets", record("list_assets", { ...envelopeOf({}), error: { code: "X" } })],
    ]);
    const replayed = replayFreshEvidence(messages, testContext(), contract, today);
    expect(replayed).toEqual([
      { role: "assistant", content: "", reasoningContent: "r0", toolCalls: [{ id: "c0", name: "list_owners", arguments: "{}" }] },
      messages[2],
    ]);
  });
});

describe("fitPlanningHistory", () => {
  const evidence: AiChatMessage[] = [{ role: "tool", toolCallId: "c", content: "x".repeat(300) }];
  it("keeps every evidence message and trims the history", () => {
    const history: AiChatMessage[] = [{ role: "user", content: "old ".repeat(100) }, { role: "assistant", content: "a" }, { role: "user", content: "now" }];
    expect(fitPlanningHistory(history, evidence, 150)).toEqual([{ role: "user", content: "now" }, ...evidence]);
  });
  it("fails rather than dropping evidence", () => {
    expect(() => fitPlanningHistory([], evidence, 50)).toThrow("AI_CONTEXT_LIMIT");
    expect(() => fitPlanningHistory([], [], Number.NaN)).toThrow("AI_CONTEXT_LIMIT");
  });
});

describe("hasEmptyCurrentRead", () => {
  const empty = { items: [], total: 0, hasMore: false, nextCursor: null };
  it.each([
    ["a complete empty page", [{ tool: "list_owners", result: envelopeOf(empty) }], true],
    ["a page with more to come", [{ tool: "list_owners", result: envelopeOf({ ...empty, hasMore: true }) }], false],
    ["an older revision", [{ tool: "list_owners", result: envelopeOf(empty, 3) }], false],
    ["a status tool", [{ tool: "get_mcp_status", result: envelopeOf(empty) }], false],
  ])("%s", (_name, results, expected) => {
    expect(hasEmptyCurrentRead(results, testContext(), contract, today)).toBe(expected);
  });
});
