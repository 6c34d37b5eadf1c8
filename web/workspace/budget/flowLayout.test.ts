import { describe, expect, it } from "vitest";
import type { BudgetEntry } from "../../document/types";
import { buildBudgetFlowGraph, projectBudgetFlowView } from "../../budget/flows";
import { computeBudgetMonth } from "../../budget/month";
import { budget, document, entry, savingsAccount } from "../../budget/testFixtures";
import { flowLinkPath, layoutBudgetFlow } from "./flowLayout";

const month = "2025-03";

function globalViewOf(entries: BudgetEntry[]) {
  const doc = document({ savingsAccountAssets: [savingsAccount("A", { accountType: "current_account" })], budgets: [budget("A", { entries })] });
  return projectBudgetFlowView(buildBudgetFlowGraph(doc, month, computeBudgetMonth(doc, month)), "global");
}

describe("flow diagram layout", () => {
  it("lays out a salary of 3,000 and rent of 1,000: income, budget, housing above the surplus, bands in proportion", () => {
    const view = globalViewOf([
      entry({ id: "salary", kind: "income", category: "salary", amount: 3000 }),
      entry({ id: "rent", kind: "expense", category: "housing", amount: 1000 }),
    ]);
    const layout = layoutBudgetFlow(view);
    expect(layout.height).toBe(420);
    expect(layout.nodes.map((node) => [node.node.id, node.x0])).toEqual([
      ["income:salary", 175],
      ["global-budget", 551],
      ["expense:housing", 927],
      ["global-balance-sink", 927],
    ]);
    const [housing, sink] = layout.nodes.slice(2);
    expect(housing.y1 + 54).toBeCloseTo(sink.y0, 6); // the given order and the gap of 54
    expect(housing.y0).toBeGreaterThanOrEqual(26);
    expect(sink.y1).toBeLessThanOrEqual(420 - 26 + 1e-9);
    // The right column is the tightest: (368 - 54) units share 3,000.
    const scale = (420 - 52 - 54) / 3000;
    expect(layout.links.map((link) => [link.link.id, link.width])).toEqual([
      ["global-income:income:salary", expect.closeTo(3000 * scale, 6)],
      ["global-use:expense:housing", expect.closeTo(1000 * scale, 6)],
      ["global-balance-sink-link", expect.closeTo(2000 * scale, 6)],
    ]);
    expect(flowLinkPath(layout.links[0])).toMatch(/^M193,[\d.]+C372,[\d.]+ 372,[\d.]+ 551,[\d.]+$/);
  });

  it("keeps the input order of a column instead of sorting it by size", () => {
    const view = globalViewOf([
      entry({ id: "salary", kind: "income", category: "salary", amount: 3000 }),
      entry({ id: "small", kind: "expense", category: "food", amount: 100 }),
      entry({ id: "big", kind: "expense", category: "housing", amount: 2000 }),
    ]);
    const layout = layoutBudgetFlow(view);
    const right = layout.nodes.filter((node) => node.x0 > 900);
    expect(right.map((node) => node.node.id)).toEqual(["expense:food", "expense:housing", "global-balance-sink"]);
    expect(right.every((node, index) => index === 0 || node.y0 > right[index - 1].y1)).toBe(true);
  });

  it("gives an empty layout without links", () => {
    expect(layoutBudgetFlow({ nodes: [], links: [] }).links).toEqual([]);
  });
});
