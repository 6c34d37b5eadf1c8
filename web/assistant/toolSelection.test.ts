import { describe, expect, it } from "vitest";
import type { AiChatResult } from "../local-ai/chatTypes";
import { identifierLabels } from "./agentStrategies";
import { validateJsonSchema } from "./jsonSchema";
import type { McpToolDescriptor } from "./toolContract";
import {
  contractInputPaths,
  decodeToolSelection,
  finalRouteAudit,
  isTechnicalInputPath,
  requiredBusinessPaths,
  SelectionCorrection,
  toolSelectionPrompt,
  toolSelectionSchema,
} from "./toolSelection";

const tool = (name: string, permission: McpToolDescriptor["permission"], inputSchema: object = { type: "object", properties: {} }): McpToolDescriptor => ({
  name,
  description: `${name}.`,
  permission,
  orchestration: permission === "read" || permission === "status" ? "preload" : "interactive",
  inputSchema: inputSchema as McpToolDescriptor["inputSchema"],
});
const writeSchema = (values: object, required: string[], top: object = {}) => ({
  type: "object",
  required: ["documentSessionId", "expectedRevision", ...Object.keys(top), "values"],
  properties: {
    documentSessionId: { type: "string" },
    expectedRevision: { type: "integer" },
    ...top,
    values: { type: "object", required, properties: values },
  },
});
const authorized = [
  tool("get_mcp_status", "status"),
  tool("list_owners", "read"),
  tool("list_assets", "read"),
  tool("update_owner", "write", writeSchema({ name: { type: "string" } }, [], { id: { type: "string" } })),
  tool("create_owner", "write", writeSchema({ name: { type: "string" }, ownerIds: { type: "array" } }, ["name"])),
  tool("create_support", "write", writeSchema({ name: { type: "string" }, nature: { type: "string" }, currency: { type: "string" } }, ["name", "nature"])),
  tool("update_asset", "write", writeSchema({ family: { type: "string" }, name: { type: "string" } }, ["family"], { id: { type: "string" } })),
  tool("record_balance_operation", "write", { type: "object", required: ["assetId", "family", "amount"], properties: { assetId: {}, family: {}, amount: {} } }),
];
const names = (tools: McpToolDescriptor[]) => tools.map((descriptor) => descriptor.name);

function reply(decision: object): AiChatResult {
  return { content: JSON.stringify(decision), finishReason: "stop", toolCalls: [], promptTokens: null, cachedPromptTokens: null, completionTokens: null, totalTokens: null };
}
const mechanical = (fields: object) => reply({ intent: "read", missingRequiredInputs: [], entityMentions: [], tools: [], fallbackTools: [], ...fields });

function correctionOf(run: () => unknown): SelectionCorrection {
  try {
    run();
  } catch (error) {
    if (error instanceof SelectionCorrection) return error;
    throw error;
  }
  throw new Error("no correction");
}

describe("toolSelectionSchema", () => {
  it("leaves the derived members out in native mode", () => {
    expect(toolSelectionSchema(authorized, true, false, false).required).toEqual(["intent", "missingRequiredInputs", "entityMentions", "tools", "fallbackTools"]);
    expect(toolSelectionSchema(authorized, false, false, false).required).toHaveLength(8);
  });

  it("bounds the tool lists", () => {
    const schema = toolSelectionSchema(authorized, true, true, true);
    const decision = { intent: "read", missingRequiredInputs: [], entityMentions: [], tools: [] as string[], fallbackTools: [] as string[] };
    expect(validateJsonSchema({ ...decision, tools: Array(12).fill("list_assets") }, schema)).toBeUndefined();
    expect(validateJsonSchema({ ...decision, tools: Array(13).fill("list_assets") }, schema)?.reason).toBe("max-items");
    expect(validateJsonSchema({ ...decision, fallbackTools: Array(9).fill("list_assets") }, schema)?.reason).toBe("max-items");
    expect(validateJsonSchema({ ...decision, tools: ["drop_all"] }, schema)?.reason).toBe("enum");
    expect((schema.properties as Record<string, Record<string, string>>).tools.description.startsWith("Smallest complete ordered plan.")).toBe(true);
  });
});

describe("toolSelectionPrompt", () => {
  const base = { compactCatalogue: "list_assets|assets|read|preload|-|Lists assets.|-", labels: identifierLabels("en"), modelConstraints: [] as string[], native: true };

  it("carries one mapping per property type and the route audit", () => {
    const prompt = toolSelectionPrompt({ ...base, retry: false });
    const mappings = prompt.match(/"[^"]+"=>values\.propertyType=\w+,values\.family=real_estate/g);
    expect(mappings).toHaveLength(7);
    expect(mappings?.[0]).toBe('"Apartment"=>values.propertyType=apartment,values.family=real_estate');
    expect(prompt).toContain(finalRouteAudit);
    expect(prompt).toContain("Catalog rows are name|domain|access|orchestration|required inputs|purpose|use and exclusion guidance:\nlist_assets|assets|read");
    expect(prompt).not.toContain("structurally invalid");
    expect(prompt).not.toContain("model-specific");
    expect(prompt.split("\n")[0]).toBe(
      "Classify the exact current conversational request and select the smallest complete set of authorized MCP tools from the exhaustive catalog below.",
    );
    expect(finalRouteAudit.startsWith("Final route audit: principal or main support or depositary => exactly [get_portfolio_allocation];")).toBe(true);
    expect(finalRouteAudit.endsWith("asset fees or costs alone => [list_assets; add get_passive_income_analysis only when fees are explicitly compared with income]; never budget tools absent an explicit budget.")).toBe(true);
  });

  it("adds the retry and constraint sentences only when asked", () => {
    const prompt = toolSelectionPrompt({ ...base, retry: true, modelConstraints: ["Be brief.", "No prose."] });
    expect(prompt).toContain(
      "The previous object was structurally invalid or truncated. Return only the JSON object required by the supplied schema. Do not change a valid decision merely to satisfy the retry. Apply these model-specific technical constraints: Be brief. No prose.",
    );
    expect(toolSelectionPrompt({ ...base, retry: false, modelConstraints: ["Be brief."] })).toContain("\nApply these model-specific technical constraints: Be brief.\n");
  });
});

describe("decodeToolSelection", () => {
  it("keeps the first place of repeated tools and drops selected fallbacks", () => {
    const selection = decodeToolSelection(
      mechanical({ intent: "write", tools: ["get_mcp_status", "get_mcp_status", "update_owner"], fallbackTools: ["update_owner", "list_owners"] }),
      authorized,
    );
    expect(names(selection.primary)).toEqual(["get_mcp_status", "update_owner"]);
    expect(names(selection.fallback)).toEqual(["list_owners"]);
    expect(selection).toMatchObject({ intent: "write", explicitMutationRequested: true, needsClarification: false, semanticIntent: { version: 2, ambiguity: "none" } });
  });

  it.each([
    ["an unauthorized tool", { tools: ["drop_all"] }],
    ["13 tools", { tools: Array(13).fill("list_assets") }],
    ["9 fallback tools", { fallbackTools: Array(9).fill("list_assets") }],
    ["an unknown member", { note: "x" }],
    ["an unknown intent", { intent: "delete" }],
    ["a mention of an unknown kind", { entityMentions: [{ kind: "pet", name: "Rex" }] }],
    ["a write without tools", { intent: "write" }],
  ])("refuses %s", (_name, fields) => {
    expect(() => decodeToolSelection(mechanical(fields), authorized)).toThrow("AI_TOOL_SELECTION_INVALID");
  });

  it("asks for schema paths and refuses technical-only paths", () => {
    expect(correctionOf(() => decodeToolSelection(mechanical({ intent: "clarify", missingRequiredInputs: ["the name"] }), authorized)).correction).toMatch(
      /^Each missingRequiredInputs item must be one exact stable schema path/,
    );
    expect(correctionOf(() => decodeToolSelection(mechanical({ intent: "clarify", missingRequiredInputs: ["values.ownerId"] }), authorized)).correction).toMatch(
      /^The preceding decision listed only execution prerequisites or opaque identifiers as missing user inputs: \["values.ownerId"\]\./,
    );
  });

  it("turns a read with a missing choice into a clarify", () => {
    const selection = decodeToolSelection(mechanical({ tools: ["list_assets"], missingRequiredInputs: ["choice.performanceMetric"] }), authorized);
    expect(selection).toMatchObject({
      intent: "clarify",
      primary: [],
      fallback: [],
      missingRequiredInputs: ["choice.performanceMetric"],
      needsClarification: true,
      semanticIntent: { version: 2, ambiguity: "blocking" },
    });
  });

  it("keeps a write whose missing inputs belong to its mutation, for the audit to judge", () => {
    const selection = decodeToolSelection(mechanical({ intent: "write", tools: ["get_mcp_status", "create_support"], missingRequiredInputs: ["values.nature"] }), authorized);
    expect(names(selection.primary)).toEqual(["get_mcp_status", "create_support"]);
    expect(selection.missingRequiredInputs).toEqual([]);
    expect(selection.intent).toBe("write");
  });

  it("reports the missing-inputs conflict of a general intent", () => {
    const error = correctionOf(() => decodeToolSelection(mechanical({ intent: "general", missingRequiredInputs: ["values.name"] }), authorized));
    expect(error.message).toBe("AI_TOOL_SELECTION_MISSING_INPUTS_CONFLICT");
  });

  it("clarifies a write without tools whose missing paths one mutation requires", () => {
    expect(decodeToolSelection(mechanical({ intent: "write", missingRequiredInputs: ["values.name"] }), authorized)).toMatchObject({
      intent: "clarify",
      missingRequiredInputs: ["values.name"],
    });
  });

  it("refuses paths outside the selected mutation contract", () => {
    expect(
      correctionOf(() => decodeToolSelection(mechanical({ intent: "write", tools: ["create_support"], missingRequiredInputs: ["nature"] }), authorized)).correction,
    ).toMatch(/^Each missing business input must use an exact path from the selected mutation contract/);
  });

  it("refuses a resolved create enum listed as missing", () => {
    const withCreate = [...authorized, tool("create_asset", "write", writeSchema({ family: {}, propertyType: {} }, ["family"]))];
    const error = correctionOf(() =>
      decodeToolSelection(mechanical({ intent: "write", tools: ["create_asset"], missingRequiredInputs: ["values.family", "values.propertyType"] }), withCreate, {
        "values.family": "real_estate",
        "values.propertyType": "house",
      }),
    );
    expect(error.correction).toBe(
      "The active-locale catalog already resolves values.family, values.propertyType to stable values. Re-evaluate the exact request without listing those paths as missing.",
    );
  });

  it.each([
    ["version 3", { semanticIntent: { version: 3, ambiguity: "none" } }],
    ["blocking without clarification", { semanticIntent: { version: 2, ambiguity: "blocking" } }],
    ["missing flags", { explicitMutationRequested: undefined, semanticIntent: { version: 2, ambiguity: "none" } }],
  ])("refuses a stated decision with %s", (_name, fields) => {
    const stated: Record<string, unknown> = { intent: "read", explicitMutationRequested: false, needsClarification: false, semanticIntent: { version: 2, ambiguity: "none" } };
    const decision = { ...stated, missingRequiredInputs: [], entityMentions: [], tools: ["list_assets"], fallbackTools: [], ...fields };
    expect(() => decodeToolSelection(reply(decision), authorized)).toThrow("AI_TOOL_SELECTION_INVALID");
  });

  it("refuses a mutation with an intent that cannot run it", () => {
    const decision = { intent: "read", explicitMutationRequested: false, needsClarification: false, semanticIntent: { version: 2, ambiguity: "none" }, missingRequiredInputs: [], entityMentions: [], tools: ["update_owner"], fallbackTools: [] };
    expect(correctionOf(() => decodeToolSelection(reply(decision), authorized)).correction).toMatch(/^The preceding decision combined a mutation tool/);
  });

  it("refuses a mention of the created entity without its discovery", () => {
    const decision = mechanical({ intent: "write", tools: ["get_mcp_status", "create_owner"], entityMentions: [{ kind: "owner", name: " Alice " }] });
    expect(correctionOf(() => decodeToolSelection(decision, authorized)).correction).toMatch(
      /^The preceding creation decision put a owner display name in entityMentions without selecting list_owners\./,
    );
    const withDiscovery = mechanical({ intent: "write", tools: ["get_mcp_status", "list_owners", "create_owner"], entityMentions: [{ kind: "owner", name: " Alice " }] });
    expect(decodeToolSelection(withDiscovery, authorized).entityMentions).toEqual([{ kind: "owner", name: "Alice" }]);
  });
});

describe("paths", () => {
  it.each([
    ["values.ownerIds", true],
    ["assetId", true],
    ["id", true],
    ["values.name", false],
    ["values.identity", false],
  ])("%s technical: %s", (path, expected) => {
    expect(isTechnicalInputPath(path)).toBe(expected);
  });

  it("lists contract and required business paths", () => {
    const byName = (name: string) => authorized.filter((candidate) => candidate.name === name);
    expect(contractInputPaths(byName("create_owner"))).toEqual(["values", "values.name"]);
    expect(requiredBusinessPaths(byName("update_asset"))).toEqual(["values"]);
    expect(requiredBusinessPaths(byName("record_balance_operation"))).toEqual(["amount"]);
    expect(requiredBusinessPaths(byName("create_support"))).toEqual(["values.name", "values.nature"]);
  });
});
