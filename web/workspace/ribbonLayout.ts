// The ribbon's adaptive layout: the largest density at which every group
// fits, else the small density with groups collapsed in descending order of
// collapse priority until the groups fit.

export type RibbonDensity = "large" | "medium" | "small";

export interface RibbonGroupMeasure {
  readonly id: string;
  /** Higher collapses first; equal priorities keep their order. */
  readonly priority: number;
  readonly widths: Readonly<Record<RibbonDensity | "collapsed", number>>;
}

export interface RibbonLayout {
  readonly density: RibbonDensity;
  /** Ids of the collapsed groups, in the order they collapsed. */
  readonly collapsed: readonly string[];
}

const densities: readonly RibbonDensity[] = ["large", "medium", "small"];

export function solveRibbonLayout(available: number, groups: readonly RibbonGroupMeasure[]): RibbonLayout {
  for (const density of densities) {
    const total = groups.reduce((sum, group) => sum + group.widths[density], 0);
    if (total <= available) return { density, collapsed: [] };
  }
  let total = groups.reduce((sum, group) => sum + group.widths.small, 0);
  // A stable sort keeps the order of appearance among equal priorities.
  const order = groups.map((group, index) => ({ group, index })).sort((a, b) => b.group.priority - a.group.priority || a.index - b.index);
  const collapsed: string[] = [];
  for (const { group } of order) {
    if (total <= available) break;
    if (group.widths.collapsed >= group.widths.small) continue;
    collapsed.push(group.id);
    total -= group.widths.small - group.widths.collapsed;
  }
  return { density: "small", collapsed };
}

/** Collapse priorities of the Home tab's groups; the Application group yields to Edit and File while the local AI is on. */
export function homeGroupPriorities(localAiEnabled: boolean): Readonly<Record<string, number>> {
  return { file: 70, edit: 90, portfolio: 30, add: 10, monitoring: 45, preferences: localAiEnabled ? 50 : 100 };
}

export function sameRibbonLayout(a: RibbonLayout, b: RibbonLayout): boolean {
  return a.density === b.density && a.collapsed.length === b.collapsed.length && a.collapsed.every((id, index) => b.collapsed[index] === id);
}
