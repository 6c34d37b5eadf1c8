// The flow diagram: a Sankey drawing of one view of the month's flow graph
// (global or by account), laid out by d3-sankey. Hovering or focusing a link
// or a node highlights it and shows its text in a status line; a hidden list
// reads every link to screen readers.

import { useId, useMemo, useState, type CSSProperties, type ReactNode } from "react";
import {
  budgetFlowLinkColor,
  budgetFlowNodeColor,
  isPassiveIncomeFlowNode,
  passiveIncomeGradientStops,
  projectBudgetFlowView,
  type BudgetFlowGraph,
  type BudgetFlowLink,
  type BudgetFlowNode,
  type BudgetFlowView,
} from "../../budget/flows";
import { flowLinkPath, layoutBudgetFlow, type LaidOutFlowNode } from "./flowLayout";

export interface BudgetFlowDiagramProps {
  readonly graph: BudgetFlowGraph;
  readonly labels: {
    readonly globalView: string;
    readonly byAccount: string;
    readonly summary: string;
    readonly from: string;
    readonly to: string;
  };
  readonly nodeLabel: (node: BudgetFlowNode) => string;
  readonly nodeDetail: (node: BudgetFlowNode) => string | undefined;
  readonly nodeIcon: (node: BudgetFlowNode) => ReactNode;
  /** An amount in the graph's currency, or in another currency. */
  readonly formatAmount: (value: number, currency?: string) => string;
}

type Selection = { readonly kind: "link" | "node"; readonly id: string } | undefined;

const halfWidth = 560;

export function BudgetFlowDiagram({ graph, labels, nodeLabel, nodeDetail, nodeIcon, formatAmount }: BudgetFlowDiagramProps) {
  const [view, setView] = useState<BudgetFlowView>("global");
  const [selection, setSelection] = useState<Selection>(undefined);
  const gradientId = `budget-flow-gradient-${useId().replace(/[^a-zA-Z0-9_-]/g, "")}`;
  const projected = useMemo(() => projectBudgetFlowView(graph, view), [graph, view]);
  const layout = useMemo(() => layoutBudgetFlow(projected), [projected]);
  const nodesById = useMemo(() => new Map(projected.nodes.map((node) => [node.id, node])), [projected]);

  const linkValue = (link: BudgetFlowLink) => {
    const others = link.originalAmounts.filter((amount) => amount.currency !== graph.currency);
    const main = formatAmount(link.value);
    return others.length === 0 ? main : `${main} (${others.map((amount) => formatAmount(amount.amount, amount.currency)).join(" · ")})`;
  };
  const labelOfId = (id: string) => {
    const node = nodesById.get(id);
    return node === undefined ? id : nodeLabel(node);
  };
  const linkText = (link: BudgetFlowLink) => `${labels.from} ${labelOfId(link.source)} ${labels.to} ${labelOfId(link.target)} · ${linkValue(link)}`;
  const nodeText = (laid: LaidOutFlowNode) => `${nodeLabel(laid.node)} · ${formatAmount(laid.value)}`;

  const selectedLink = selection?.kind === "link" ? projected.links.find((link) => link.id === selection.id) : undefined;
  const linkedNodes = new Set<string>();
  if (selection?.kind === "node") {
    linkedNodes.add(selection.id);
    for (const link of projected.links) {
      if (link.source === selection.id) linkedNodes.add(link.target);
      if (link.target === selection.id) linkedNodes.add(link.source);
    }
  } else if (selectedLink !== undefined) {
    linkedNodes.add(selectedLink.source);
    linkedNodes.add(selectedLink.target);
  }
  const statusText = (() => {
    if (selectedLink !== undefined) return linkText(selectedLink);
    if (selection?.kind === "node") {
      const laid = layout.nodes.find((item) => item.node.id === selection.id);
      if (laid !== undefined) return nodeText(laid);
    }
    return "\u00a0";
  })();
  const select = (next: Selection) => () => setSelection(next);
  const clear = () => setSelection(undefined);

  return (
    <div className="budget-flow-diagram" style={{ "--budget-flow-ratio": layout.height / layout.width } as CSSProperties}>
      <div className="budget-flow-switch" role="group" aria-label={labels.summary}>
        {(
          [
            ["global", labels.globalView],
            ["summary", labels.byAccount],
          ] as const
        ).map(([id, label]) => (
          <button
            key={id}
            type="button"
            className="budget-flow-view-button"
            aria-pressed={view === id}
            onClick={() => {
              setView(id);
              setSelection(undefined);
            }}
          >
            {label}
          </button>
        ))}
      </div>
      <svg
        className="budget-flow-svg"
        viewBox={`0 0 ${layout.width} ${layout.height}`}
        preserveAspectRatio="xMinYMin meet"
        role="img"
        aria-label={labels.summary}
        data-view={view}
      >
        <defs>
          <linearGradient id={gradientId} x1="0%" x2="100%" y1="0%" y2="0%">
            {passiveIncomeGradientStops.map(([offset, color]) => (
              <stop key={offset} offset={`${offset}%`} stopColor={color} />
            ))}
          </linearGradient>
        </defs>
        <g className="budget-flow-links" fill="none">
          {layout.links.map((laid) => {
            const passive = laid.link.kind === "income" && isPassiveIncomeFlowNode(laid.source.node);
            const active =
              selection === undefined ||
              (selection.kind === "link" && selection.id === laid.link.id) ||
              (selection.kind === "node" && (laid.link.source === selection.id || laid.link.target === selection.id));
            const opacity = active ? (passive ? 0.68 : 0.48) : 0.07;
            return (
              <path
                key={laid.link.id}
                data-link-id={laid.link.id}
                d={flowLinkPath(laid)}
                stroke={passive ? `url(#${gradientId})` : budgetFlowLinkColor(laid.link, nodesById)}
                strokeWidth={Math.max(1, laid.width)}
                strokeOpacity={opacity}
                tabIndex={0}
                role="img"
                aria-label={linkText(laid.link)}
                onMouseEnter={select({ kind: "link", id: laid.link.id })}
                onMouseLeave={clear}
                onFocus={select({ kind: "link", id: laid.link.id })}
                onBlur={clear}
              />
            );
          })}
        </g>
        <g className="budget-flow-nodes">
          {layout.nodes.map((laid) => {
            const { node } = laid;
            const color = budgetFlowNodeColor(node);
            const fill = isPassiveIncomeFlowNode(node) ? `url(#${gradientId})` : color;
            const opacity = selection === undefined || linkedNodes.has(node.id) ? 1 : 0.24;
            const height = Math.max(5, laid.y1 - laid.y0);
            const middle = (laid.y0 + laid.y1) / 2;
            const left = laid.x0 < halfWidth;
            return (
              <g
                key={node.id}
                data-node-id={node.id}
                opacity={opacity}
                tabIndex={0}
                role="img"
                aria-label={nodeText(laid)}
                onMouseEnter={select({ kind: "node", id: node.id })}
                onMouseLeave={clear}
                onFocus={select({ kind: "node", id: node.id })}
                onBlur={clear}
              >
                <rect x={laid.x0} y={laid.y0} width={laid.x1 - laid.x0} height={height} rx={4} fill={fill} />
                <NodeLabel laid={laid} left={left} middle={middle} color={color} label={nodeLabel(node)} detail={nodeDetail(node)} icon={nodeIcon(node)} value={formatAmount(laid.value)} />
              </g>
            );
          })}
        </g>
      </svg>
      <p className="budget-flow-status" aria-live="polite">
        {statusText}
      </p>
      <ul className="visually-hidden" aria-label={labels.summary}>
        {projected.links.map((link) => (
          <li key={link.id}>{`${labels.from} ${labelOfId(link.source)} ${labels.to} ${labelOfId(link.target)}: ${linkValue(link)}`}</li>
        ))}
      </ul>
    </div>
  );
}

function NodeLabel({ laid, left, middle, color, label, detail, icon, value }: {
  readonly laid: LaidOutFlowNode;
  readonly left: boolean;
  readonly middle: number;
  readonly color: string;
  readonly label: string;
  readonly detail: string | undefined;
  readonly icon: ReactNode;
  readonly value: string;
}) {
  const { node } = laid;
  if (node.kind === "account" || node.kind === "budget") {
    return (
      <foreignObject x={laid.x0 - 12 - 190} y={middle - 27} width={190} height={54} aria-hidden="true">
        <div className="budget-flow-box budget-flow-account-box">
          <strong>{label}</strong>
          {detail ? <span>{detail}</span> : null}
        </div>
      </foreignObject>
    );
  }
  if (node.kind === "income" || node.kind === "expense" || node.kind === "investment" || node.kind === "investment_goal") {
    const x = left ? laid.x0 - 12 - 165 : laid.x1 + 12;
    return (
      <foreignObject x={x} y={middle - 25} width={165} height={50} aria-hidden="true">
        <div className={`budget-flow-box budget-flow-category-box ${left ? "is-left" : "is-right"}`}>
          <span className="budget-flow-badge" style={{ color, background: `${color}1a` }}>
            {icon}
          </span>
          <span className="budget-flow-box-text">
            <span className="budget-flow-box-label">
              {isPassiveIncomeFlowNode(node) ? <span className="budget-flow-spark">✦ </span> : null}
              {label}
            </span>
            <strong>{value}</strong>
          </span>
        </div>
      </foreignObject>
    );
  }
  const x = left ? laid.x0 - 10 : laid.x1 + 10;
  const anchor = left ? "end" : "start";
  const balance = node.kind === "balance_source" || node.kind === "balance_sink";
  return (
    <g aria-hidden="true" className="budget-flow-text-label">
      <text x={x} y={middle} textAnchor={anchor} dominantBaseline="middle">
        {label}
      </text>
      {balance ? (
        <text x={x} y={middle + 13} textAnchor={anchor} dominantBaseline="middle" className="budget-flow-text-value">
          {value}
        </text>
      ) : null}
    </g>
  );
}
