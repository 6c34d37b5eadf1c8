import { describe, expect, it, vi } from "vitest";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolDefinition } from "../local-ai/chatTypes";
import { createAssistantToolContract } from "../mcp/toolContract";
import { AgentOrchestrator, type AgentOrchestratorOptions, authorizedAgentTools, type ChatFunction, EvidenceBlocks } from "./agentOrchestrator";
import { fixtureContext, fixturePortfolio } from "./fixtures/portfolio";
import { qualifiedModelPairs } from "./modelRegistry";
import { reselectRedundantCorrection } from "./orchestratorPrompts";
import type { McpToolDescriptor } from "./toolContract";

const countCalls = vi.hoisted(() => ({ count: 0 }));
vi.mock("../local-ai/client", async (importOriginal) => {
  const original = await importOriginal<typeof import("../local-ai/client")>();
  return {
    ...original,
    countLocalAiPromptTokens: async () => {
      countCalls.count += 1;
      return 1;
    },
  };
});

const qwen = { ...qualifiedModelPairs[0].capabilities.compatibleIdentities[0] };

interface Call {
  messages: AiChatMessage[];
  tools: AiToolDefinition[];
  options: AiChatOptions;
}

const result = (patch: Partial<AiChatResult>): AiChatResult => ({
  content: "",
  finishReason: "stop",
  toolCalls: [],
  promptTokens: null,
  cachedPromptTokens: null,
  completionTokens: null,
  totalTokens: null,
  ...patch,
});
const native = (name: string, args: object) => result({ finishReason: "tool_calls", toolCalls: [{ id: "c1", name, arguments: JSON.stringify(args) }] });
const selectionReply = (tools: string[], intent = "read") => native("submit_tool_selection", { intent, missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] });
const auditReply = (decision: string, patch: object = {}) =>
  native("submit_write_audit", { decision, requiredInputPresence: { values: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "", ...patch });

/** A scripted model: each call takes the next reply and is recorded. */
function scripted(replies: AiChatResult[]): { infer: ChatFunction; calls: Call[] } {
  const calls: Call[] = [];
  const infer: ChatFunction = async (messages, tools, _signal, options = {}) => {
    calls.push({ messages: messages.map((message) => ({ ...message })), tools, options });
    const reply = replies.shift();
    if (reply === undefined) throw new Error("no scripted reply left");
    return reply;
  };
  return { infer, calls };
}

const contract = createAssistantToolContract(() => fixtureContext(fixturePortfolio()));
const authorized = contract.catalog.filter((tool) => tool.permission !== "destructive") as McpToolDescriptor[];
const user = (content: string): AiChatMessage => ({ role: "user", content });

function orchestrator(patch: Partial<AgentOrchestratorOptions> = {}) {
  return new AgentOrchestrator({
    locale: "en",
    contract,
    modelIdentity: qwen,
    callbacks: { onState: () => undefined, confirmWrite: async () => false },
    ...patch,
  });
}

describe("construction", () => {
  it("resolves a registered identity to its policy and anything else to the conservative one", () => {
    const { infer } = scripted([]);
    const known = orchestrator({ infer });
    expect(known.llm.mode).toBe("qualified");
    expect(known.llm.policy.id).toBe("qwen3.5-9b-q4-k-m");
    const unknown = orchestrator({ infer, modelIdentity: { ...qwen, llamaCppVersion: "" } });
    expect(unknown.llm.mode).toBe("conservative");
    expect(unknown.llm.policy.id).toBe("unknown-model");
    expect(known.maxIterations).toBe(8);
  });

  it("has no counter when a chat function is injected without one, and never asks the engine to count", async () => {
    const { infer, calls } = scripted([result({ content: "ok" })]);
    const agent = orchestrator({ infer });
    expect(agent.countPromptTokens).toBeUndefined();
    countCalls.count = 0;
    agent.currentRequestContent = "u1";
    await agent.infer([{ role: "system", content: "s" }, user("u1")], [], undefined, { maxTokens: 100 });
    expect(calls).toHaveLength(1);
    expect(countCalls.count).toBe(0);
  });
});

describe("chat calls", () => {
  const history = [user("u1"), { role: "assistant", content: "a1" }, user("u2"), { role: "assistant", content: "a2" }, user("u3")];

  it("drops the oldest whole turn until the prompt fits and keeps the system message and the request", async () => {
    const { infer, calls } = scripted([result({ content: "ok" })]);
    const counter = async (messages: AiChatMessage[]) => (messages.some((message) => message.content === "u1") ? 10_000_000 : 100);
    const agent = orchestrator({ infer, countPromptTokens: counter });
    agent.currentRequestContent = "u3";
    await agent.infer([{ role: "system", content: "s" }, ...history], [], undefined, { maxTokens: 100 });
    expect(calls[0].messages.map((message) => message.content)).toEqual(["s", "u2", "a2", "u3"]);
  });

  it("fails with AI_CONTEXT_LIMIT without a model call when the request alone does not fit", async () => {
    const { infer, calls } = scripted([result({ content: "ok" })]);
    const agent = orchestrator({ infer, countPromptTokens: async () => 10_000_000 });
    agent.currentRequestContent = "u1";
    await expect(agent.infer([{ role: "system", content: "s" }, user("u1")], [], undefined, { maxTokens: 100 })).rejects.toThrow("AI_CONTEXT_LIMIT");
    expect(calls).toHaveLength(0);
  });

  it("replaces an evidence block in place of its previous text", () => {
    const system: AiChatMessage = { role: "system", content: "base" };
    const blocks = new EvidenceBlocks(system);
    blocks.replace("pending", " P1");
    blocks.replace("ledger", " L1");
    blocks.replace("pending", " P2");
    expect(system.content).toBe("base L1 P2");
  });
});

describe("tool selection", () => {
  it("decides a plain read in one call with the request pinned", async () => {
    const { infer, calls } = scripted([selectionReply(["get_portfolio_summary"])]);
    const selection = await orchestrator({ infer }).selectTools([user("What is my net wealth?")], authorized);
    expect(calls).toHaveLength(1);
    const [call] = calls;
    expect(call.options).toMatchObject({ diagnosticPhase: "tool-selection", temperature: 0, maxTokens: 1024, toolChoice: "required", enableReasoning: false });
    expect(call.tools.map((tool) => tool.function.name)).toEqual(["submit_tool_selection"]);
    expect(call.messages[0].content).toContain(
      'The exact current user request to classify is "What is my net wealth?". Earlier turns are context only.',
    );
    expect(selection.primary.map((tool) => tool.name)).toEqual(["get_portfolio_summary"]);
  });

  it("audits a write candidate and puts the status read first on approval", async () => {
    const { infer, calls } = scripted([selectionReply(["list_owners", "update_owner"], "write"), auditReply("approve")]);
    const selection = await orchestrator({ infer }).selectTools([user("Rename owner Ann to Anna")], authorized);
    expect(calls.map((call) => call.options.diagnosticPhase)).toEqual(["tool-selection", "write-selection-audit"]);
    expect(calls[1].tools.map((tool) => tool.function.name)).toEqual(["submit_write_audit"]);
    expect(selection.primary.map((tool) => tool.name)).toEqual(["get_mcp_status", "list_owners", "update_owner"]);
  });

  it("sends the selector back once with the correction of a redundant read", async () => {
    const { infer, calls } = scripted([
      selectionReply(["list_owners", "list_assets", "update_owner"], "write"),
      auditReply("reselect_redundant"),
      selectionReply(["list_owners", "update_owner"], "write"),
      auditReply("approve"),
    ]);
    const selection = await orchestrator({ infer }).selectTools([user("Rename owner Ann to Anna")], authorized);
    expect(calls).toHaveLength(4);
    expect(calls[2].messages[0].content).toContain(`\n\n${reselectRedundantCorrection}`);
    expect(selection.primary.map((tool) => tool.name)).toEqual(["get_mcp_status", "list_owners", "update_owner"]);
  });

  it("turns an unsupported verdict into a general answer with its explanation", async () => {
    const { infer } = scripted([
      selectionReply(["list_owners", "update_owner"], "write"),
      auditReply("unsupported", { unsupportedInputPaths: ["values.address"], unsupportedExplanation: "An owner address cannot hold a map pin." }),
    ]);
    const selection = await orchestrator({ infer }).selectTools([user("Set Ann's birthday")], authorized);
    expect(selection).toMatchObject({ intent: "general", primary: [], unsupportedMutation: { inputPaths: ["values.address"], explanation: "An owner address cannot hold a map pin." } });
  });

  it("fails before any call when the model cannot select tools", async () => {
    const { infer, calls } = scripted([]);
    const agent = orchestrator({ infer });
    Object.defineProperty(agent, "strategies", { value: { ...agent.strategies, maximumSelectionAttempts: 0 } });
    await expect(agent.selectTools([user("Hi")], authorized)).rejects.toThrow("AI_CAPABILITY_UNAVAILABLE");
    expect(calls).toHaveLength(0);
  });
});

describe("read planning and preloaded reads", () => {
  const tool = (name: string) => contract.getTool(name) as McpToolDescriptor;
  const selection = (primary: McpToolDescriptor[]) => ({
    primary,
    fallback: [],
    intent: "read" as const,
    explicitMutationRequested: false,
    needsClarification: false,
    missingRequiredInputs: [],
    entityMentions: [],
    semanticIntent: { version: 2 as const, ambiguity: "none" as const },
  });

  it("calls a read without inputs with {} and makes no planning call", async () => {
    const { infer, calls } = scripted([]);
    const agent = orchestrator({ infer, modelIdentity: null });
    const planned = await agent.prepareInitialReadCalls([user("What is my net wealth?")], [tool("get_portfolio_summary")]);
    expect(calls).toHaveLength(0);
    expect(planned).toEqual([{ id: expect.stringMatching(/^read-/), name: "get_portfolio_summary", arguments: "{}" }]);
  });

  it("replans a too-large list once with RESULT_TOO_LARGE, then fails with AI_TOOL_RESULT_TOO_LARGE", async () => {
    const base = fixturePortfolio();
    const many = Array.from({ length: 200 }, (_, index) => ({ ...base.savingsAccountAssets[0], id: `sav-${index}`, name: `Account ${index} ${"x".repeat(40)}` }));
    const big = createAssistantToolContract(() => fixtureContext(fixturePortfolio({ savingsAccountAssets: many })));
    const plan = (limit: number) => result({ content: JSON.stringify({ calls: { list_assets: { limit } } }) });
    const { infer, calls } = scripted([plan(100), plan(100)]);
    const agent = orchestrator({ infer, modelIdentity: null, contract: big });
    const system: AiChatMessage = { role: "system", content: "" };
    const listAssets = big.getTool("list_assets") as McpToolDescriptor;
    await expect(
      agent.preloadReads({
        conversation: [user("List my assets")],
        preload: [listAssets],
        primary: [listAssets],
        selection: selection([listAssets]),
        runMessages: [system],
        summaries: [],
        results: [],
        blocks: new EvidenceBlocks(system),
        toolCallCount: 0,
      }),
    ).rejects.toThrow("AI_TOOL_RESULT_TOO_LARGE");
    expect(calls).toHaveLength(2);
    expect(calls[1].messages[0].content).toContain("RESULT_TOO_LARGE");
  });
});

describe("authorized tools", () => {
  const names = (allowRead: boolean, allowWrite: boolean) =>
    authorizedAgentTools(contract.catalog, fixtureContext(fixturePortfolio({ localAiPermissions: { allowRead, allowWrite } }))).map((tool) => tool.name);
  const market = contract.catalog.filter((tool) => tool._meta?.["software.corvane.nestkeep/dataScope"] === "ostrel").map((tool) => tool.name);

  it("offers only the status and the ten market-data tools without reading", () => {
    expect(market).toHaveLength(10);
    expect(names(false, false).sort()).toEqual(["get_mcp_status", ...market].sort());
  });

  it("offers no write or destructive tool without writing, and all of them with it", () => {
    const readOnly = names(true, false);
    expect(readOnly.some((name) => ["write", "destructive"].includes(contract.getTool(name)!.permission))).toBe(false);
    expect(readOnly).toContain("list_assets");
    expect(names(true, true)).toEqual(contract.catalog.map((tool) => tool.name));
  });
});
