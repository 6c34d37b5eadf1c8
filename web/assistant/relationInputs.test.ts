import { describe, expect, it } from "vitest";
import { getMcpTool } from "../mcp/catalogue";
import { declares } from "./fixtures/schemaPaths";
import type { JsonObject } from "./jsonValues";
import { relationFamilies } from "./derivedRelations";
import { relationInputs, relationReads } from "./relationInputs";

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
