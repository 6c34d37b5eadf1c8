import { describe, expect, it } from "vitest";
import type { AiChatResult } from "../local-ai/chatTypes";
import { identifierLabels } from "./agentStrategies";
import type { McpToolDescriptor } from "./toolContract";
import type { ToolSelection } from "./toolSelection";
import { SelectionCorrection } from "./toolSelection";
import {
  decodeWriteSelectionAudit,
  missingDiscoveryFacts,
  redundantReadFacts,
  repairRequiredInputPresence,
  requiredPathAliases,
  writeSelectionAuditPrompt,
  writeSelectionAuditSchema,
} from "./writeAudit";

const tool = (name: string, permission: McpToolDescriptor["permission"], inputSchema: object = { type: "object", properties: {} }): McpToolDescriptor => ({
  name,
  description: `${name}.`,
  permission,
  orchestration: "interactive",
  inputSchema: inputSchema as McpToolDescriptor["inputSchema"],
});
const session = { documentSessionId: { type: "string" }, expectedRevision: { type: "integer" } };
const createOwner = tool("create_owner", "write", {
  type: "object",
  required: ["documentSessionId", "expectedRevision", "values"],
  properties: { ...session, values: { type: "object", required: ["name"], properties: { name: { type: "string" }, note: { type: "string" } } } },
});
const updateOwner = tool("update_owner", "write", {
  type: "object",
  required: ["documentSessionId", "expectedRevision", "id", "values"],
  properties: { ...session, id: { type: "string" }, values: { type: "object", minProperties: 1, properties: { name: { type: "string" } } } },
});
const createSupport = tool("create_support", "write", {
  type: "object",
  required: ["documentSessionId", "expectedRevision", "values", "owner"],
  properties: {
    ...session,
    values: { type: "object", required: ["name", "nature"], properties: { name: {}, nature: {}, depositaryId: { type: "string" } } },
    owner: { type: "object", required: ["name"], properties: { name: {} } },
  },
});
const noRequired = tool("create_note", "write", { type: "object", properties: { ...session, values: { type: "object", properties: { name: { type: "string" } } } } });
const status = tool("get_mcp_status", "status");
const listOwners = tool("list_owners", "read");

function candidate(primary: McpToolDescriptor[], mentions: ToolSelection["entityMentions"] = []): ToolSelection {
  return {
    primary,
    fallback: [],
    intent: "write",
    explicitMutationRequested: true,
    needsClarification: false,
    missingRequiredInputs: [],
    entityMentions: mentions,
    semanticIntent: { version: 2, ambiguity: "none" },
  };
}
const reply = (decision: object): AiChatResult => ({
  content: JSON.stringify({ referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "", ...decision }),
  finishReason: "stop",
  toolCalls: [],
  promptTokens: null,
  cachedPromptTokens: null,
  completionTokens: null,
  totalTokens: null,
});
function correctionOf(run: () => unknown): string {
  try {
    run();
  } catch (error) {
    if (error instanceof SelectionCorrection) return error.correction;
    throw error;
  }
  throw new Error("no correction");
}

describe("aliases, schema and repair", () => {
  it("uses the last segment unless two paths share it", () => {
    expect(requiredPathAliases([createOwner])).toEqual([{ path: "values.name", key: "name" }]);
    expect(requiredPathAliases([createSupport]).map((alias) => alias.key)).toEqual(["values__name", "nature", "owner__name"]);
  });

  it("leaves clarify out without required business paths", () => {
    const schema = writeSelectionAuditSchema([noRequired]) as { properties: Record<string, Record<string, unknown>> };
    expect(schema.properties.decision.enum).not.toContain("clarify");
    expect(schema.properties.requiredInputPresence).toMatchObject({ required: [], properties: {} });
    expect((writeSelectionAuditSchema([createOwner]) as typeof schema).properties.decision.enum).toContain("clarify");
  });

  it("repairs nested and full-path presence maps", () => {
    expect(repairRequiredInputPresence({ requiredInputPresence: { values: { name: true } } }, [createOwner])).toEqual({ requiredInputPresence: { name: true } });
    const extra = { requiredInputPresence: { values: { name: true }, color: true } };
    expect(repairRequiredInputPresence(extra, [createOwner])).toBe(extra);
    expect(repairRequiredInputPresence({ requiredInputPresence: { "values.name": true } }, [noRequired])).toEqual({ requiredInputPresence: {} });
  });
});

describe("facts and prompt", () => {
  it("states redundant reads only for a single plain create without mentions", () => {
    const withRead = candidate([status, listOwners, createOwner]);
    expect(redundantReadFacts([createOwner], withRead)).toContain('Its selected non-status reads are ["list_owners"].');
    expect(redundantReadFacts([updateOwner], candidate([status, listOwners, updateOwner]))).toBe("");
    expect(redundantReadFacts([createOwner, createSupport], withRead)).toBe("");
    expect(redundantReadFacts([createOwner], candidate([status, listOwners, createOwner], [{ kind: "owner", name: "Ann" }]))).toBe("");
  });

  it("states mentions without their discovery read", () => {
    const facts = missingDiscoveryFacts([updateOwner], candidate([status, updateOwner], [{ kind: "owner", name: "Ann" }]));
    expect(facts).toContain('[{"kind":"owner","name":"Ann","requiredRead":"list_owners"}]');
    expect(missingDiscoveryFacts([createOwner], candidate([status, createOwner], [{ kind: "owner", name: "Ann" }]))).toBe("");
  });

  it("adds the support-nature line only for support mutations", () => {
    const base = { request: "Add Ann", selectorResponse: "{}", modelConstraints: [], outputInstruction: "Return JSON.", labels: identifierLabels("en"), resolvedCreateEnums: {} };
    expect(writeSelectionAuditPrompt({ ...base, tools: [createOwner], candidate: candidate([status, createOwner]) })).not.toContain("support nature");
    const prompt = writeSelectionAuditPrompt({ ...base, tools: [createSupport], candidate: candidate([status, createSupport]) });
    expect(prompt).toContain("Active-locale labels for the public support nature enum: {");
    expect(prompt.startsWith('Independently audit one proposed mutation decision. Return JSON.\nThe exact current user request is "Add Ann".')).toBe(true);
  });
});

describe("decodeWriteSelectionAudit", () => {
  const plan = candidate([status, createOwner]);
  it("turns an approval with a false path into a clarify", () => {
    expect(decodeWriteSelectionAudit(reply({ decision: "approve", requiredInputPresence: { name: false } }), [createOwner], plan)).toEqual({
      decision: "clarify",
      missingRequiredInputs: ["values.name"],
      referenceNeeds: [],
      unsupportedInputPaths: [],
      unsupportedExplanation: "",
    });
  });

  it("keeps a reject with false paths", () => {
    expect(decodeWriteSelectionAudit(reply({ decision: "reject", requiredInputPresence: { name: false } }), [createOwner], plan)).toMatchObject({
      decision: "reject",
      missingRequiredInputs: ["values.name"],
    });
  });

  it("accepts a clarify only with a false path", () => {
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "clarify", requiredInputPresence: { name: true } }), [createOwner], plan))).toMatch(
      /^A clarify audit decision requires at least one required business path marked false\./,
    );
    expect(decodeWriteSelectionAudit(reply({ decision: "clarify", requiredInputPresence: { name: false } }), [createOwner], plan).decision).toBe("clarify");
  });

  it.each([
    [500, true],
    [501, false],
  ])("an unsupported explanation of %i characters passes: %s", (length, passes) => {
    const decode = () =>
      decodeWriteSelectionAudit(
        reply({ decision: "unsupported", requiredInputPresence: { name: true }, unsupportedInputPaths: ["values.note"], unsupportedExplanation: "x".repeat(length) }),
        [createOwner],
        plan,
      );
    if (passes) expect(decode().unsupportedInputPaths).toEqual(["values.note"]);
    else expect(correctionOf(decode)).toMatch(/^Decision unsupported requires/);
  });

  it("refuses a path written as an empty list text", () => {
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "approve", requiredInputPresence: { name: true }, unsupportedInputPaths: ["[]"] }), [createOwner], plan))).toMatch(
      /^Decision unsupported requires/,
    );
  });

  it("refuses reselect_missing without reference inputs or with the discovery present", () => {
    const needs = [{ kind: "owner", name: "Ann" }];
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "reselect_missing", requiredInputPresence: { name: true }, referenceNeeds: needs }), [createOwner], plan))).toContain(
      "the selected mutation contracts accept no opaque reference inputs.",
    );
    const update = candidate([status, listOwners, updateOwner], [{ kind: "owner", name: "Ann" }]);
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "reselect_missing", requiredInputPresence: { values: true }, referenceNeeds: needs }), [updateOwner], update))).toContain(
      "their only target-reference discovery is already present in the proposed plan.",
    );
  });

  it("refuses reselect_redundant when only status and mutations are selected", () => {
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "reselect_redundant", requiredInputPresence: { name: true } }), [createOwner], plan))).toMatch(
      /^The preceding audit requested redundant-tool reselection/,
    );
  });

  it("asks for flat aliases when the presence map cannot be read", () => {
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "approve", requiredInputPresence: { title: true } }), [createOwner], plan))).toBe(
      'Assess every required business path exactly once with these flat requiredInputPresence aliases: {"name":"values.name"}. Never nest aliases. Use true only when its concrete value is supplied, false only when absent or genuinely ambiguous. Do not add optional or technical paths.',
    );
  });

  it("sends an approval that lacks a discovery read back to reselection", () => {
    const lacking = candidate([status, updateOwner], [{ kind: "owner", name: "Ann" }]);
    expect(correctionOf(() => decodeWriteSelectionAudit(reply({ decision: "approve", requiredInputPresence: { values: true } }), [updateOwner], lacking))).toMatch(
      /^The proposed selection declares these existing entity mentions but omits their documented fresh discovery reads:/,
    );
  });

  it("fails plainly on an unknown decision or member", () => {
    expect(() => decodeWriteSelectionAudit(reply({ decision: "maybe", requiredInputPresence: {} }), [createOwner], plan)).toThrow("AI_TOOL_SELECTION_INVALID");
    expect(() => decodeWriteSelectionAudit(reply({ decision: "approve", requiredInputPresence: { name: true }, note: 1 }), [createOwner], plan)).toThrow("AI_TOOL_SELECTION_INVALID");
  });
});
