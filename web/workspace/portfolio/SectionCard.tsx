// The collapsible card every portfolio section and depositary uses: a header
// with icon, title, metrics and actions, and the content while expanded.

import type { CSSProperties, ReactNode } from "react";
import { ChevronMark } from "../../dialogs/icons";

export interface SectionMetric {
  readonly icon?: ReactNode;
  readonly value: string;
  readonly label: string;
  readonly valueClass?: string;
  readonly layout: "metric-count" | "metric-amount" | "metric-rate";
}

export interface SectionAction {
  readonly label: string;
  readonly icon?: ReactNode;
  readonly run: () => void;
}

export interface SectionCardProps {
  readonly id: string;
  readonly title: string;
  readonly icon: ReactNode;
  readonly color: string;
  readonly metrics: readonly SectionMetric[];
  readonly children?: ReactNode;
  readonly className?: string;
  readonly actions?: readonly SectionAction[];
  readonly expanded: boolean;
  readonly visualOrder?: number;
  readonly onToggle: () => void;
}

export function SectionCard({ id, title, icon, color, metrics, children, className, actions = [], expanded, visualOrder, onToggle }: SectionCardProps) {
  const style = { "--section-card-color": color, order: visualOrder } as CSSProperties;
  const contentId = `page-section-${id}-content`;
  return (
    <section id={`page-section-${id}`} className={`section-card ${className ?? ""}`.trim()} style={style} aria-label={title}>
      <div className="section-card-header">
        <button type="button" className="section-card-toggle" aria-expanded={expanded} aria-controls={contentId} onClick={onToggle}>
          <span className="section-card-icon">{icon}</span>
          <h2 className="section-card-title">{title}</h2>
          <span className="section-card-chevron" data-expanded={expanded}>
            <ChevronMark size={18} />
          </span>
        </button>
        <dl className="section-card-metrics">
          {metrics.map((metric) => (
            <div key={metric.label} className={`section-card-metric ${metric.layout}`}>
              <dt>{metric.label}</dt>
              <dd className={metric.valueClass}>{metric.value}</dd>
            </div>
          ))}
        </dl>
        {actions.length > 0 ? (
          <div className="section-card-actions">
            {actions.map((action) => (
              <button key={action.label} type="button" className="section-card-action" onClick={action.run}>
                {action.icon}
                {action.label}
              </button>
            ))}
          </div>
        ) : null}
      </div>
      {expanded ? (
        <div id={contentId} className="section-card-content">
          {children}
        </div>
      ) : null}
    </section>
  );
}
