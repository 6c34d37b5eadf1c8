import { describe, expect, it } from "vitest";
import { homeGroupPriorities, solveRibbonLayout, type RibbonGroupMeasure } from "./ribbonLayout";

function group(id: string, priority: number, large: number, medium: number, small: number, collapsed: number): RibbonGroupMeasure {
  return { id, priority, widths: { large, medium, small, collapsed } };
}

const priorities = homeGroupPriorities(false);
const home = [
  group("file", priorities.file!, 400, 300, 200, 80),
  group("edit", priorities.edit!, 100, 90, 60, 80),
  group("portfolio", priorities.portfolio!, 250, 200, 120, 80),
  group("add", priorities.add!, 250, 200, 120, 80),
  group("monitoring", priorities.monitoring!, 200, 160, 100, 80),
  group("preferences", priorities.preferences!, 150, 120, 100, 80),
];

describe("solveRibbonLayout", () => {
  it.each([
    [1400, { density: "large", collapsed: [] }],
    [1070, { density: "medium", collapsed: [] }],
    [700, { density: "small", collapsed: [] }],
    // Application (100) first; Edit (90) is never narrower collapsed; then File (70).
    [690, { density: "small", collapsed: ["preferences"] }],
    [570, { density: "small", collapsed: ["preferences", "file"] }],
    [540, { density: "small", collapsed: ["preferences", "file", "monitoring"] }],
    [520, { density: "small", collapsed: ["preferences", "file", "monitoring", "portfolio"] }],
    // Nothing fits: every group that can collapse is collapsed.
    [100, { density: "small", collapsed: ["preferences", "file", "monitoring", "portfolio", "add"] }],
  ])("at %i px", (available, expected) => {
    expect(solveRibbonLayout(available, home)).toEqual(expected);
  });

  it("with the local AI on, the Application group waits until Edit and File have collapsed", () => {
    const ai = homeGroupPriorities(true);
    const groups = home.map((entry) => ({ ...entry, priority: ai[entry.id]!, widths: entry.id === "edit" ? { ...entry.widths, collapsed: 40 } : entry.widths }));
    expect(solveRibbonLayout(690, groups).collapsed).toEqual(["edit"]);
    expect(solveRibbonLayout(600, groups).collapsed).toEqual(["edit", "file"]);
    expect(solveRibbonLayout(540, groups).collapsed).toEqual(["edit", "file", "preferences"]);
  });

  it("equal priorities collapse in their order of appearance", () => {
    const groups = [group("a", 5, 100, 100, 100, 10), group("b", 5, 100, 100, 100, 10)];
    expect(solveRibbonLayout(150, groups).collapsed).toEqual(["a"]);
  });
});
