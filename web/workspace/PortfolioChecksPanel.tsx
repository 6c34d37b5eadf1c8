// The checks panel: one card per check, unread marks, and the correction of
// each (a missing rate, or the budget of a transfer cycle).

import { useEffect, useRef } from "react";
import { AlertTriangle } from "../dialogs/icons";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { fillPlaceholders } from "../i18n/messages";
import { fillMessage } from "../i18n/plural";
import { checksTexts } from "./checksTexts";
import type { Check } from "./portfolioChecks";

export interface ChecksEntry {
  readonly check: Check;
  readonly read: boolean;
}

export interface PortfolioChecksPanelProps {
  readonly locale: Locale;
  readonly entries: readonly ChecksEntry[];
  readonly documentOpen: boolean;
  readonly pendingRates: boolean;
  readonly onRead: (id: string, signature: string) => void;
  /** Absent for a kind that has no correction here. */
  readonly onCorrect?: (check: Check) => ((() => void) | undefined);
  /** Whether the checks tab is the one shown: cards count as read only then. */
  readonly active: boolean;
  /** Scrolls the card of `id` into view, once per request. */
  readonly focusRequest?: { readonly id: string; readonly requestId: number };
}

function monthLabel(month: string, locale: Locale): string {
  const [y, m] = month.split("-").map(Number);
  if (!y || !m) return month;
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { month: "long", year: "numeric" }).format(new Date(y, m - 1, 15, 12));
}

export function checkTitle(check: Check, locale: Locale): string {
  const t = checksTexts[locale];
  if (check.kind === "transfer-cycle") return t.cycleTitle;
  return fillPlaceholders(t.rateTitle, { pair: `${check.pair?.from ?? ""}/${check.pair?.to ?? ""}` });
}

export function checkImpactText(check: Check, locale: Locale): string {
  const t = checksTexts[locale];
  if (check.kind === "transfer-cycle") return t.cycleImpact;
  const parts: string[] = [];
  if (check.impacts.length === 0 || check.impacts.includes("portfolio")) parts.push(t.rateImpact);
  if (check.impacts.includes("budget")) parts.push(t.budgetImpact);
  if (check.impacts.includes("analysis")) parts.push(t.analysisImpact);
  return parts.join(" ");
}

/** True when a visible dialog, menu, list box or busy element is on the page. */
export function hasVisibleOverlay(root: Document = document): boolean {
  const candidates = root.querySelectorAll('[role="dialog"], [role="alertdialog"], [role="menu"], [role="listbox"], [aria-busy="true"]');
  return [...candidates].some((el) => !el.closest('[hidden], [aria-hidden="true"]') && (el as HTMLElement).getClientRects().length > 0);
}

function CheckCard({ entry, locale, onRead, onCorrect, observe, active }: {
  entry: ChecksEntry;
  active: boolean;
  locale: Locale;
  onRead: (id: string, signature: string) => void;
  onCorrect?: () => void;
  observe: (element: Element, read: () => void) => () => void;
}) {
  const t = checksTexts[locale];
  const { check, read } = entry;
  const summary = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (read || !summary.current) return undefined;
    return observe(summary.current, () => onRead(check.id, check.signature));
  }, [read, check.id, check.signature, onRead, active]); // eslint-disable-line react-hooks/exhaustive-deps
  return (
    <li className={`portfolio-check severity-${check.severity}${read ? "" : " is-unread"}`} data-check-id={check.id}>
      <div ref={summary} className="portfolio-check-summary">
        <span className="portfolio-check-severity">
          <AlertTriangle size={16} />
          {check.severity === "error" ? t.error : t.warning}
          {read ? null : <span className="portfolio-check-unread-dot" role="img" aria-label={fillMessage(locale, t.unread, { count: 1 })} />}
        </span>
        <strong className="portfolio-check-title">{checkTitle(check, locale)}</strong>
        {check.month ? <span className="portfolio-check-month">{monthLabel(check.month, locale)}</span> : null}
        <p>{checkImpactText(check, locale)}</p>
      </div>
      {check.affected.length > 0 ? (
        <details>
          <summary>{`${t.affected} · ${check.affected.length}`}</summary>
          <ul>
            {check.affected.map((item) => (
              <li key={item.id}>{item.name || item.id}</li>
            ))}
          </ul>
        </details>
      ) : null}
      {onCorrect ? (
        <button type="button" onClick={onCorrect}>
          {check.kind === "currency" ? t.fixRate : t.openBudget}
        </button>
      ) : null}
    </li>
  );
}

export function PortfolioChecksPanel({ locale, entries, documentOpen, pendingRates, onRead, onCorrect, active, focusRequest }: PortfolioChecksPanelProps) {
  const t = checksTexts[locale];
  const list = useRef<HTMLOListElement>(null);
  const unread = entries.filter((e) => !e.read).length;
  // A card counts as read once 60 % of its summary is visible in the list while the tab is shown and no overlay is.
  const observe = (element: Element, read: () => void) => {
    if (!active || typeof IntersectionObserver !== "function") return () => undefined;
    const observer = new IntersectionObserver(
      (records) => {
        if (records.some((r) => r.intersectionRatio >= 0.6) && !hasVisibleOverlay()) read();
      },
      { root: list.current, threshold: [0.6] },
    );
    observer.observe(element);
    return () => observer.disconnect();
  };
  useEffect(() => {
    if (focusRequest === undefined) return;
    const card = list.current?.querySelector(`[data-check-id="${CSS.escape(focusRequest.id)}"]`);
    card?.scrollIntoView?.({ block: "nearest", behavior: "auto" });
  }, [focusRequest?.requestId]); // eslint-disable-line react-hooks/exhaustive-deps
  const emptyText = !documentOpen ? t.noDocument : pendingRates ? t.checking : t.empty;
  return (
    <section id="workspace-checks-panel" className="workspace-checks-panel" aria-label={t.title}>
      <p className="portfolio-checks-status" role="status">
        {fillMessage(locale, t.active, { count: entries.length })} · {fillMessage(locale, t.unread, { count: unread })}
        {pendingRates && entries.length > 0 ? ` · ${t.checking}` : ""}
      </p>
      {entries.length === 0 ? (
        <p className="portfolio-checks-empty">{emptyText}</p>
      ) : (
        <ol ref={list} className="portfolio-checks-list">
          {entries.map((entry) => (
            <CheckCard
              key={entry.check.id}
              entry={entry}
              locale={locale}
              onRead={onRead}
              onCorrect={onCorrect?.(entry.check)}
              observe={observe}
              active={active}
            />
          ))}
        </ol>
      )}
    </section>
  );
}
