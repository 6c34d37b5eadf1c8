import { describe, expect, it } from "vitest";
import { getMcpTool } from "../mcp/catalogue";
import { resolveSchemaReference } from "./jsonSchema";
import { isRecord, type JsonObject } from "./jsonValues";
import { relationFamilies } from "./derivedRelations";
import { relationInputs, relationReads } from "./relationInputs";

/** The schemas a node stands for: itself, its reference, and its variants. */
function alternatives(root: JsonObject, node: unknown, depth = 0): JsonObject[] {
  if (!isRecord(node) || depth > 16) return [];
  const found: JsonObject[] = [node];
  if (typeof node.$ref === "string") found.push(...alternatives(root, resolveSchemaReference(root, node.$ref), depth + 1));
  for (const key of ["anyOf", "oneOf", "allOf"]) {
    const list = node[key];
    if (Array.isArray(list)) for (const member of list) found.push(...alternatives(root, member, depth + 1));
  }
  return found;
}

/** True when the path names a member the schema declares; a list item's member may also sit under `persisted`. */
function declares(root: JsonObject, path: string): boolean {
  let nodes: unknown[] = [root];
  for (const step of path.split(".")) {
    const list = step.endsWith("[]");
    const name = list ? step.slice(0, -2) : step;
    const next: unknown[] = [];
    for (const node of nodes) {
      for (const option of alternatives(root, node)) {
        const properties = isRecord(option.properties) ? option.properties : {};
        if (Object.hasOwn(properties, name)) next.push(properties[name]);
        const persisted = properties.persisted;
        for (const inner of alternatives(root, persisted)) if (isRecord(inner.properties) && Object.hasOwn(inner.properties, name)) next.push(inner.properties[name]);
      }
    }
    nodes = list ? next.flatMap((node) => alternatives(root, node).map((option) => option.items).filter((items) => items !== undefined)) : next;
    if (nodes.length === 0) return false;
  }
  return true;
}

describe("the inputs of the derived relations", () => {
  const rows = Object.entries(relationInputs).flatMap(([family, inputs]) => inputs.flatMap((input) => input.paths.map((path) => [family, input.tool, path] as const)));

  it.each(rows)("%s reads %s %s, which its output schema declares", (_family, tool, path) => {
    const schema = getMcpTool(tool)?.outputSchema;
    expect(schema, tool).toBeDefined();
    expect(declares(schema as JsonObject, path)).toBe(true);
  });

  it("catches a member the tool does not return at that place", () => {
    const projection = getMcpTool("get_investment_goal_projection")!.outputSchema as JsonObject;
    expect(declares(projection, "data.type")).toBe(false);
    expect(declares(projection, "data.goal.type")).toBe(true);
  });

  it("has a row for every family the builders run, and no row without a builder", () => {
    expect([...new Set(relationFamilies)].sort()).toEqual(Object.keys(relationInputs).sort());
  });

  it("hands a builder only the reads of the tools its row declares", () => {
    const summary = { data: { derived: { netVorevi: 10 } } };
    const source = { latest: () => summary, all: () => [summary], snapshotKey: undefined };
    const reads = relationReads("records", source, { month: "2026-01", built: {} });
    expect(reads.data("get_portfolio_summary")).toEqual(summary.data);
    expect(() => reads.latest("list_assets")).toThrow("the records relations read list_assets, which their inputs do not declare");
    expect(() => reads.all("get_vorevi_history")).toThrow("which their inputs do not declare");
    expect(() => relationReads("unknownFamily", source, { month: "2026-01", built: {} })).toThrow("no inputs declared for the family unknownFamily");
  });
});
