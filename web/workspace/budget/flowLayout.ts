// The layout of the flow diagram: d3-sankey over one view of the flow graph,
// with node width 18, a vertical gap of 54, nodes and links kept in their
// given order, in the area from x 175 to 945 and y 26 to height - 26 of a
// 1120-wide picture.

import { sankey, type SankeyGraph } from "d3-sankey";
import { budgetFlowDiagramHeight, type BudgetFlowGraph, type BudgetFlowLink, type BudgetFlowNode } from "../../budget/flows";

export const flowDiagramWidth = 1120;
export const flowNodeWidth = 18;
export const flowNodeGap = 54;
export const flowAreaLeft = 175;
export const flowAreaRight = 945;
export const flowAreaInset = 26;

export interface LaidOutFlowNode {
  readonly node: BudgetFlowNode;
  readonly value: number;
  readonly x0: number;
  readonly x1: number;
  readonly y0: number;
  readonly y1: number;
}

export interface LaidOutFlowLink {
  readonly link: BudgetFlowLink;
  readonly source: LaidOutFlowNode;
  readonly target: LaidOutFlowNode;
  /** Band width. */
  readonly width: number;
  /** Vertical centre of the band at the source and at the target. */
  readonly y0: number;
  readonly y1: number;
}

export interface FlowLayout {
  readonly width: number;
  readonly height: number;
  readonly nodes: readonly LaidOutFlowNode[];
  readonly links: readonly LaidOutFlowLink[];
}

interface SankeyNodeDatum {
  readonly id: string;
  readonly node: BudgetFlowNode;
}
interface SankeyLinkDatum {
  readonly link: BudgetFlowLink;
}

/** Lays out a view of the flow graph; an empty layout when it has no link. */
export function layoutBudgetFlow(view: Pick<BudgetFlowGraph, "nodes" | "links">): FlowLayout {
  const height = budgetFlowDiagramHeight(view.nodes.length);
  if (view.links.length === 0) return { width: flowDiagramWidth, height, nodes: [], links: [] };
  const generator = sankey<SankeyNodeDatum, SankeyLinkDatum>()
    .nodeId((node) => node.id)
    .nodeWidth(flowNodeWidth)
    .nodePadding(flowNodeGap)
    .nodeSort(null as never)
    .linkSort(null as never)
    .extent([
      [flowAreaLeft, flowAreaInset],
      [flowAreaRight, height - flowAreaInset],
    ]);
  // d3-sankey writes its results into the objects it is given: give it copies.
  const graph: SankeyGraph<SankeyNodeDatum, SankeyLinkDatum> = generator({
    nodes: view.nodes.map((node) => ({ id: node.id, node })),
    links: view.links.map((link) => ({ source: link.source, target: link.target, value: link.value, link })),
  });
  const byId = new Map<string, LaidOutFlowNode>();
  const nodes = graph.nodes.map((datum) => {
    const laid: LaidOutFlowNode = { node: datum.node, value: datum.value ?? 0, x0: datum.x0 ?? 0, x1: datum.x1 ?? 0, y0: datum.y0 ?? 0, y1: datum.y1 ?? 0 };
    byId.set(datum.id, laid);
    return laid;
  });
  const links = graph.links.map((datum) => ({
    link: datum.link,
    source: byId.get((datum.source as SankeyNodeDatum).id) as LaidOutFlowNode,
    target: byId.get((datum.target as SankeyNodeDatum).id) as LaidOutFlowNode,
    width: datum.width ?? 0,
    y0: datum.y0 ?? 0,
    y1: datum.y1 ?? 0,
  }));
  return { width: flowDiagramWidth, height, nodes, links };
}

/** A horizontal cubic curve from the source's right edge to the target's left edge, control points at the middle x. */
export function flowLinkPath(link: LaidOutFlowLink): string {
  const x0 = link.source.x1;
  const x1 = link.target.x0;
  const middle = (x0 + x1) / 2;
  return `M${x0},${link.y0}C${middle},${link.y0} ${middle},${link.y1} ${x1},${link.y1}`;
}
