import { describe, expect, it } from "vitest";
import { getMcpTool, mcpToolCatalog } from "../mcp/catalogue";
import { identifierLabels } from "./agentStrategies";
import { validateJsonSchema } from "./jsonSchema";
import type { JsonObject } from "./jsonValues";
import { qualifiedModelPairs, unknownModelPair } from "./modelRegistry";
import { testContext, testDescriptors } from "./testContract";
import {
  budgetToolDefinitions,
  exactWriteArgumentSchema,
  labelMentioned,
  matchingTokens,
  narrowWriteArgumentSchema,
  optionalBusinessPaths,
  pinValueFields,
  removeValueFields,
  resolveCreateEnums,
  shapeCreateAssetDefinition,
  toolDefinitionFor,
} from "./toolDefinitions";

const en = identifierLabels("en");
const tool = (name: string) => getMcpTool(name)!;

describe("tool definitions and their budget", () => {
  it("adds the opt-in rule to writes only", () => {
    expect(toolDefinitionFor(tool("list_owners")).function.description).toBe(tool("list_owners").description);
    expect(toolDefinitionFor(tool("create_owner")).function.description).toBe(
      `${tool("create_owner").description} Every schema-optional business field is opt-in: include iff requested; otherwise omit. Never copy adjacent fresh evidence. Never infer a typical value, enum member or default.`,
    );
  });

  it("skips a definition that does not fit in lenient mode and fails in strict mode", () => {
    const small = testDescriptors[0];
    const large = { ...small, name: "large", description: "x".repeat(3000) };
    const third = { ...small, name: "third" };
    const budget = 200;
    expect(budgetToolDefinitions([small, large, third], budget, false).map((definition) => definition.function.name)).toEqual([small.name, "third"]);
    expect(() => budgetToolDefinitions([small, large, third], budget, true)).toThrow("AI_CONTEXT_LIMIT");
  });

  it("fits every single write with the status read on every policy, the conservative one included", () => {
    const writes = mcpToolCatalog.filter((descriptor) => descriptor.permission === "write" || descriptor.permission === "destructive");
    expect(writes.map((descriptor) => descriptor.name)).toContain("update_asset");
    for (const pair of [unknownModelPair, ...qualifiedModelPairs]) {
      for (const write of writes) {
        const budget = pair.policy.context.maximumToolDefinitionsTokens;
        expect(() => budgetToolDefinitions([tool("get_mcp_status"), write], budget, true), `${pair.policy.id} ${write.name}`).not.toThrow();
      }
    }
  });
});

describe("create enums", () => {
  it("splits tokens and drops a final s or x of long tokens only", () => {
    expect(matchingTokens("Buy ETFs and Houses, Prix", "en")).toEqual(["buy", "etfs", "and", "house", "prix"]);
    expect(labelMentioned("my savings account", "Savings accounts", "en")).toBe(true);
    expect(labelMentioned("anything", "", "en")).toBe(false);
    expect(labelMentioned("my cryptocurrency", "Cryptocurrencies", "en")).toBe(false);
  });

  it.each([
    ["Add my flat «Lake House» as a rental property", { "values.family": "real_estate", "values.category": "rental" }],
    ["Buy an ETF", { "values.family": "securities" }],
    ["Buy ETFs", {}],
    ["Add my Savings accounts apartment", {}],
    ["Add a house in the country", { "values.family": "real_estate", "values.propertyType": "house" }],
    ["Add my brother's car as an asset", {}],
    ["Add another asset called Bike", {}],
    ["Add my warehouse", {}],
    ["Add my shares in Holland", {}],
    ["Add an apartment and a house", {}],
  ])("%s", (request, expected) => {
    expect(resolveCreateEnums(request, "create_asset", en)).toEqual(expected);
  });

  it("offers create_asset without propertyType for a type word inside the quoted name, and without category unless one is named", () => {
    const valueFields = (request: string) => {
      const shaped = shapeCreateAssetDefinition(toolDefinitionFor(tool("create_asset")), request, en);
      const values = ((shaped.function.parameters as JsonObject).properties as JsonObject).values as JsonObject;
      return values.properties as JsonObject;
    };
    const lake = valueFields("Add my flat «Lake House» as a rental property");
    expect(lake).not.toHaveProperty("propertyType");
    expect(lake.category).toMatchObject({ const: "rental" });
    expect(lake.family).toMatchObject({ const: "real_estate" });
    const plain = valueFields("Add a house called Home");
    expect(plain).toHaveProperty("propertyType");
    expect(plain).not.toHaveProperty("category");
  });

  it("resolves a liability family for create_liability only", () => {
    expect(resolveCreateEnums("Add my Personal loans entry", "create_liability", en)).toEqual({ "values.family": "personal_loans" });
    expect(resolveCreateEnums("Buy an ETF", "update_asset", en)).toEqual({});
  });
});

describe("write-argument schemas", () => {
  const createAsset = toolDefinitionFor(tool("create_asset"));
  const exact = (revision = 4) => exactWriteArgumentSchema(createAsset, "json-schema", testContext(revision));
  const values = (schema: JsonObject) => (schema.properties as JsonObject).values as JsonObject;

  it("pins the session and the revision, so another revision is refused", () => {
    const schema = exact();
    const candidate = { documentSessionId: testContext().documentSessionId, expectedRevision: 4, values: { family: "securities", name: "World ETF" } };
    expect(validateJsonSchema(candidate, schema)).toBeUndefined();
    expect(validateJsonSchema({ ...candidate, expectedRevision: 3 }, schema)).toBeDefined();
    expect(validateJsonSchema({ ...candidate, documentSessionId: "other" }, schema)).toBeDefined();
  });

  it("pins an enum and keeps only the variants that agree with it, without touching its input", () => {
    const schema = exact();
    const before = JSON.stringify(schema);
    const pinned = pinValueFields(schema, { "values.family": "real_estate", "values.category": "rental" });
    expect(JSON.stringify(schema)).toBe(before);
    expect(pinValueFields(schema, {})).toBe(schema);
    const variants = values(pinned).anyOf as JsonObject[];
    expect(variants.length).toBeGreaterThan(0);
    for (const variant of variants) expect(((variant.properties as JsonObject).family as JsonObject).const).toBe("real_estate");
    expect(((values(pinned).properties as JsonObject).category as JsonObject).const).toBe("rental");
  });

  it("removes value fields everywhere", () => {
    const removed = removeValueFields(exact(), ["propertyType"]);
    expect(Object.keys(values(removed).properties as JsonObject)).not.toContain("propertyType");
    for (const variant of values(removed).anyOf as JsonObject[]) expect(Object.keys(variant.properties as JsonObject)).not.toContain("propertyType");
  });

  it("lists the optional paths of the candidate's variant and narrows to the admitted ones", () => {
    const schema = pinValueFields(exact(), { "values.family": "securities" });
    const candidate = { values: { family: "securities", name: "World ETF" } };
    const paths = optionalBusinessPaths(candidate, schema);
    expect(paths).toContain("values.notes");
    expect(paths).toContain("values.symbol");
    expect(paths).not.toContain("values.propertyType");
    expect(optionalBusinessPaths({ values: [] }, schema)).toEqual([]);
    const firstWrite = narrowWriteArgumentSchema(schema, ["values.notes"], true);
    expect(values(firstWrite).required).toEqual(expect.arrayContaining(["notes"]));
    expect(Object.keys(values(firstWrite).properties as JsonObject)).not.toContain("symbol");
    const recovery = narrowWriteArgumentSchema(schema, ["values.notes"], false);
    expect(values(recovery).required).not.toContain("notes");
  });
});
