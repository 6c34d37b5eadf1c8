import { describe, expect, it, vi } from "vitest";
import type { VoreviDocument } from "../document/types";
import type { AiChatMessage, AiChatOptions, AiChatResult, AiToolDefinition } from "../local-ai/chatTypes";
import { localAiMessage } from "../local-ai/messages";
import { createAssistantToolContract } from "../mcp/toolContract";
import { type AgentOrchestratorOptions, type ChatFunction, type WriteConfirmationRequest } from "./agentOrchestrator";
import { assistantErrorText } from "./assistantErrors";
import { fixturePortfolio, fixtureSessionId } from "./fixtures/portfolio";
import { LocalAiAgent } from "./localAiAgent";
import { qualifiedModelPairs } from "./modelRegistry";
import { McpToolError } from "../mcp/toolError";
import { toolProgressLabel } from "./agentStrategies";
import { corrections, FailureAfterWriteError } from "./requestRun";

const diagnostics = vi.hoisted(() => ({ events: [] as Record<string, unknown>[], cancels: 0 }));
vi.mock("../local-ai/client", async (importOriginal) => {
  const original = await importOriginal<typeof import("../local-ai/client")>();
  return {
    ...original,
    logLocalAiDiagnostic: async (event: Record<string, unknown>) => void diagnostics.events.push(event),
    cancelLocalAiGeneration: async () => void (diagnostics.cancels += 1),
  };
});

const qwen = { ...qualifiedModelPairs[0].capabilities.compatibleIdentities[0] };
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
const native = (name: string, args: object, id = "c1") => result({ finishReason: "tool_calls", toolCalls: [{ id, name, arguments: JSON.stringify(args) }] });
const selection = (tools: string[], intent = "read") => native("submit_tool_selection", { intent, missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] });
const approve = () => native("submit_write_audit", { decision: "approve", requiredInputPresence: { name: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "" });
const text = (content: string) => result({ content });
const createOwner = (name: string, id = "w1") => native("create_owner", { documentSessionId: fixtureSessionId, expectedRevision: 4, values: { name } }, id);

interface Call {
  messages: AiChatMessage[];
  tools: AiToolDefinition[];
  options: AiChatOptions;
}

/** A document holder the executor writes into, counting revisions. */
function holder(document: VoreviDocument = fixturePortfolio()) {
  const state = { document, revision: 4 };
  const context = () => ({
    globalEnabled: true,
    serverAvailable: true,
    document: state.document,
    documentSessionId: fixtureSessionId,
    documentRevision: state.revision,
    updateDocument: (next: VoreviDocument) => {
      state.document = next;
      state.revision += 1;
    },
  });
  return { state, contract: createAssistantToolContract(context) };
}

function agentWith(replies: (AiChatResult | ((call: Call) => AiChatResult))[], patch: Partial<AgentOrchestratorOptions> = {}, document?: VoreviDocument) {
  const calls: Call[] = [];
  const infer: ChatFunction = async (messages, tools, _signal, options = {}) => {
    const call = { messages: messages.map((message) => ({ ...message })), tools, options };
    calls.push(call);
    const next = replies.shift();
    if (next === undefined) throw new Error("no scripted reply left");
    return typeof next === "function" ? next(call) : next;
  };
  const { state, contract } = holder(document);
  const confirmations: WriteConfirmationRequest[] = [];
  const agent = new LocalAiAgent({
    locale: "en",
    contract,
    modelIdentity: qwen,
    infer,
    callbacks: {
      onState: () => undefined,
      confirmWrite: async (request) => {
        confirmations.push(request);
        return true;
      },
    },
    ...patch,
  });
  return { agent, calls, state, confirmations };
}

const user = (content: string): AiChatMessage => ({ role: "user", content });
const english = (key: string) => localAiMessage("en", key) ?? key;

async function failure(promise: Promise<unknown>): Promise<Error> {
  try {
    await promise;
  } catch (error) {
    return error as Error;
  }
  throw new Error("the request succeeded");
}

describe("request run", () => {
  it("answers the net wealth from the preloaded summary in two chat calls", async () => {
    const { agent, calls } = agentWith([selection(["get_portfolio_summary"]), text("Your net wealth is 3700 EUR.")]);
    const answer = await agent.send([user("What is my net wealth?")]);
    expect(calls).toHaveLength(2);
    expect(answer).toMatchObject({ role: "assistant", content: "Your net wealth is 3700 EUR.", toolSummaries: ["Reading the wealth summary"] });
    expect(calls[1].messages[0].content).toContain('The exact current user request is "What is my net wealth?". Answer only this request.');
  });

  it("runs a confirmed create_owner once and suppresses its repetition in the same reply", async () => {
    const args = (revision: number) => ({ documentSessionId: fixtureSessionId, expectedRevision: revision, values: { name: "Alex" } });
    const twice = result({
      finishReason: "tool_calls",
      toolCalls: [
        { id: "w1", name: "create_owner", arguments: JSON.stringify(args(4)) },
        { id: "w2", name: "create_owner", arguments: JSON.stringify(args(4)) },
      ],
    });
    let toolMessages: AiChatMessage[] = [];
    const { agent, state, confirmations } = agentWith([
      selection(["get_mcp_status", "create_owner"], "write"),
      approve(),
      twice,
      (call) => {
        toolMessages = call.messages.filter((message) => message.role === "tool");
        return text("Alex was added as an owner.");
      },
    ]);
    const answer = await agent.send([user("Add an owner named Alex")]);
    expect(confirmations).toHaveLength(1);
    // The card names the change in the interface language, never the tool's description for the model.
    expect(confirmations[0]).toMatchObject({ toolName: "create_owner", summary: "Create owner: Alex", target: "Portfolio", destructive: false });
    expect(state.document.owners.map((owner) => owner.name)).toContain("Alex");
    expect(state.revision).toBe(5);
    expect(toolMessages.at(-1)?.content).toContain("DUPLICATE_CALL_SUPPRESSED");
    expect(answer.content).toBe("Alex was added as an owner.");
  });

  it("answers Generation cancelled. when a write is declined, and runs nothing after it", async () => {
    const args = { documentSessionId: fixtureSessionId, expectedRevision: 4, values: { name: "Alex" } };
    const reply = result({
      finishReason: "tool_calls",
      toolCalls: [
        { id: "w1", name: "create_owner", arguments: JSON.stringify(args) },
        { id: "w2", name: "create_owner", arguments: JSON.stringify({ ...args, values: { name: "Bea" } }) },
      ],
    });
    const { agent, state, confirmations } = agentWith([selection(["get_mcp_status", "create_owner"], "write"), approve(), reply], {
      callbacks: {
        onState: () => undefined,
        confirmWrite: async (request) => {
          confirmations.push(request);
          return false;
        },
      },
    });
    const answer = await agent.send([user("Add owners Alex and Bea")]);
    expect(answer.content).toBe("Generation cancelled.");
    expect(confirmations).toHaveLength(1);
    expect(state.revision).toBe(4);
    expect(state.document.owners.map((owner) => owner.name)).not.toContain("Alex");
  });

  it("corrects an ungrounded 999 EUR once, then fails with AI_RESPONSE_INVALID and logs the failure", async () => {
    diagnostics.events.length = 0;
    const { agent, calls } = agentWith([selection(["get_portfolio_summary"]), text("Your net wealth is 999 EUR."), text("Your net wealth is 999 EUR.")]);
    const error = await failure(agent.send([user("What is my net wealth?")]));
    expect(error.message).toBe("AI_RESPONSE_INVALID");
    expect(calls[2].messages[0].content).toContain(`\n\n${corrections.readNumbers}`);
    expect(diagnostics.events.at(-1)).toMatchObject({ event: "request-finished", outcome: "failed", errorCode: "AI_RESPONSE_INVALID" });
  });

  it.each([
    ["an answer", () => text("x".repeat(100_001))],
    ["reasoning beside a short answer", () => result({ content: "Done.", reasoningContent: "y".repeat(100_000) })],
    ["a tool call's arguments", () => native("get_portfolio_summary", { note: "z".repeat(100_000) })],
  ])("ends the request with AI_RESPONSE_TOO_LARGE for %s past 100,000 characters, and says so", async (_name, reply) => {
    const { agent, calls } = agentWith([selection(["get_portfolio_summary"]), reply(), text("never asked")]);
    const error = await failure(agent.send([user("What is my net wealth?")]));
    expect(error.message).toBe("AI_RESPONSE_TOO_LARGE");
    expect(calls).toHaveLength(2);
    expect(assistantErrorText(error, english as never)).toBe(english("responseTooLarge"));
  });

  it("accepts an answer of exactly 100,000 characters", async () => {
    const long = "Your portfolio holds no asset yet. ".repeat(2_858).slice(0, 100_000);
    const { agent } = agentWith([selection(["get_portfolio_summary"]), text(long)]);
    expect((await agent.send([user("What is my net wealth?")])).content).toBe(long.trim());
  });

  it("fails with AI_ITERATION_LIMIT after eight replies of tool calls without text", async () => {
    const reads = Array.from({ length: 8 }, (_, index) => native("get_portfolio_summary", {}, `r${index}`));
    const { agent } = agentWith([selection(["get_portfolio_summary", "list_owners"]), result({ content: JSON.stringify({ calls: { list_owners: {} } }) }), ...reads]);
    const error = await failure(agent.send([user("Who owns what, and what is my net wealth?")]));
    expect(["AI_ITERATION_LIMIT"]).toContain(error.message);
  });

  it("ends an aborted request as cancelled", async () => {
    diagnostics.events.length = 0;
    const controller = new AbortController();
    const { agent } = agentWith([
      () => {
        controller.abort();
        return selection(["get_portfolio_summary"]);
      },
    ]);
    await failure(agent.send([user("What is my net wealth?")], controller.signal));
    expect(diagnostics.events.at(-1)).toMatchObject({ event: "request-finished", outcome: "cancelled", errorCode: "AI_GENERATION_CANCELLED" });
  });

  it("says that a confirmed change was applied when the request fails after it", async () => {
    const args = { documentSessionId: fixtureSessionId, expectedRevision: 4, values: { name: "Alex" } };
    const { agent, state } = agentWith([
      selection(["get_mcp_status", "create_owner"], "write"),
      approve(),
      native("create_owner", args, "w1"),
      text("Alex was added with 12345 owners."),
      text("Alex was added with 12345 owners."),
    ]);
    const error = await failure(agent.send([user("Add an owner named Alex")]));
    expect(state.revision).toBe(5);
    expect(error).toBeInstanceOf(FailureAfterWriteError);
    expect(error.message).toBe("AI_RESPONSE_INVALID");
    expect(assistantErrorText(error, english)).toBe(
      "The confirmed change was applied to the portfolio (create_owner). The local AI engine returned an invalid response.",
    );
  });

  it.each([
    [false, false],
    [true, false],
  ])("offers the selector only the tools the permissions allow (read %s, write %s)", async (allowRead, allowWrite) => {
    const document = { ...fixturePortfolio(), localAiPermissions: { allowRead, allowWrite } };
    const { agent, calls } = agentWith([selection([], "general"), text("Hello.")], {}, document);
    await agent.send([user("Hello")]);
    const offered = ((calls[0].tools[0].function.parameters as any).properties.tools.items.enum as string[]).map((name) => agent.orchestrator.contract.getTool(name)!);
    if (!allowRead) {
      expect(offered.filter((tool) => tool.permission === "status").map((tool) => tool.name)).toEqual(["get_mcp_status"]);
      expect(offered.filter((tool) => tool.permission !== "status").every((tool) => tool._meta?.["software.corvane.nestkeep/dataScope"] === "ostrel")).toBe(true);
      expect(offered).toHaveLength(11);
    } else {
      expect(offered.some((tool) => tool.permission === "write" || tool.permission === "destructive")).toBe(false);
      expect(offered.map((tool) => tool.name)).toContain("list_assets");
    }
  });

  it("composes a write refused for a wrong JSON type afresh, with only that tool offered, and fails on a text reply", async () => {
    const wrong = native("create_owner", { documentSessionId: fixtureSessionId, expectedRevision: 4, values: { name: 5 } }, "w1");
    const { agent, calls, confirmations } = agentWith([selection(["get_mcp_status", "create_owner"], "write"), approve(), wrong, text("Done.")]);
    const error = await failure(agent.send([user("Add an owner named Alex")]));
    expect(error.message).toBe("AI_TOOL_ARGUMENTS_INVALID");
    const retry = calls[3];
    expect(retry.tools.map((tool) => tool.function.name)).toEqual(["create_owner"]);
    expect(retry.options).toMatchObject({ toolChoice: "required", temperature: 0 });
    expect(retry.messages.some((message) => message.role === "assistant" && message.toolCalls?.some((call) => call.id === "w1"))).toBe(false);
    expect(retry.messages[0].content).toContain("The preceding create_owner call was rejected before execution at values.name: type.");
    expect(confirmations).toHaveLength(0);
  });

  it("logs each call refused for its arguments, the first one that the request survives and the second that ends it", async () => {
    const wrong = (id: string) => native("create_owner", { documentSessionId: fixtureSessionId, expectedRevision: 4, values: { name: 5 } }, id);
    diagnostics.events.length = 0;
    const { agent } = agentWith([selection(["get_mcp_status", "create_owner"], "write"), approve(), wrong("w1"), wrong("w2")]);
    expect((await failure(agent.send([user("Add an owner named Alex")]))).message).toBe("AI_TOOL_ARGUMENTS_INVALID");
    const refused = diagnostics.events.filter((event) => event.event === "mcp-finished" && event.phase === "generation");
    const logged = { event: "mcp-finished", phase: "generation", outcome: "failed", errorCode: "AI_TOOL_ARGUMENTS_INVALID", toolName: "create_owner", argumentField: "$.values.name", argumentReason: "type" };
    expect(refused).toEqual([
      { ...logged, attempt: 1 },
      { ...logged, attempt: 2 },
    ]);
  });

  it("refuses tool arguments nested 8,000 deep as invalid arguments and lets the model answer", async () => {
    // Deep enough that any walk of the parsed value would exhaust the call stack.
    const deep = `{"values":${"[".repeat(8_000)}${"]".repeat(8_000)}}`;
    const hostile = result({ finishReason: "tool_calls", toolCalls: [{ id: "d1", name: "create_owner", arguments: deep }] });
    let toolMessages: AiChatMessage[] = [];
    const { agent, confirmations } = agentWith([
      selection(["get_mcp_status", "create_owner"], "write"),
      approve(),
      hostile,
      (call) => {
        toolMessages = call.messages.filter((message) => message.role === "tool");
        return text("No owner was added.");
      },
    ]);
    const answer = await agent.send([user("Add an owner named Alex")]);
    expect(answer.content).toBe("No owner was added.");
    const refused = JSON.parse(toolMessages.at(-1)!.content) as { error: { code: string; details: unknown } };
    expect(refused.error).toMatchObject({ code: "INVALID_ARGUMENT", details: { field: "$", reason: "invalid" } });
    expect(confirmations).toHaveLength(0);
  });

  it("marks a confirmed write the executor refused as not made, whatever the answer claims", async () => {
    const refusing = (base: ReturnType<typeof holder>["contract"]) => ({
      ...base,
      executeTool: async (name: string, args: unknown, context: Parameters<typeof base.executeTool>[2]) => {
        if (name === "create_owner") throw new McpToolError("WRITE_NOT_ALLOWED", "Writes are not allowed.");
        return base.executeTool(name, args, context);
      },
    });
    const { contract } = holder();
    const { agent, state, confirmations } = agentWith(
      [selection(["get_mcp_status", "create_owner"], "write"), approve(), createOwner("Mallory"), text("Mallory was added.")],
      { contract: refusing(contract) },
    );
    const answer = await agent.send([user("Add an owner named Mallory")]);
    expect(confirmations).toHaveLength(1);
    expect(answer.content).toBe("Mallory was added.");
    expect(answer.refusedWrites).toEqual([toolProgressLabel("en", "create_owner")]);
    expect(state.document.owners.map((owner) => owner.name)).not.toContain("Mallory");
  });

  it("leaves no mark once a later call of the same write succeeds", async () => {
    let refusals = 1;
    const { contract, state } = holder();
    const flaky = {
      ...contract,
      executeTool: async (name: string, args: unknown, context: Parameters<typeof contract.executeTool>[2]) => {
        if (name === "create_owner" && refusals-- > 0) throw new McpToolError("REVISION_CONFLICT", "The document changed.");
        return contract.executeTool(name, args, context);
      },
    };
    const { agent } = agentWith(
      [selection(["get_mcp_status", "create_owner"], "write"), approve(), createOwner("Mallory"), createOwner("Mallory", "w2"), text("Mallory was added.")],
      { contract: flaky },
    );
    const answer = await agent.send([user("Add an owner named Mallory")]);
    expect(answer.refusedWrites).toBeUndefined();
    expect(state.document.owners.map((owner) => owner.name)).toContain("Mallory");
  });

  describe("schema-constrained first write", () => {
    const pinned = qualifiedModelPairs.find((pair) => pair.policy.execution.useSchemaConstrainedFirstWriteGeneration === true)!;
    const identity = { ...pinned.capabilities.compatibleIdentities[0] };
    const args = (revision: number) => JSON.stringify({ documentSessionId: fixtureSessionId, expectedRevision: revision, values: { name: "Alex" } });

    it("generates the arguments under the exact schema, audits the optional fields and writes after confirmation", async () => {
      const { agent, calls, state, confirmations } = agentWith(
        [selection(["get_mcp_status", "create_owner"], "write"), approve(), text(args(4)), text(JSON.stringify({ explicitOptionalInputs: [] })), text(args(4)), text("Alex was added.")],
        { modelIdentity: identity },
      );
      const answer = await agent.send([user("Add an owner named Alex")]);
      expect(answer.content).toBe("Alex was added.");
      const [first, audit, again] = calls.slice(2, 5);
      expect(first.tools).toEqual([]);
      expect(first.options.toolChoice).toBe("none");
      const exact = first.options.responseJsonSchema as { properties: Record<string, { const?: unknown }> };
      expect(exact.properties.expectedRevision.const).toBe(4);
      expect(exact.properties.documentSessionId.const).toBe(fixtureSessionId);
      expect(first.messages[0].content).toContain("Return only the complete argument object for the already selected and independently audited tool create_owner.");
      expect(audit.messages[0].content).toContain("Independently audit all schema-applicable optional business paths:");
      expect(again.messages[0].content).toContain("An independent structured audit admitted exactly these optional business paths from the preceding candidate: [].");
      expect(confirmations).toHaveLength(1);
      expect(state.document.owners.map((owner) => owner.name)).toContain("Alex");
    });

    it("refuses a candidate with another revision", async () => {
      const { agent } = agentWith([selection(["get_mcp_status", "create_owner"], "write"), approve(), text(args(3))], { modelIdentity: identity });
      expect((await failure(agent.send([user("Add an owner named Alex")]))).message).toBe("AI_TOOL_ARGUMENTS_INVALID");
    });
  });

  describe("a write about an entity that a read of the document did not find", () => {
    const allowing = qualifiedModelPairs.find((pair) => pair.policy.execution.allowWriteClarificationAfterEmptyRead === true)!;
    const forcing = qualifiedModelPairs.find((pair) => pair.policy.execution.forceFirstWriteToolCall === true && pair.policy.execution.allowWriteClarificationAfterEmptyRead !== true)!;
    const rename = () => [
      native("submit_tool_selection", { intent: "write", missingRequiredInputs: [], entityMentions: [{ kind: "owner", name: "Mallory" }], tools: ["get_mcp_status", "list_owners", "update_owner"], fallbackTools: [] }),
      native("submit_write_audit", { decision: "approve", requiredInputPresence: { values: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "" }),
      native("list_owners", {}, "r1"),
    ];
    const question = "I found no owner named Mallory. Which owner should be renamed to Eve?";

    const generation = (calls: Call[]) => calls.find((call) => call.options.diagnosticPhase === "generation")!;
    const send = (pair: typeof allowing, owners: VoreviDocument["owners"]) => {
      const run = agentWith([...rename(), text(question)], { modelIdentity: { ...pair.capabilities.compatibleIdentities[0] } }, fixturePortfolio({ owners }));
      return { ...run, outcome: run.agent.send([user("Rename the owner Mallory to Eve")]) };
    };

    it("lets the model ask when its policy allows it and the owners' list came back empty", async () => {
      const { outcome, calls, confirmations } = send(allowing, []);
      expect((await outcome).content).toBe(question);
      expect(generation(calls).options).toMatchObject({ toolChoice: "auto", temperature: 0.2 });
      expect(generation(calls).tools.map((tool) => tool.function.name)).toEqual(["update_owner"]);
      expect(confirmations).toHaveLength(0);
    });

    it("still forces the write when the read found owners, or when the policy does not allow asking", async () => {
      const found = send(allowing, fixturePortfolio().owners);
      expect((await failure(found.outcome)).message).toBe("AI_TOOL_ARGUMENTS_INVALID");
      expect(generation(found.calls).options.toolChoice).toBe("none");
      expect(generation(found.calls).options.responseJsonSchema).toBeDefined();

      const strict = send(forcing, []);
      await strict.outcome;
      expect(generation(strict.calls).options).toMatchObject({ toolChoice: "required", temperature: 0 });
    });
  });
});
