import { describe, expect, it, vi } from "vitest";
import type { AiChatMessage, AiToolCallInput } from "../local-ai/chatTypes";
import {
  argumentDiagnosticLocation,
  isBoundedAllocationRequest,
  MutationExecutionLedger,
  mutationCallKey,
  observeToolExecution,
  type ReadRunInput,
  runReadCalls,
  type ToolExecutionObservation,
  updatePendingPagination,
} from "./readRunner";
import { envelopeOf, testContext, testContract } from "./testContract";
import type { ToolContract } from "./toolContract";

class ToolError extends Error {
  constructor(readonly code: string, message: string, readonly details?: object) {
    super(message);
  }
}

const call = (id: string, name: string, args: unknown = {}): AiToolCallInput => ({ id, name, arguments: typeof args === "string" ? args : JSON.stringify(args) });

function runInput(calls: AiToolCallInput[], execute: ToolContract["executeTool"], observations: ToolExecutionObservation[] = []): ReadRunInput {
  return {
    calls,
    messages: [{ role: "user", content: "Show my assets" }],
    summaries: [],
    attempt: 1,
    entityMentions: [],
    locale: "en",
    context: () => testContext(),
    callbacks: { onToolExecution: (observation) => void observations.push(observation) },
    maximumToolResultTokens: 8000,
    contract: testContract({ executeTool: execute }),
  };
}

describe("runReadCalls", () => {
  it("adds nothing without calls", async () => {
    const input = runInput([], vi.fn());
    expect(await runReadCalls(input)).toEqual({ oversized: [], incomplete: [], incompleteCallIds: [], invalidArguments: [], recoverableCalls: [], results: [] });
    expect(input.messages).toHaveLength(1);
  });

  it("records each read as a call and a tool message, and lists incomplete pages", async () => {
    const page = envelopeOf({ items: [{ id: "a1", name: "ETF", supportId: "s1" }], total: 3, hasMore: true, nextCursor: "c2", limit: 1 });
    const execute = vi.fn(async () => ({ result: page, media: [{ mimeType: "image/png", data: "AAAA" }] }));
    const observations: ToolExecutionObservation[] = [];
    const input = runInput([call("c1", "list_assets", { limit: 1 })], execute, observations);
    const outcome = await runReadCalls(input);
    expect(execute).toHaveBeenCalledWith("list_assets", { limit: 1 }, expect.objectContaining({ accessMode: "local-agent", localWriteConfirmed: false }));
    expect(outcome).toMatchObject({ incomplete: ["list_assets"], incompleteCallIds: ["c1"], results: [{ tool: "list_assets", result: page }] });
    expect(input.messages[1]).toEqual({ role: "assistant", content: "", toolCalls: [call("c1", "list_assets", { limit: 1 })] });
    expect(input.messages[2]).toMatchObject({ role: "tool", toolCallId: "c1", images: [{ mimeType: "image/png", dataBase64: "AAAA" }] });
    expect(JSON.parse(input.messages[2].content)).toMatchObject({ currentPortfolioEvidence: true, sourceTool: "list_assets" });
    expect(input.summaries).toEqual(["Reading assets"]);
    expect(observations.map((observation) => observation.stage)).toEqual(["started", "facade-invoked", "finished"]);
  });

  it("refuses a reference no fresh result supplied, without calling the tool", async () => {
    const execute = vi.fn();
    const observations: ToolExecutionObservation[] = [];
    const input = runInput([call("c1", "list_assets", { ownerId: "owner-9" })], execute, observations);
    const outcome = await runReadCalls(input);
    expect(execute).not.toHaveBeenCalled();
    const error = {
      code: "INVALID_ARGUMENT",
      message: "Copy existing references from current MCP evidence before calling this tool; the host never supplies an identifier.",
      details: { field: "$.ownerId", reason: "fresh-reference-required" },
    };
    expect(outcome.invalidArguments).toEqual([{ name: "list_assets", error }]);
    expect(outcome.recoverableCalls).toEqual([{ id: "c1", error }]);
    expect(JSON.parse(input.messages[2].content)).toEqual({ error });
    expect(observations.map((observation) => observation.stage)).toEqual(["started", "finished"]);
    const ledger = new MutationExecutionLedger();
    for (const observation of observations) ledger.observe(observation);
    expect(ledger.snapshot()).toMatchObject([{ callId: "c1", tool: "list_assets", status: "rejected", facadeInvoked: false }]);
  });

  it("returns NOT_FOUND for re-planning and goes on", async () => {
    const execute = vi
      .fn()
      .mockRejectedValueOnce(new ToolError("NOT_FOUND", "No such owner", { field: "query" }))
      .mockResolvedValueOnce({ result: envelopeOf({ items: [] }), media: [] });
    const outcome = await runReadCalls(runInput([call("c1", "list_owners", { query: "Zed" }), call("c2", "list_owners")], execute));
    expect(outcome.invalidArguments).toEqual([{ name: "list_owners", error: { code: "NOT_FOUND", message: "No such owner", details: { field: "query" } } }]);
    expect(outcome.results).toHaveLength(1);
  });

  it("lists an oversized result as recoverable and still records it", async () => {
    const big = envelopeOf({ items: [], text: "x".repeat(30000) });
    const input = runInput([call("c1", "list_owners")], async () => ({ result: big, media: [] }));
    const outcome = await runReadCalls(input);
    expect(outcome.oversized).toEqual(["list_owners"]);
    expect(outcome.recoverableCalls[0]).toEqual({
      id: "c1",
      error: { code: "RESULT_TOO_LARGE", message: "Read result exceeded the bounded evidence budget.", details: { resultBudgetTokens: 8000 } },
    });
    expect(JSON.parse(input.messages[2].content).error.code).toBe("RESULT_TOO_LARGE");
  });

  it.each([
    ["a repeated member in the arguments", call("c1", "list_owners", '{"query":"a","query":"b"}'), async () => ({ result: envelopeOf({}), media: [] }), "AI_MCP_EXECUTION_FAILED"],
    ["another tool error", call("c1", "list_owners"), async () => { throw new ToolError("PERMISSION_DENIED", "no"); }, "AI_MCP_EXECUTION_FAILED"],
    ["a write among the reads", call("c1", "update_asset"), async () => ({ result: envelopeOf({}), media: [] }), "AI_RESPONSE_INVALID"],
    ["an unknown tool", call("c1", "drop_everything"), async () => ({ result: envelopeOf({}), media: [] }), "AI_RESPONSE_INVALID"],
  ])("fails on %s", async (_name, planned, execute, code) => {
    await expect(runReadCalls(runInput([planned], execute as ToolContract["executeTool"]))).rejects.toThrow(code);
  });

  it("stops between calls when aborted", async () => {
    const controller = new AbortController();
    const input = runInput([call("c1", "list_owners"), call("c2", "list_owners")], async () => {
      controller.abort();
      return { result: envelopeOf({ items: [] }), media: [] };
    });
    input.signal = controller.signal;
    await expect(runReadCalls(input)).rejects.toMatchObject({ name: "AbortError" });
    expect(input.messages.filter((message: AiChatMessage) => message.role === "tool")).toHaveLength(1);
  });
});

describe("observations and the ledger", () => {
  it("swallows observer failures and reports nothing without a callback", () => {
    const handle = observeToolExecution(() => Promise.reject(new Error("x")), call("c", "t"));
    expect(() => handle.invoked()).not.toThrow();
    const thrower = observeToolExecution(() => {
      throw new Error("x");
    }, call("c", "t"));
    expect(() => thrower.finished("{}")).not.toThrow();
    expect(() => observeToolExecution(undefined, call("c", "t")).finished("{}")).not.toThrow();
  });

  it.each([
    ['{"documentRevision":5,"data":{}}', true, "committed"],
    ['{"error":{"code":"REVISION_CONFLICT"}}', true, "failed"],
    ["not json", true, "failed"],
    ['{"data":{}}', false, "rejected"],
  ])("a finished write with %s is %s", (result, invoked, status) => {
    const seen: ToolExecutionObservation[] = [];
    const handle = observeToolExecution((observation) => void seen.push(observation), call("w1", "update_asset"));
    const ledger = new MutationExecutionLedger();
    ledger.observe(seen[0]);
    expect(ledger.snapshot()[0].status).toBe("proposed");
    if (invoked) {
      handle.invoked();
      ledger.observe(seen[1]);
      expect(ledger.snapshot()[0].status).toBe("executing");
    }
    handle.finished(result);
    ledger.observe(seen[seen.length - 1]);
    const [entry] = ledger.snapshot();
    expect(entry.status).toBe(status);
    if (result === "not json") expect(entry.result).toEqual({ error: { code: "INVALID_RESULT" } });
  });
});

describe("keys, pagination and diagnostic locations", () => {
  it("gives two calls of one write at one revision the same key whatever the order, and calls at two revisions two keys", () => {
    expect(mutationCallKey("update_asset", { id: "a", values: { name: "X", note: undefined }, expectedRevision: 4 })).toBe(
      mutationCallKey("update_asset", { values: { name: "X" }, id: "a", expectedRevision: 4 }),
    );
    // Two identical deposits, the second made after the first was saved, are two writes.
    const deposit = (expectedRevision: number) => ({ id: "acc", values: { amount: 100 }, expectedRevision });
    expect(mutationCallKey("record_deposit", deposit(4))).not.toBe(mutationCallKey("record_deposit", deposit(5)));
    expect(mutationCallKey("update_asset", { id: "a", values: { name: "X" } })).not.toBe(mutationCallKey("update_asset", { id: "a", values: { name: "Y" } }));
    expect(mutationCallKey("update_asset", { ids: [2, 1] })).not.toBe(mutationCallKey("update_asset", { ids: [1, 2] }));
  });

  it("treats a bounded allocation as complete", () => {
    expect(isBoundedAllocationRequest("get_portfolio_allocation", { limit: 5 })).toBe(true);
    expect(isBoundedAllocationRequest("get_portfolio_allocation", { limit: 0 })).toBe(false);
    expect(isBoundedAllocationRequest("list_assets", { limit: 5 })).toBe(false);
    const pending = new Set(["get_portfolio_allocation"]);
    const calls = [call("a", "get_portfolio_allocation", { limit: 5 }), call("b", "list_assets", {})];
    updatePendingPagination(pending, ["get_portfolio_allocation", "list_assets"], calls);
    expect([...pending]).toEqual(["list_assets"]);
    updatePendingPagination(pending, ["get_portfolio_allocation"], calls, ["zzz"]);
    expect(pending.has("get_portfolio_allocation")).toBe(true);
  });

  it("locates a reported field in the schema without its value", () => {
    const schema = {
      type: "object",
      properties: { values: { $ref: "#/$defs/values" } },
      $defs: { values: { type: "object", properties: { items: { type: "array", items: { type: "object", properties: { amount: { type: "number" } } } } } } },
    };
    expect(argumentDiagnosticLocation(schema, "values.items[3].amount", "minimum")).toEqual({ argumentField: "$.values.items[].amount", argumentReason: "minimum" });
    expect(argumentDiagnosticLocation(schema, "values.secret", "weird")).toEqual({ argumentField: "$", argumentReason: "invalid" });
    expect(argumentDiagnosticLocation(schema, 42, "fresh-reference-required")).toEqual({ argumentField: "$", argumentReason: "fresh-reference-required" });
  });
});
