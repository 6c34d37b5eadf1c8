import Ajv2020 from "ajv/dist/2020";
import addFormats from "ajv-formats";
import { describe, expect, it } from "vitest";
import { validateJsonSchema } from "../assistant/jsonSchema";
import { getMcpTool, listPublicMcpTools, mcpToolCatalog, outputSchemaRegistry } from "./catalogue";
import { defineMcpTool, toolTitle, wrapOutputSchema } from "./contract";
import { jsonSchemaBuilder as s } from "./schemaBuilder";

// Ajv is only the oracle of these tests: it checks that the published
// schemas are valid JSON Schema and agrees with the contract's own validator.
function oracle() {
  const ajv = new Ajv2020({ strict: false, allErrors: false });
  addFormats(ajv);
  return ajv;
}

describe("schema builder", () => {
  it("builds closed objects and refuses faults of the definition", () => {
    expect(s.object({ a: s.string() }, { b: s.number() })).toEqual({
      type: "object",
      additionalProperties: false,
      properties: { a: { type: "string" }, b: { type: "number" } },
      required: ["a"],
    });
    expect(() => s.object({ a: s.string() }, { a: s.string() })).toThrow("A schema property cannot be both required and optional.");
    expect(() => s.enum([])).toThrow("A schema enum must not be empty.");
  });

  it.each([
    ["plain string", s.string(), { type: ["string", "null"] }],
    ["enum", s.enum(["a", "b"]), { anyOf: [{ type: "string", enum: ["a", "b"] }, { type: "null" }] }],
    ["literal", s.literal("x"), { anyOf: [{ type: "string", const: "x" }, { type: "null" }] }],
  ])("nullable of a %s", (_name, schema, expected) => {
    expect(s.nullable(schema)).toEqual(expected);
  });

  it("types an enum by the kinds of its values", () => {
    expect(s.enum([1, "a"])).toEqual({ type: ["number", "string"], enum: [1, "a"] });
    expect(s.literal(null)).toEqual({ type: "null", const: null });
  });
});

describe("tool descriptors", () => {
  it("titles keep every word of the name", () => {
    expect(toolTitle("get_mcp_status")).toBe("Get Mcp Status");
    expect(toolTitle("get_ostrel_a_b")).toBe("Get Ostrel A B");
  });

  it("derive orchestration, errors, annotations and _meta from the permission and scope", () => {
    const registry = new Map([["t", s.object({})]]);
    const none = new Map();
    const read = defineMcpTool({ name: "t", description: "d", permission: "read", inputSchema: {} }, registry, none);
    expect(read.orchestration).toBe("preload");
    expect(read.annotations).toEqual({ title: "T", readOnlyHint: true, destructiveHint: false, idempotentHint: true, openWorldHint: false });
    const write = defineMcpTool({ name: "t", description: "d", permission: "write", inputSchema: {} }, registry, none);
    expect(write.orchestration).toBe("interactive");
    expect(write.annotations).toMatchObject({ readOnlyHint: false, destructiveHint: false, idempotentHint: false, openWorldHint: false });
    const destructive = defineMcpTool({ name: "t", description: "d", permission: "destructive", inputSchema: {} }, registry, none);
    expect(destructive.annotations).toMatchObject({ destructiveHint: true, readOnlyHint: false });
    expect(destructive.errors).toContain("CONFIRMATION_EXPIRED");
    const market = defineMcpTool({ name: "t", description: "d", permission: "read", inputSchema: {}, dataScope: "ostrel" }, registry, none);
    expect(market.errors[0]).toBe("MCP_SERVER_DISABLED");
    expect(market.errors.at(-1)).toBe("INVALID_ARGUMENT");
    expect(market._meta["software.corvane.nestkeep/dataScope"]).toBe("ostrel");
    expect(market.annotations.openWorldHint).toBe(true);
    expect(() => defineMcpTool({ name: "u", description: "d", permission: "read", inputSchema: {} }, registry, none)).toThrow(
      "Missing MCP output schema: u",
    );
  });

  it("the envelope refuses a sixth member, a negative revision and a non-date reference date", () => {
    const schema = wrapOutputSchema(s.object({ n: s.number() }));
    const good = { documentSessionId: null, documentRevision: 0, primaryCurrency: null, referenceDate: "2026-02-28", data: { n: 1 } };
    expect(validateJsonSchema(good, schema)).toBeUndefined();
    expect(validateJsonSchema({ ...good, extra: 1 }, schema)?.reason).toBe("unknown-property");
    expect(validateJsonSchema({ ...good, documentRevision: -1 }, schema)?.reason).toBe("minimum");
    expect(validateJsonSchema({ ...good, referenceDate: "2026-02-30" }, schema)?.reason).toBe("format");
  });
});

describe("catalogue", () => {
  it("has unique names, starts with get_mcp_status and finds only its own tools", () => {
    const names = mcpToolCatalog.map((tool) => tool.name);
    expect(new Set(names).size).toBe(names.length);
    expect(names[0]).toBe("get_mcp_status");
    expect(getMcpTool("get_mcp_statu")).toBeUndefined();
    expect([...outputSchemaRegistry.keys()].sort()).toEqual([...names].sort());
  });

  it("publishes valid JSON Schemas whose examples pass both validators", () => {
    const ajv = oracle();
    for (const tool of mcpToolCatalog) {
      expect(tool.examples, tool.name).toHaveLength(1);
      const [example] = tool.examples;
      const input = ajv.compile(tool.inputSchema as object);
      const output = ajv.compile(tool.outputSchema as object);
      expect(input(example.input), `${tool.name} input ${JSON.stringify(input.errors)}`).toBe(true);
      expect(output(example.output), `${tool.name} output ${JSON.stringify(output.errors)}`).toBe(true);
      expect(validateJsonSchema(example.input, tool.inputSchema), tool.name).toBeUndefined();
      expect(validateJsonSchema(example.output, tool.outputSchema), tool.name).toBeUndefined();
    }
  });

  it("read tools take no session or revision; public entries hide guidance, permission and examples", () => {
    for (const tool of mcpToolCatalog.filter((entry) => entry.permission === "read")) {
      const properties = (tool.inputSchema.properties ?? {}) as Record<string, unknown>;
      expect(properties.documentSessionId, tool.name).toBeUndefined();
      expect(properties.expectedRevision, tool.name).toBeUndefined();
      expect(tool.inputSchema.additionalProperties, tool.name).toBe(false);
    }
    const [entry] = listPublicMcpTools();
    expect(Object.keys(entry)).toEqual(["name", "title", "description", "inputSchema", "outputSchema", "annotations", "_meta"]);
  });

  it("get_tool_contract's example shows the full descriptor of get_mcp_status", () => {
    const example = getMcpTool("get_tool_contract")!.examples[0].output as { data: unknown };
    expect(example.data).toEqual(getMcpTool("get_mcp_status"));
  });
});
