import { afterEach, describe, expect, it } from "vitest";
import { budgetBenchmarkDocument } from "../../bench/domain/budget";
import { generateHouseholdDocument } from "../../bench/domain/generator";
import { currentMonthKey } from "../document";
import { createDepositary, createOwner, createSavingsAccountAsset, createSupport } from "../document";
import { eurDocument, investmentGoal, ratesFrom } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import { handleMcpBridgeRequest } from "./bridge";
import { mcpToolCatalog } from "./catalogue";
import type { McpApplicationContext } from "./context";
import {
  checkConfirmationToken,
  confirmationTokenStore,
  executeMcpTool,
  issueConfirmationToken,
  readToolHandlers,
  sanitizeMcpResult,
  tokenClock,
} from "./executor";
import { McpToolError } from "./toolError";

const open = { allowRead: true, allowWrite: true };
const closed = { allowRead: false, allowWrite: false };

function context(document: VoreviDocument | null, overrides: Partial<McpApplicationContext> = {}): McpApplicationContext {
  return { globalEnabled: true, serverAvailable: true, document, documentSessionId: document ? "s-1" : null, documentRevision: 3, ...overrides };
}

async function failure(promise: Promise<unknown>): Promise<McpToolError> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof McpToolError) return error;
    throw error;
  }
  throw new Error("the call succeeded");
}

const readable = (document: VoreviDocument) => ({ ...document, mcpPermissions: open, localAiPermissions: open });

describe("get_mcp_status", () => {
  it("without a document: null session and currency, no rights, no capabilities", async () => {
    const envelope = await executeMcpTool("get_mcp_status", {}, context(null));
    expect(envelope.documentSessionId).toBeNull();
    expect(envelope.primaryCurrency).toBeNull();
    expect(envelope.data).toMatchObject({ contractVersion: "7.2.3", documentOpen: false, effectivePermissions: { read: false, write: false }, capabilities: {} });
  });

  it.each([
    ["read-only", { allowRead: true, allowWrite: false }, false],
    ["read-write", open, true],
  ])("capabilities for a %s document", async (_name, permissions, write) => {
    const document = { ...eurDocument(), mcpPermissions: permissions };
    const envelope = await executeMcpTool("get_mcp_status", {}, context(document));
    const data = envelope.data as { capabilities: Record<string, boolean>; effectivePermissions: unknown; accessMode: string };
    expect(data.effectivePermissions).toEqual({ read: true, write });
    expect(data.accessMode).toBe("external");
    expect(data.capabilities).toEqual({
      discovery: true,
      portfolio: true,
      history: true,
      voreviJournal: true,
      analyses: true,
      budget: true,
      investmentGoals: true,
      investmentGoalPortfolioProjection: true,
      mutations: write,
      destructiveActions: write,
    });
    expect(envelope).toMatchObject({ documentSessionId: "s-1", documentRevision: 3, primaryCurrency: "EUR" });
  });
});

describe("dispatch order", () => {
  it("an unknown name fails before its arguments are looked at; null arguments name the root", async () => {
    expect(await failure(executeMcpTool("nope", 42, context(null)))).toMatchObject({ code: "NOT_FOUND", message: "Unknown MCP tool: nope" });
    const error = await failure(executeMcpTool("list_owners", null, context(null)));
    expect(error.code).toBe("INVALID_ARGUMENT");
    expect(error.details).toMatchObject({ field: "$" });
  });

  it.each([
    ["setting off, no document", context(null, { globalEnabled: false }), "MCP_SERVER_DISABLED"],
    ["no document", context(null), "NO_DOCUMENT"],
    ["read off, write on", context({ ...eurDocument(), mcpPermissions: { allowRead: false, allowWrite: true } }), "READ_NOT_ALLOWED"],
    ["local agent ignores the setting", context(null, { globalEnabled: false, accessMode: "local-agent" }), "NO_DOCUMENT"],
    ["local agent read off", context({ ...eurDocument(), localAiPermissions: closed, mcpPermissions: open }, { accessMode: "local-agent" }), "READ_NOT_ALLOWED"],
  ])("refuses reads: %s", async (_name, ctx, code) => {
    expect((await failure(executeMcpTool("list_owners", {}, ctx))).code).toBe(code);
  });

  it("every read tool refuses a document that does not allow reading", async () => {
    const document = { ...eurDocument(), mcpPermissions: closed };
    const documentReads = mcpToolCatalog.filter((entry) => entry.permission === "read" && entry._meta["software.corvane.nestkeep/dataScope"] === "document");
    for (const tool of documentReads) {
      const args = (tool.examples[0].input ?? {}) as object;
      const error = await failure(executeMcpTool(tool.name, args, context(document)));
      expect(error.code, tool.name).toBe("READ_NOT_ALLOWED");
      expect(error.message).toBe("Consultation via MCP is disabled for this document.");
    }
  });
});

describe("read tools", () => {
  const month = currentMonthKey();
  // Arguments for each read tool on a given document (identifiers taken from it).
  function argumentsFor(name: string, document: VoreviDocument): Record<string, unknown> {
    if (name === "get_depositary") return { id: document.depositaries[0].id, collection: "supports" };
    if (name === "get_support") return { id: document.supports[0].id, collection: "assets", limit: 100 };
    if (name === "get_tool_contract") return { toolName: "list_supports" };
    if (name === "get_liability") return { family: "real_estate_loans", id: document.realEstateLoanLiabilities[0].id };
    if (name === "get_investment_goal") return { id: document.investmentGoals[0].id, collection: "scope", limit: 100 };
    if (name === "get_investment_goal_projection") return { id: document.investmentGoals[0].id };
    if (name === "get_investment_goal_portfolio_projection") return { collection: "assets", limit: 100 };
    if (name === "get_portfolio_allocation") return { groupBy: "owner", limit: 100 };
    if (name === "get_asset") return { family: "securities", id: document.securitiesAssets[0].id };
    if (name === "get_passive_income_analysis") return { groupBy: "asset", limit: 100 };
    if (name === "get_vorevi_history") return { series: ["global", "assets", "liabilities", "owners"], limit: 100 };
    if (name === "get_vorevi_journal") return { view: "changes", collection: "assets", from: "2020-01-01", to: "2029-01-01", limit: 100 };
    if (name === "get_portfolio_analyses") return { analyses: ["availability", "concentration", "debt", "statistics", "rankings"] };
    if (name === "get_budget_account") return { id: document.budgets[0].id, collection: "entries", limit: 100 };
    if (["get_budget_projection", "get_budget_summary", "get_budget_flow"].includes(name)) return { month };
    return { limit: 100, detail: "full" };
  }

  it("answers every read tool on the large generated document within its output schema", async () => {
    // The large household with budgets, goal-linked entries and transfers.
    const generated = budgetBenchmarkDocument(1);
    const goal = investmentGoal("goal-s", { scopeType: "supports", supportIds: generated.supports.slice(0, 3).map((support) => support.id) });
    const document = readable({ ...generated, investmentGoals: [...generated.investmentGoals, goal] });
    for (const name of Object.keys(readToolHandlers)) {
      const args = argumentsFor(name, document);
      const tool = mcpToolCatalog.find((entry) => entry.name === name)!;
      const filtered = Object.fromEntries(Object.entries(args).filter(([key]) => key in ((tool.inputSchema.properties ?? {}) as object)));
      const envelope = await executeMcpTool(name, filtered, context(document)).catch((error) => {
        throw new Error(`${name}: ${JSON.stringify(error)} ${error.message}`);
      });
      expect(envelope.documentSessionId, name).toBe("s-1");
    }
    // The budget account's transfers and the other journal views answer too.
    await executeMcpTool("get_budget_account", { id: document.budgets[0].id, collection: "transfers" }, context(document));
    await executeMcpTool("get_budget_flow", { month, view: "summary" }, context(document));
  }, 60_000);

  it("answers on an empty document, and lookups by identifier miss with NOT_FOUND", async () => {
    const document = readable(eurDocument());
    const lookups: Record<string, Record<string, unknown>> = {
      get_depositary: { id: "gone" },
      get_support: { id: "gone" },
      get_liability: { family: "personal_loans", id: "gone" },
      get_investment_goal: { id: "gone" },
      get_investment_goal_projection: { id: "gone" },
      get_asset: { family: "savings", id: "gone" },
      get_budget_account: { id: "gone" },
    };
    for (const name of Object.keys(readToolHandlers)) {
      if (name in lookups) {
        const error = await failure(executeMcpTool(name, lookups[name], context(document)));
        expect(error.code, name).toBe("NOT_FOUND");
        continue;
      }
      const args = argumentsFor(name, document);
      const tool = mcpToolCatalog.find((entry) => entry.name === name)!;
      const filtered = Object.fromEntries(Object.entries(args).filter(([key]) => key in ((tool.inputSchema.properties ?? {}) as object)));
      await expect(executeMcpTool(name, filtered, context(document)), name).resolves.toBeTruthy();
    }
  });

  it("pages owners by identifier: 12 owners give 10, then the last 2", async () => {
    const owners = Array.from({ length: 12 }, (_, i) => ({ ...createOwner(`O${i}`), id: `owner-${String(i).padStart(2, "0")}` }));
    const document = readable(eurDocument({ owners: [...owners].reverse() }));
    const first = (await executeMcpTool("list_owners", {}, context(document))).data as { items: { id: string }[]; hasMore: boolean; nextCursor: string | null; limit: number };
    expect(first.items.map((o) => o.id)).toEqual(owners.slice(0, 10).map((o) => o.id));
    expect(first).toMatchObject({ hasMore: true, nextCursor: "10", limit: 10 });
    const second = (await executeMcpTool("list_owners", { cursor: "10" }, context(document))).data as { items: unknown[]; nextCursor: string | null };
    expect(second.items).toHaveLength(2);
    expect(second.nextCursor).toBeNull();
    const beyond = (await executeMcpTool("list_owners", { cursor: "999" }, context(document))).data as { items: unknown[]; hasMore: boolean };
    expect(beyond).toMatchObject({ items: [], hasMore: false });
    for (const cursor of ["abc", "-1"]) {
      expect((await failure(executeMcpTool("list_owners", { cursor }, context(document)))).code).toBe("INVALID_ARGUMENT");
    }
  });

  it("an owner's picture is published as presence and type only", async () => {
    const owner = { ...createOwner("P"), imageDataUrl: "data:image/png;base64,iVBORw0KGgo=" };
    const document = readable(eurDocument({ owners: [owner] }));
    const page = (await executeMcpTool("list_owners", { detail: "full" }, context(document))).data as { items: unknown[] };
    expect(page.items[0]).toMatchObject({ image: { present: true, mimeType: "image/png" } });
    expect(JSON.stringify(page)).not.toContain("iVBOR");
  });

  it("a depositary holding an asset without a rate reports the total unavailable with its pair", async () => {
    const depositary = createDepositary();
    const support = { ...createSupport("USD"), depositaryId: depositary.id };
    const asset = { ...createSavingsAccountAsset(), supportId: support.id, currency: "USD", balance: 100 };
    const document = readable(eurDocument({ depositaries: [depositary], supports: [support], savingsAccountAssets: [asset] }));
    const data = (await executeMcpTool("get_depositary", { id: depositary.id }, context(document))).data as { derived: unknown };
    expect(data.derived).toEqual({
      supportCount: 1,
      assetCount: 1,
      grossValue: null,
      grossValueCurrency: "EUR",
      currencyConversionState: "unavailable",
      unavailableCurrencyPairs: [{ from: "USD", to: "EUR" }],
    });
    const withRate = readable(eurDocument({ depositaries: [depositary], supports: [support], savingsAccountAssets: [asset], exchangeRates: ratesFrom({ EUR_USD: 2 }) }));
    const converted = (await executeMcpTool("get_depositary", { id: depositary.id }, context(withRate))).data as { derived: { grossValue: number } };
    expect(converted.derived.grossValue).toBeCloseTo(50);
    const summary = (await executeMcpTool("get_portfolio_summary", {}, context(document))).data as { derived: Record<string, unknown> };
    expect(summary.derived).toMatchObject({ grossVorevi: null, netVorevi: null, currencyConversionState: "unavailable" });
  });

  it("reference data returns the requested kinds only, in the order asked", async () => {
    const data = (await executeMcpTool("get_reference_data", { kinds: ["currencies", "assetFamilies", "currencies"] }, context(readable(eurDocument())))).data as Record<string, string[]>;
    expect(Object.keys(data)).toEqual(["currencies", "assetFamilies"]);
    expect(data.assetFamilies).toEqual(["cash_investments", "crypto", "other_assets", "precious_metals", "real_estate", "scpi", "securities", "savings"]);
  });
});

describe("results", () => {
  it.each([
    ["NaN", { a: Number.NaN }, "The MCP result must contain finite, acyclic JSON values."],
    ["a date object", { a: new Date(0) }, "The MCP result must contain plain JSON objects."],
    ["a function", { a: () => 1 }, "The MCP result must contain finite, acyclic JSON values."],
  ])("refuses %s", (_name, value, message) => {
    expect(() => sanitizeMcpResult(value)).toThrow(message);
  });

  it("drops missing members, copies a shared object twice, refuses a cycle", () => {
    const shared = { x: 1 };
    expect(sanitizeMcpResult({ a: shared, b: shared, c: undefined })).toEqual({ a: { x: 1 }, b: { x: 1 } });
    const cycle: Record<string, unknown> = {};
    cycle.self = cycle;
    expect(() => sanitizeMcpResult(cycle)).toThrow("acyclic");
  });
});

describe("confirmation tokens", () => {
  afterEach(() => {
    confirmationTokenStore.clear();
    tokenClock.now = () => Date.now();
  });

  const writeContext = () => context({ ...eurDocument(), mcpPermissions: open });
  const prepare = (ctx: McpApplicationContext, id = "a-1") =>
    issueConfirmationToken(ctx, { documentSessionId: "s-1", expectedRevision: 3, action: "delete_asset", id, family: "savings" }) as { confirmationToken: string; expiresAt: string };

  it("is used once, expires after 120 s and is bound to the exact target", () => {
    let now = 1_000_000;
    tokenClock.now = () => now;
    const ctx = writeContext();
    const first = prepare(ctx);
    expect(first.expiresAt).toBe(new Date(now + 120_000).toISOString());
    const check = (token: string, id = "a-1", c = ctx) =>
      () => checkConfirmationToken(c, { confirmationToken: token }, "delete_asset", id, "savings");
    expect(check(first.confirmationToken)).not.toThrow();
    expect(check(first.confirmationToken)).toThrow("A matching prepared confirmation is required.");
    const other = prepare(ctx);
    expect(check(other.confirmationToken, "a-2")).toThrow("The confirmation is not bound");
    const session = prepare(ctx);
    expect(check(session.confirmationToken, "a-1", { ...ctx, documentSessionId: "s-2" })).toThrow("not bound");
    const late = prepare(ctx);
    now += 121_000;
    expect(check(late.confirmationToken)).toThrow("The destructive confirmation has expired.");
  });

  it("a stale revision is refused before the token is looked at", () => {
    const error = (() => {
      try {
        prepare({ ...writeContext(), documentRevision: 5 });
      } catch (e) {
        return e as McpToolError;
      }
    })();
    expect(error).toMatchObject({ code: "REVISION_CONFLICT", details: { currentRevision: 5 } });
  });

  it("the local agent needs the user's confirmation after the permission checks and before the session check", () => {
    const ctx = context({ ...eurDocument(), localAiPermissions: open }, { accessMode: "local-agent" });
    expect(() => prepare({ ...ctx, documentSessionId: "other" })).toThrow("The local action requires explicit user confirmation.");
  });
});

describe("bridge", () => {
  const ctx = context(readable(eurDocument()));
  const total = mcpToolCatalog.length;

  it("pages the tool list by 25 and refuses bad cursors", async () => {
    const first = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/list" }, ctx)) as { result: { tools: { name: string }[]; nextCursor?: string; ttlMs: number; cacheScope: string } };
    expect(first.result.tools[0].name).toBe("get_mcp_status");
    expect(first.result.tools).toHaveLength(Math.min(25, total));
    expect(first.result).toMatchObject({ ttlMs: 60000, cacheScope: "private" });
    const last = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/list", params: { cursor: String(total - 2) } }, ctx)) as { result: { tools: unknown[]; nextCursor?: string } };
    expect(last.result.tools).toHaveLength(2);
    expect(last.result.nextCursor).toBeUndefined();
    const end = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/list", params: { cursor: String(total) } }, ctx)) as { result: { tools: unknown[] } };
    expect(end.result.tools).toEqual([]);
    for (const cursor of [String(total + 1), "-1", 5]) {
      expect(await handleMcpBridgeRequest({ requestKey: "r", method: "tools/list", params: { cursor } }, ctx)).toEqual({
        error: { code: -32602, message: "Invalid tools/list cursor" },
      });
    }
  });

  it("tool failures are results flagged isError; unknown methods are JSON-RPC errors", async () => {
    const answer = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/call", params: null }, ctx)) as { result: { isError: boolean; structuredContent?: unknown; content: { text: string }[] } };
    expect(answer.result.isError).toBe(true);
    expect(JSON.parse(answer.result.content[0].text)).toEqual({
      error: { code: "NOT_FOUND", message: "Unknown MCP tool: ", details: null },
      documentSessionId: "s-1",
      documentRevision: 3,
    });
    expect(answer.result.structuredContent).toBeUndefined();
    const ok = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/call", params: { name: "get_mcp_status", arguments: {} } }, ctx)) as { result: { isError: boolean; structuredContent: { data: unknown } } };
    expect(ok.result.isError).toBe(false);
    expect(await handleMcpBridgeRequest({ requestKey: "r", method: "resources/list" }, ctx)).toEqual({ error: { code: -32601, message: "Method not found" } });
  });

  it("a fault inside a tool is reported without its own text", async () => {
    const broken = context({ ...readable(eurDocument()), owners: [null] as never });
    const answer = (await handleMcpBridgeRequest({ requestKey: "r", method: "tools/call", params: { name: "get_portfolio_summary", arguments: {} } }, broken)) as { result: { content: { text: string }[] } };
    expect(JSON.parse(answer.result.content[0].text).error).toEqual({ code: "INTERNAL_ERROR", message: "The Nestkeep operation failed.", details: null });
  });
});
