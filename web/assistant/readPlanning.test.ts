import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { AiChatResult } from "../local-ai/chatTypes";
import { DecisionCorrection } from "./jsonSchema";
import {
  arrayReadPlanSchema,
  arrayReadPlanShape,
  decodeArrayReadPlan,
  decodeReadPlan,
  dependsOnMentionedDiscovery,
  mentionedLookupCount,
  plannedArgumentList,
  readPlanningPrompt,
  readPlanSchema,
  readPlanTransport,
  readRecoveryRecord,
  relativeCalendarReference,
  repairReadPlanText,
} from "./readPlanning";
import { testDescriptors } from "./testContract";
import type { McpToolDescriptor } from "./toolContract";

const byName = (name: string) => {
  const found = [...testDescriptors, goals, budgetAccounts, budgetAccount].find((tool) => tool.name === name);
  if (!found) throw new Error(name);
  return found;
};
const goals: McpToolDescriptor = {
  name: "list_investment_goals",
  description: "Lists investment goals.",
  permission: "read",
  orchestration: "preload",
  inputSchema: { type: "object", properties: { limit: { type: "integer", default: 10 } } },
};
const budgetAccounts: McpToolDescriptor = {
  name: "list_budget_accounts",
  description: "Lists budget accounts.",
  permission: "read",
  orchestration: "preload",
  inputSchema: {
    type: "object",
    properties: { query: { type: "string" }, limit: { type: "integer", default: 10 }, detail: { type: "string" } },
  },
};
const budgetAccount: McpToolDescriptor = {
  name: "get_budget_account",
  description: "Reads one budget account.",
  permission: "read",
  orchestration: "preload",
  inputSchema: {
    type: "object",
    required: ["accountId"],
    properties: { accountId: { type: "string", "x-nestkeep-reference": "existing" } },
  },
};
const owners = byName("list_owners");
const assets = byName("list_assets");
const allocation = byName("get_portfolio_allocation");

function entryOf(schema: Record<string, unknown>, tool: string): Record<string, unknown> {
  return ((schema.properties as Record<string, Record<string, Record<string, unknown>>>).calls.properties)[tool] as Record<string, unknown>;
}

describe("offered inputs", () => {
  it("offers a discovery read no input when another candidate needs its identifier", () => {
    const schema = readPlanSchema([owners, allocation], [owners, allocation], false, [{ kind: "owner", name: "Alice" }]);
    expect(entryOf(schema, "list_owners").properties).toEqual({});
    expect(Object.keys(entryOf(schema, "get_portfolio_allocation").properties as object)).toEqual(["groupBy", "ownerId", "limit", "offset"]);
    expect(schema.properties).toMatchObject({ calls: { required: ["list_owners", "get_portfolio_allocation"], additionalProperties: false } });
  });

  it("hides an optional reference when the mention list is empty, keeps it without a list", () => {
    expect(Object.keys(entryOf(readPlanSchema([allocation], [allocation], false, []), "get_portfolio_allocation").properties as object)).toEqual([
      "groupBy",
      "limit",
      "offset",
    ]);
    expect(Object.keys(entryOf(readPlanSchema([allocation], [allocation], false), "get_portfolio_allocation").properties as object)).toContain("ownerId");
  });

  it("asks for the complete allocation beside the goals without a goal mention", () => {
    const entry = entryOf(readPlanSchema([allocation, goals], [allocation, goals], false, []), "get_portfolio_allocation");
    expect(entry.properties).toEqual({
      groupBy: { type: "string", enum: ["family", "asset", "support"] },
      limit: { type: "integer", minimum: 1, maximum: 100, const: 100 },
    });
    expect(entry.required).toEqual(["limit"]);
  });

  it("restricts budget accounts to required inputs and limit, never offers cursor, and wraps nullable entries", () => {
    const schema = readPlanSchema([budgetAccounts, assets], [budgetAccounts, budgetAccount, assets], true, []);
    expect(entryOf(schema, "list_budget_accounts")).toEqual({
      anyOf: [{ type: "object", properties: { limit: { type: "integer", default: 10 } } }, { type: "null" }],
    });
    const assetEntry = (entryOf(schema, "list_assets").anyOf as Record<string, unknown>[])[0];
    expect(Object.keys(assetEntry.properties as object)).toEqual(["query", "limit", "detail"]);
  });

  it("knows which reads wait for discovery and how many lookups a list needs", () => {
    const mentions = [{ kind: "owner" as const, name: "Alice" }];
    expect(dependsOnMentionedDiscovery(allocation, [owners, allocation], mentions)).toBe(true);
    expect(dependsOnMentionedDiscovery(owners, [owners, allocation], mentions)).toBe(false);
    expect(dependsOnMentionedDiscovery(allocation, [allocation], mentions)).toBe(false);
    const three = ["ETF World", "etf world ", "Gold bar", "Bitcoin"].map((name) => ({ kind: "asset" as const, name }));
    expect(mentionedLookupCount([assets], three)).toBe(3);
    expect(mentionedLookupCount([assets], three.slice(0, 2))).toBe(0);
    expect(mentionedLookupCount([assets, owners], three)).toBe(0);
  });
});

describe("decodeReadPlan", () => {
  it("cleans empty, default and null members", () => {
    const plan = decodeReadPlan('{"calls":{"list_assets":{"detail":"","limit":10,"query":"ETF","ownerId":null}}}', [assets]);
    expect([...plan]).toEqual([["list_assets", { query: "ETF" }]]);
    const required = decodeReadPlan('{"calls":{"update_asset":{"id":null,"values":[]}}}', [byName("update_asset")]);
    expect(required.get("update_asset")).toEqual({ values: [] });
  });

  it.each([
    ["an extra tool", '{"calls":{"list_assets":{},"list_owners":{}}}'],
    ["a missing tool", '{"calls":{}}'],
    ["another top-level member", '{"calls":{"list_assets":{}},"note":1}'],
    ["a list value", '{"calls":{"list_assets":[]}}'],
    ["no JSON", "I will list the assets."],
  ])("refuses %s", (_name, text) => {
    expect(() => decodeReadPlan(text, [assets])).toThrow("AI_RESPONSE_INVALID");
  });

  it("accepts a deferred read only when deferral is allowed", () => {
    expect([...decodeReadPlan('{"calls":{"list_assets":null}}', [assets])]).toEqual([]);
    expect(() => decodeReadPlan('{"calls":{"list_assets":null}}', [assets], false)).toThrow("AI_RESPONSE_INVALID");
  });
});

describe("list form", () => {
  const plan = readPlanSchema([assets], [assets], true, []);
  it("builds list schemas with counts and the shape sentence", () => {
    const list = arrayReadPlanSchema(plan, 3);
    expect((entryOf(list, "list_assets").anyOf as Record<string, unknown>[])[0]).toMatchObject({ type: "array", minItems: 1, maxItems: 3 });
    const counted = arrayReadPlanSchema(plan, 3, { list_assets: 2 });
    expect((entryOf(counted, "list_assets").anyOf as Record<string, unknown>[])[0]).toMatchObject({ minItems: 2, maxItems: 2 });
    expect(() => arrayReadPlanSchema(plan, 3, { list_assets: 4 })).toThrow("AI_RESPONSE_INVALID");
    expect(arrayReadPlanShape(3, { list_assets: 2 })).toMatch(
      /must not exceed 3\. During recovery, preserve the order and number of failed calls for each tool: \{"list_assets":2\}\./,
    );
  });

  it("decodes lists, cleans each object and refuses too many calls", () => {
    const list = arrayReadPlanSchema(plan, 3);
    const decoded = decodeArrayReadPlan('{"calls":{"list_assets":[{"query":"ETF","limit":10},{"query":"Gold"}]}}', [assets], list, 3);
    expect(plannedArgumentList(decoded, "list_assets")).toEqual([{ query: "ETF" }, { query: "Gold" }]);
    expect(() => decodeArrayReadPlan('{"calls":{"list_assets":[{},{},{}]}}', [assets], list, 2)).toThrow("AI_RESPONSE_INVALID");
    expect(() => decodeArrayReadPlan('{"calls":{"list_assets":{}}}', [assets], list, 3)).toThrow("AI_RESPONSE_INVALID");
    expect(() => plannedArgumentList(new Map(), "list_assets")).toThrow("AI_RESPONSE_INVALID");
    expect(plannedArgumentList(new Map([["list_assets", { query: "x" }]]), "list_assets")).toEqual([{ query: "x" }]);
  });
});

function toolCallsResult(calls: [string, string][], content = ""): AiChatResult {
  return {
    content,
    finishReason: "tool_calls",
    toolCalls: calls.map(([name, args], index) => ({ id: `c${index}`, name, arguments: args })),
    promptTokens: null,
    cachedPromptTokens: null,
    completionTokens: null,
    totalTokens: null,
  };
}

describe("readPlanTransport", () => {
  const single = readPlanSchema([assets], [assets], true, []);

  it("uses direct calls for one nullable read without references", () => {
    const transport = readPlanTransport(single, [assets], true, true);
    expect(transport.direct).toBe(true);
    expect(transport.tools.map((tool) => tool.function.name)).toEqual(["list_assets", "defer_selected_read"]);
    expect(transport.tools[0].function.description).toBe(
      "Lists assets with their family and value! Rows are ordered by identity.   Use for   asset discovery.\n Omit every optional argument unless the exact user request or this public contract requires it.",
    );
    expect(transport.options).toEqual({ toolChoice: "required", maximumToolCalls: 1, parallelToolCalls: false });
    expect(transport.tailPrompt.startsWith("\nChoose exactly one native call:")).toBe(true);
    expect(transport.decode(toolCallsResult([["list_assets", '{"query":"ETF"}']])).content).toBe('{"calls":{"list_assets":{"query":"ETF"}}}');
    expect(transport.decode(toolCallsResult([["defer_selected_read", "{}"]])).content).toBe('{"calls":{"list_assets":null}}');
    expect(() => transport.decode(toolCallsResult([["list_assets", "{}"], ["defer_selected_read", "{}"]]))).toThrow("AI_RESPONSE_INVALID");
    expect(() => transport.decode(toolCallsResult([["list_assets", "{}"], ["list_assets", "{}"]]))).toThrow("AI_RESPONSE_INVALID");
    expect(() => transport.decode(toolCallsResult([["list_assets", '{"limit":0}']]))).toThrow(DecisionCorrection);
    expect(() => transport.decode(toolCallsResult([["list_assets", "{}"]], "Sure."))).toThrow(DecisionCorrection);
  });

  it("allows up to maxItems calls in the list form", () => {
    const list = arrayReadPlanSchema(single, 3);
    const transport = readPlanTransport(list, [assets], true, true);
    expect(transport.options).toEqual({ toolChoice: "required", maximumToolCalls: 3 });
    expect(transport.tailPrompt.startsWith("\nIssue between one and 3 native calls")).toBe(true);
    const decoded = transport.decode(toolCallsResult([["list_assets", '{"query":"A"}'], ["list_assets", '{"query":"B"}']]));
    expect(decoded.content).toBe('{"calls":{"list_assets":[{"query":"A"},{"query":"B"}]}}');
    expect(() => transport.decode(toolCallsResult(Array.from({ length: 4 }, () => ["list_assets", "{}"] as [string, string])))).toThrow("AI_RESPONSE_INVALID");
  });

  it("keeps the wrapped form for references, several reads, non-native models or non-nullable plans", () => {
    const withReference = readPlanSchema([allocation], [allocation, owners], true, [{ kind: "owner", name: "A" }]);
    expect(readPlanTransport(withReference, [allocation], true, true).direct).toBe(false);
    expect(readPlanTransport(single, [assets], false, true).direct).toBe(false);
    expect(readPlanTransport(readPlanSchema([assets], [assets], false, []), [assets], true, true).direct).toBe(false);
    const wrapped = readPlanTransport(single, [assets], true, false);
    expect(wrapped.tools[0].function.name).toBe("submit_read_plan");
    expect(wrapped.tailPrompt).toBe("");
  });
});

describe("repairReadPlanText", () => {
  const referenceData: McpToolDescriptor = {
    name: "get_rates",
    description: "Rates.",
    permission: "read",
    orchestration: "preload",
    inputSchema: {
      type: "object",
      properties: {
        currency: { type: "string", pattern: "^[A-Z]{3}$" },
        groupBy: { type: "string", enum: ["family", "asset"] },
        ownerId: { type: "string" },
        limit: { type: "integer" },
      },
      additionalProperties: false,
    },
  };
  it.each([
    ["a wrapped currency code", '{"calls":{"get_rates":{"currency":{"code":"EUR"}}}}', { currency: "EUR" }],
    ["an enum value given as a member name", '{"calls":{"get_rates":{"groupBy":{"family":{"ownerId":"o1","junk":1}}}}}', { groupBy: "family", ownerId: "o1" }],
    ["a numeric member name", '{"calls":{"get_rates":{"limit":{"5":{}}}}}', { limit: 5 }],
  ])("repairs %s", (_name, text, args) => {
    expect(JSON.parse(repairReadPlanText(text, [referenceData]))).toEqual({ calls: { get_rates: args } });
  });

  it("returns the text unchanged when nothing changes or it cannot be read", () => {
    for (const text of ['{"calls":{"get_rates":{"currency":"EUR"}}}', "not json", '{"calls":{"get_rates":null}}', '{"plan":1}']) {
      expect(repairReadPlanText(text, [referenceData])).toBe(text);
    }
  });
});

describe("readRecoveryRecord", () => {
  it("records failed calls per tool in order", () => {
    const calls = [
      { id: "a", name: "list_assets", arguments: '{"query":"ETF"}' },
      { id: "b", name: "list_assets", arguments: '{"query":"Gold"}' },
      { id: "c", name: "__proto__", arguments: "{}" },
    ];
    const record = readRecoveryRecord(calls, [
      { id: "b", error: { code: "NOT_FOUND" } },
      { id: "a", error: { code: "INVALID_ARGUMENT" } },
      { id: "c", error: { code: "NOT_FOUND" } },
    ]);
    expect(JSON.parse(JSON.stringify(record))).toEqual({
      previousArguments: { list_assets: [{ query: "Gold" }, { query: "ETF" }], ["__proto__"]: [{}] },
      argumentErrors: [
        { tool: "list_assets", callIndex: 0, error: { code: "NOT_FOUND" } },
        { tool: "list_assets", callIndex: 1, error: { code: "INVALID_ARGUMENT" } },
        { tool: "__proto__", callIndex: 0, error: { code: "NOT_FOUND" } },
      ],
      callCountsByTool: { list_assets: 2, ["__proto__"]: 1 },
    });
    expect(() => readRecoveryRecord(calls, [{ id: "z", error: {} }])).toThrow("AI_RESPONSE_INVALID");
  });
});

describe("relativeCalendarReference", () => {
  it.each([
    [
      "2026-03-15",
      "point 1 month ago=2026-02-01 through 2026-02-28; point 3 months ago=2025-12-01 through 2025-12-31; last 3 monthly points=2026-01-01 through 2026-03-15; point 6 months ago=2025-09-01 through 2025-09-30; point 12 months ago=2025-03-01 through 2025-03-31; last 12 monthly points=2025-04-01 through 2026-03-15; current year starts=2026-01-01",
    ],
    [
      "2024-03-31",
      "point 1 month ago=2024-02-01 through 2024-02-29; point 3 months ago=2023-12-01 through 2023-12-31; last 3 monthly points=2024-01-01 through 2024-03-31; point 6 months ago=2023-09-01 through 2023-09-30; point 12 months ago=2023-03-01 through 2023-03-31; last 12 monthly points=2023-04-01 through 2024-03-31; current year starts=2024-01-01",
    ],
  ])("%s", (today, expected) => {
    expect(relativeCalendarReference(today)).toBe(expected);
  });
});

describe("readPlanningPrompt", () => {
  const fixture = (name: string) => readFileSync(new URL(`./fixtures/${name}`, import.meta.url), "utf8");

  it("builds the wrapped prompt with deferral, calendar, constraints and recovery", () => {
    const prompt = readPlanningPrompt({
      selected: [owners, allocation],
      recovery: {
        errorCode: "INVALID_ARGUMENT",
        resultBudgetTokens: 8000,
        argumentErrors: [{ tool: "get_portfolio_allocation", callIndex: 0, error: { field: "groupBy", reason: "enum" } }],
        previousArguments: { get_portfolio_allocation: [{ groupBy: "owner" }] },
      },
      modelConstraints: ["Keep arguments short.", "Never nest objects."],
      calendar: true,
      localeLabels: { famille: "family" },
      direct: false,
      deferral: true,
      today: "2026-03-15",
    });
    expect(prompt).toBe(fixture("readPlanningPrompt.wrapped.txt"));
  });

  it("opens the direct form with its output instruction only", () => {
    const prompt = readPlanningPrompt({
      selected: [assets],
      modelConstraints: [],
      calendar: false,
      outputInstruction: "Provide arguments by calling the supplied native read functions directly.",
      direct: true,
      deferral: true,
      today: "2026-03-15",
    });
    expect(prompt).toBe(fixture("readPlanningPrompt.direct.txt"));
  });
});
