import { describe, expect, it } from "vitest";
import type { AiChatMessage, AiToolDefinition } from "../local-ai/chatTypes";
import {
  checkFreshReferences,
  compactToolCatalog,
  convertToolSchemaDialect,
  evidenceSnapshotKey,
  inferFamilyArgument,
  latestSnapshotEntries,
  requiredInputPaths,
  toolCatalogueRows,
  toolDomain,
  toolPurpose,
  walkSchemaValues,
} from "./toolCatalogue";
import { envelopeOf, testContext, testContract, testDescriptors, today } from "./testContract";

describe("catalogue rows", () => {
  it.each([
    ["get_mcp_status", "system"],
    ["list_budget_accounts", "budget"],
    ["get_vorevi_history", "history"],
    ["record_balance_operation", "history"],
    ["list_investment_goals", "goals"],
    ["list_supports", "custody"],
    ["get_liability", "liabilities"],
    ["list_assets", "assets"],
    ["get_ostrel_quote", "ostrel-data"],
    ["get_portfolio_summary", "portfolio"],
  ])("%s is in domain %s", (name, domain) => {
    expect(toolDomain(name)).toBe(domain);
  });

  it.each([
    ["Lists assets. Then more.", "Lists assets."],
    ["No sentence end here", "No sentence end here"],
    ["Version 1.5 is ready! Next", "Version 1.5 is ready!"],
    [`${"word ".repeat(120)}end`, `${"word ".repeat(120)}end`.slice(0, 477).trimEnd() + "..."],
  ])("purpose of %s", (description, purpose) => {
    expect(toolPurpose(description)).toBe(purpose);
  });

  it("expands required nested objects into their paths", () => {
    expect(requiredInputPaths(testDescriptors[4].inputSchema)).toEqual([
      "documentSessionId",
      "expectedRevision",
      "id",
      "values.family",
      "values.name",
    ]);
    expect(requiredInputPaths({ type: "object", properties: {} })).toEqual([]);
  });

  it("writes one line per tool with notes and the field summary", () => {
    const contract = testContract({
      inputObjectNotes: () => [{ tools: ["update_asset"], path: "values", description: "Business values." }],
      readOutputFieldSummary: () => "\nPublic read output data fields...",
    });
    const text = compactToolCatalog(contract, [testDescriptors[2], testDescriptors[4]]);
    expect(text).toBe(
      "list_assets|assets|read|preload|-|Lists assets with their family and value!|Use for asset discovery.\n" +
        "update_asset|assets|write|interactive|documentSessionId,expectedRevision,id,values.family,values.name|Updates one asset.|-\n" +
        'Input object notes:\n[{"tools":["update_asset"],"path":"values","description":"Business values."}]' +
        "\nPublic read output data fields...",
    );
    expect(toolCatalogueRows([testDescriptors[2]])[0].guidance).toBe("Use for asset discovery.");
  });

  it("refuses a catalogue text over 50,000 characters", () => {
    const contract = testContract({ readOutputFieldSummary: () => "x".repeat(50_000) });
    expect(() => compactToolCatalog(contract, [testDescriptors[0]])).toThrow(/^MCP_COMPACT_CATALOG_TOO_LARGE:500\d\d$/);
  });
});

describe("convertToolSchemaDialect", () => {
  const definition = (name: string, parameters: unknown): AiToolDefinition => ({
    type: "function",
    function: { name, description: "d", parameters },
  });

  it("makes a nullable string for gemma and leaves a three-member anyOf alone", () => {
    const three = { anyOf: [{ type: "string" }, { type: "null" }, { type: "number" }] };
    const [converted] = convertToolSchemaDialect(
      [
        definition("t", {
          type: "object",
          properties: { note: { anyOf: [{ type: "string", maxLength: 5 }, { type: "null" }], description: "A note." }, other: three },
        }),
      ],
      "gemma",
    );
    expect(converted.function.parameters).toEqual({
      type: "object",
      properties: { note: { type: "string", maxLength: 5, description: "A note.", nullable: true }, other: three },
    });
  });

  it("adds the plain-string sentence for qwen and flattens allowed-field variants", () => {
    const parameters = {
      type: "object",
      properties: {
        name: { type: "string" },
        values: {
          type: "object",
          description: "Allowed fields by family.",
          required: ["family"],
          properties: { family: { type: "string", description: "Family." }, category: { type: "string" } },
          anyOf: [{ properties: { family: { const: "a" } } }, { properties: { family: { const: "b" } } }],
        },
      },
    };
    const [converted] = convertToolSchemaDialect([definition("create_asset", parameters)], "qwen");
    expect(converted.function.parameters).toEqual({
      type: "object",
      properties: {
        name: { type: "string" },
        values: {
          type: "object",
          description:
            'Allowed fields by family. Required properties are exactly ["family"]. Every other property is optional and must be omitted unless the exact request supplies it. The canonical host schema retains the complete variant applicability constraints.',
          required: ["family"],
          properties: {
            family: {
              type: "string",
              description: "Family. Emit a plain JSON string value, never an object, locale map, reference wrapper or value wrapper.",
            },
            category: {
              type: "string",
              description:
                "Emit a plain JSON string value, never an object, locale map, reference wrapper or value wrapper. Optional real-estate use category. Emit only when the exact request states the use; never default to other.",
            },
          },
        },
      },
    });
    const untouched = [definition("x", parameters)];
    expect(convertToolSchemaDialect(untouched, "json-schema")).toEqual(untouched);
    expect(parameters.properties.values.anyOf).toHaveLength(2);
  });
});

describe("evidence snapshots", () => {
  it("keys only complete envelopes", () => {
    expect(evidenceSnapshotKey(envelopeOf({}))).toBe(JSON.stringify([testContext().documentSessionId, 4, "EUR", today]));
    expect(evidenceSnapshotKey({ ...envelopeOf({}), referenceDate: "2026-02-30" })).toBeUndefined();
    expect(evidenceSnapshotKey({ ...envelopeOf({}), documentRevision: -1 })).toBeUndefined();
    expect(evidenceSnapshotKey({ ...envelopeOf({}), documentSessionId: "" })).toBeUndefined();
  });
  it("keeps the entries of the last snapshot", () => {
    const entries = [{ result: envelopeOf(1, 3) }, { result: envelopeOf(2, 4) }, { result: { x: 1 } }, { result: envelopeOf(3, 4) }];
    expect(latestSnapshotEntries(entries)).toEqual([entries[1], entries[3]]);
  });
});

function conversation(results: [string, unknown][]): AiChatMessage[] {
  const messages: AiChatMessage[] = [{ role: "user", content: "Rename my ETF" }];
  results.forEach(([tool, result], index) => {
    messages.push({ role: "assistant", content: "", toolCalls: [{ id: `c${index}`, name: tool, arguments: "{}" }] });
    messages.push({ role: "tool", toolCallId: `c${index}`, content: typeof result === "string" ? result : JSON.stringify(result) });
  });
  return messages;
}

describe("inferFamilyArgument", () => {
  const listed = (revision: number, family: string) =>
    envelopeOf({ items: [{ id: "asset-1", family }], total: 1, hasMore: false, nextCursor: null, limit: 10 }, revision);

  it("takes the family from the first fresh discovery result that lists the id", () => {
    const messages = conversation([
      ["list_assets", listed(3, "crypto")],
      ["list_assets", "not json"],
      ["list_assets", { currentPortfolioEvidence: true, sourceTool: "list_assets", result: listed(4, "securities") }],
      ["list_assets", listed(4, "savings")],
    ]);
    expect(inferFamilyArgument("update_asset", { id: "asset-1", values: { name: "ETF" } }, messages, testContext(), today)).toEqual({
      id: "asset-1",
      values: { name: "ETF", family: "securities" },
    });
    expect(inferFamilyArgument("record_balance_operation", { assetId: "asset-1" }, messages, testContext(), today)).toEqual({
      assetId: "asset-1",
      family: "securities",
    });
  });

  it("leaves arguments alone when the family is set, the tool is not a target or nothing is fresh", () => {
    const messages = conversation([["list_assets", listed(3, "crypto")]]);
    const set = { id: "asset-1", values: { family: "crypto" } };
    expect(inferFamilyArgument("update_asset", set, messages, testContext(), today)).toBe(set);
    const stale = { id: "asset-1", values: {} };
    expect(inferFamilyArgument("update_asset", stale, messages, testContext(), today)).toBe(stale);
    const other = { id: "asset-1" };
    expect(inferFamilyArgument("create_asset", other, messages, testContext(), today)).toBe(other);
  });
});

describe("walkSchemaValues", () => {
  it("visits values with paths, following references and matching variants", () => {
    const schema = {
      $defs: { id: { type: "string" } },
      type: "object",
      properties: { list: { type: "array", items: { $ref: "#/$defs/id" } }, v: { anyOf: [{ type: "string" }, { type: "number" }] } },
      additionalProperties: { type: "boolean" },
    };
    const seen: string[] = [];
    walkSchemaValues({ list: ["a"], v: 2, flag: true }, schema, (value, _node, path, name) => seen.push(`${path}:${name}:${JSON.stringify(value)}`));
    expect(seen).toEqual([
      '$::{"list":["a"],"v":2,"flag":true}',
      '$.list:list:["a"]',
      '$.list[0]::"a"',
      '$.list[0]::"a"',
      "$.v:v:2",
      "$.v:v:2",
      "$.*::true",
    ]);
  });
});

describe("checkFreshReferences", () => {
  const schema = testDescriptors[4].inputSchema;
  const assets = envelopeOf({ items: [{ id: "asset-1", family: "securities", supportId: "support-9", ownerIds: ["owner-2"] }], total: 1 });

  it("accepts identifiers read from a fresh result, below data", () => {
    const messages = conversation([["list_assets", assets]]);
    const args = { documentSessionId: "s", expectedRevision: 4, id: "asset-1", values: { family: "securities", name: "x", supportId: "support-9" } };
    expect(checkFreshReferences(args, schema, messages, testContext(), testContract(), today)).toBeUndefined();
  });

  it.each([
    ["an identifier only seen in an earlier call's arguments", [], { id: "asset-1" }, "$.id"],
    ["a stale result", [["list_assets", envelopeOf(assets.data, 3)]], { id: "asset-1" }, "$.id"],
    ["an identifier from the reference data", [["get_reference_data", envelopeOf({ id: "asset-1" })]], { id: "asset-1" }, "$.id"],
    ["a nested reference", [["list_assets", assets]], { id: "asset-1", values: { supportId: "support-x" } }, "$.values.supportId"],
  ])("refuses %s", (_name, results, args, field) => {
    const messages = conversation(results as [string, unknown][]);
    messages.splice(1, 0, { role: "assistant", content: "", toolCalls: [{ id: "w", name: "update_asset", arguments: JSON.stringify({ id: "asset-1" }) }] });
    expect(checkFreshReferences(args, schema, messages, testContext(), testContract(), today)).toEqual({
      field,
      reason: "fresh-reference-required",
    });
  });
});
