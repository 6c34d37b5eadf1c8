// The goals page (page id "objectives"): the goals overview (monthly effort
// against the budget's investment capacity), the portfolio projection, and
// the goals as cards or as a reorderable list. Every change goes through
// `updateDocument` and is undoable, except the choice of view mode.

import { Suspense, lazy, useEffect, useMemo, useRef, useState, type DragEvent, type KeyboardEvent, type ReactNode } from "react";
import {
  findGoalBudgetEntry,
  goalCurrency,
  goalMonthlyContribution,
  investmentGoalPlanner,
  investmentGoalsSummary,
  projectInvestmentGoal,
  usesTargetDateContribution,
  type GoalProjection,
} from "../../analysis/goals";
import { investmentCapacitySummary, isGoalInvestedThisMonth } from "../../budget/projection";
import { localIsoDate } from "../../document/dates";
import type { InvestmentGoal, VoreviDocument } from "../../document/types";
import { Plus, Target, Wallet } from "../../dialogs/icons";
import { Check, EllipsisVertical, GripVertical, LayoutGrid, List } from "./goalGlyphs";
import { uiText } from "../../dialogs/texts";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import type { PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { budgetState, capacityComparison, currentMonthComparison, horizonYears, keyboardMove, withReorderedGoals, withToggledGoalState, type Comparison } from "./goalActions";
import { goalSlots, openInvestmentGoalDialog, requestEntryFocus, useGoalChannel } from "./goalNavigation";
import {
  currentFigureLabelKey,
  goalFormats,
  goalProblemText,
  goalScopeDisplayLabel,
  goalStatusLabel,
  goalTypeLabel,
  metricText,
  type GoalFormats,
} from "./goalPresentation";
import { createInvestmentGoal } from "../../analysis/goals";
import "./goals.css";


const GoalProjectionsView = lazy(() => import("./GoalProjectionsView").then((module) => ({ default: module.GoalProjectionsView })));

export const compactGoalsQuery = "(max-width: 760px), (max-height: 500px)";

function useMediaQuery(query: string): boolean {
  const read = () => typeof window !== "undefined" && typeof window.matchMedia === "function" && window.matchMedia(query).matches;
  const [matches, setMatches] = useState(read);
  useEffect(() => {
    if (typeof window.matchMedia !== "function") return undefined;
    const list = window.matchMedia(query);
    const update = () => setMatches(list.matches);
    update();
    list.addEventListener?.("change", update);
    window.addEventListener("resize", update);
    return () => {
      list.removeEventListener?.("change", update);
      window.removeEventListener("resize", update);
    };
  }, [query]);
  return matches;
}

export function GoalsPage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const formats = useMemo(() => goalFormats(locale, document.primaryCurrency, document.obfuscateValues), [locale, document.primaryCurrency, document.obfuscateValues]);
  const goals = document.investmentGoals ?? [];
  const addGoal = () => openInvestmentGoalDialog(workspace, createInvestmentGoal(workspace.latestDocument()));
  return (
    <div className="goals-page">
      <GoalsOverview document={document} locale={locale} formats={formats} onAdd={addGoal} onConfigureBudget={() => workspace.showPage("budget")} />
      {goals.length > 0 ? (
        <section id="page-section-investment-goals-projections" className="page-section-anchor goals-projections-section" aria-labelledby="goal-projections-title">
          <Suspense fallback={null}>
            <GoalProjectionsView document={document} locale={locale} />
          </Suspense>
        </section>
      ) : null}
      <InvestmentGoalList document={document} locale={locale} formats={formats} />
    </div>
  );
}

function comparisonText(locale: Locale, comparison: Comparison, formats: GoalFormats, keys: { unavailable: string; insufficient: string; remaining: string; covers: string }): string {
  switch (comparison.kind) {
    case "unavailable":
      return uiText(locale, keys.unavailable);
    case "covers":
      return uiText(locale, keys.covers);
    default:
      return uiText(locale, keys[comparison.kind], { amount: formats.money(comparison.amount) });
  }
}

function monthLabel(locale: Locale, month: string): string {
  const [year, monthNumber] = month.split("-").map(Number) as [number, number];
  const text = new Intl.DateTimeFormat(toBcp47Locale(locale), { month: "long", year: "numeric", timeZone: "UTC" }).format(new Date(Date.UTC(year, monthNumber - 1, 1)));
  return text.charAt(0).toLocaleUpperCase(toBcp47Locale(locale)) + text.slice(1);
}

function Figure({ label, value, detail, className = "" }: { readonly label: string; readonly value: string; readonly detail?: ReactNode; readonly className?: string }) {
  return (
    <div className={`goals-figure ${className}`.trim()}>
      <span className="goals-figure-label">{label}</span>
      <strong className="goals-figure-value">{value}</strong>
      {detail !== undefined ? <span className="goals-figure-detail">{detail}</span> : null}
    </div>
  );
}

function GoalsOverview({ document, locale, formats, onAdd, onConfigureBudget }: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly formats: GoalFormats;
  readonly onAdd: () => void;
  readonly onConfigureBudget: () => void;
}) {
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);
  const goals = document.investmentGoals ?? [];
  const month = localIsoDate().slice(0, 7);
  const figures = useMemo(() => {
    if (goals.length === 0) return undefined;
    return {
      summary: investmentGoalsSummary(document),
      capacity: investmentCapacitySummary(document, month, { goalPlanner: investmentGoalPlanner }),
      state: budgetState(document),
    };
  }, [document, goals.length, month]);

  if (figures === undefined) {
    return (
      <section id="page-section-investment-goals-overview" className="page-section-anchor goals-empty-state" aria-label={text("investmentGoals.emptyTitle")}>
        <span className="goals-empty-icon" aria-hidden="true">
          <Target size={40} />
        </span>
        <h2>{text("investmentGoals.emptyTitle")}</h2>
        <p>{text("investmentGoals.emptyHelp")}</p>
        <button type="button" className="primary-action" onClick={onAdd}>
          <Plus size={18} />
          {text("investmentGoals.add")}
        </button>
      </section>
    );
  }
  const { summary, capacity, state } = figures;
  const years = horizonYears(summary);
  const horizon =
    years === undefined
      ? formats.unavailable
      : years[0] === years[1]
        ? years[0] === 1
          ? text("investmentGoals.overviewHorizonOneYear")
          : text("investmentGoals.overviewDurationYears", { years: years[0] })
        : text("investmentGoals.overviewHorizonRangeYears", { minimum: years[0], maximum: years[1] });
  return (
    <section id="page-section-investment-goals-overview" className="page-section-anchor goals-overview" aria-labelledby="goals-overview-title">
      <h2 id="goals-overview-title" className="goals-section-title">
        {text("investmentGoals.overviewSection")}
      </h2>
      <div className="goals-overview-grid">
        <Figure label={text("investmentGoals.overviewMonthlyEffort")} value={formats.money(summary.totalMonthlyEffort)} detail={text("investmentGoals.overviewActiveGoalsOnly")} />
        <Figure
          label={text("investmentGoals.overviewGoalCount")}
          value={String(goals.length)}
          detail={text("investmentGoals.overviewGoalCountDetail", { active: summary.activeCount, paused: summary.pausedCount })}
        />
        <Figure label={text("investmentGoals.overviewAverageHorizon")} value={horizon} detail={text("investmentGoals.overviewCalculableGoals", { count: summary.calculableHorizonCount })} />
      </div>
      <div className="goals-budgeting-card">
        <h3>{text("investmentGoals.overviewBudgeting")}</h3>
        {state !== "complete" ? (
          <div className="goals-budget-setup">
            <strong>{text(state === "missing" ? "investmentGoals.overviewBudgetMissingTitle" : "investmentGoals.overviewBudgetIncompleteTitle")}</strong>
            <p>{text("investmentGoals.overviewBudgetSetupHelp")}</p>
            <button type="button" onClick={onConfigureBudget}>
              <Wallet size={18} />
              {text("investmentGoals.overviewConfigureBudget")}
            </button>
          </div>
        ) : (
          <div className="goals-overview-grid">
            <Figure
              label={text("investmentGoals.overviewAvailableToInvest")}
              value={formats.money(capacity.investmentCapacity)}
              detail={comparisonText(locale, capacityComparison(capacity, summary), formats, {
                unavailable: "investmentGoals.overviewCapacityUnavailable",
                insufficient: "investmentGoals.overviewCapacityInsufficient",
                remaining: "investmentGoals.overviewCapacityRemaining",
                covers: "investmentGoals.overviewCapacityCovers",
              })}
            />
            <Figure
              label={text("investmentGoals.overviewGoalsInBudget")}
              value={text("investmentGoals.overviewGoalsInBudgetValue", { integrated: capacity.integratedGoalCount, total: goals.length })}
              detail={text("investmentGoals.overviewGoalsInBudgetDetail")}
            />
            <Figure label={text("investmentGoals.overviewMonthlyGoalDebits")} value={formats.money(capacity.monthlyGoalDebits)} detail={text("investmentGoals.overviewBudgetedActiveGoals")} />
            <Figure
              label={`${text("investmentGoals.overviewCurrentCapacity")} (${monthLabel(locale, month)})`}
              value={formats.money(capacity.availableThisMonth)}
              detail={comparisonText(locale, currentMonthComparison(capacity), formats, {
                unavailable: "investmentGoals.overviewCurrentCapacityUnavailable",
                insufficient: "investmentGoals.overviewCurrentCapacityInsufficient",
                remaining: "investmentGoals.overviewCurrentCapacityRemaining",
                covers: "investmentGoals.overviewCurrentCapacityCovers",
              })}
            />
            <Figure
              label={text("investmentGoals.overviewAlreadyInvested")}
              value={formats.money(capacity.alreadyInvestedThisMonth)}
              detail={text("investmentGoals.overviewCompletedGoals", { count: capacity.completedGoalCount })}
            />
            <Figure
              label={text("investmentGoals.overviewRemainingToInvest")}
              value={formats.money(capacity.remainingToInvestThisMonth)}
              detail={text("investmentGoals.overviewRemainingGoals", { count: capacity.remainingGoalCount })}
            />
          </div>
        )}
      </div>
    </section>
  );
}

interface GoalEntry {
  readonly goal: InvestmentGoal;
  readonly projection: GoalProjection;
  readonly budgetEntry: ReturnType<typeof findGoalBudgetEntry>;
  readonly investedThisMonth: boolean;
}

function InvestmentGoalList({ document, locale, formats }: { readonly document: VoreviDocument; readonly locale: Locale; readonly formats: GoalFormats }) {
  const workspace = useWorkspace();
  const { highlightedGoalId } = useGoalChannel();
  const compact = useMediaQuery(compactGoalsQuery);
  const storedMode = document.investmentGoalDisplayMode === "list" ? "list" : "card";
  const mode = compact ? "card" : storedMode;
  const goals = document.investmentGoals ?? [];
  const entries = useMemo<readonly GoalEntry[]>(
    () =>
      goals.map((goal) => ({
        goal,
        projection: projectInvestmentGoal(document, goal),
        budgetEntry: findGoalBudgetEntry(document, goal.id),
        investedThisMonth: isGoalInvestedThisMonth(document, goal.id, undefined, { goalPlanner: investmentGoalPlanner }),
      })),
    [document, goals],
  );
  const [drag, setDrag] = useState<{ readonly id: string; readonly overId?: string; readonly placement?: "before" | "after" } | undefined>(undefined);
  if (goals.length === 0) return null;
  const text = (key: string, values?: Record<string, string | number>) => uiText(locale, key, values);

  const setMode = (next: "card" | "list") =>
    workspace.updateDocument((latest) => (latest.investmentGoalDisplayMode === next ? latest : { ...latest, investmentGoalDisplayMode: next }), { undoable: false });
  const actions = (goal: InvestmentGoal): GoalActions => ({
    edit: () => openInvestmentGoalDialog(workspace, goal),
    toggleState: () => workspace.updateDocument((latest) => withToggledGoalState(latest, goal.id)),
    remove: () => workspace.openDialog(goalSlots.deleteConfirmation, { goalId: goal.id }),
    openBudget: (entry) => requestEntryFocus(workspace, entry),
  });
  const move = (movedId: string, targetId: string, placement: "before" | "after") => workspace.updateDocument((latest) => withReorderedGoals(latest, movedId, targetId, placement));

  return (
    <section id="page-section-investment-goals" className="page-section-anchor goals-list-section" aria-labelledby="goals-list-title">
      <div className="goals-list-header">
        <h2 id="goals-list-title" className="goals-section-title">
          {text("investmentGoals.unifiedSection")}
        </h2>
        <div className="goals-view-toggle" role="group" aria-label={text("investmentGoals.displayMode")}>
          <button type="button" aria-pressed={storedMode === "card"} aria-label={text("investmentGoals.cardView")} title={text("investmentGoals.cardView")} onClick={() => setMode("card")}>
            <LayoutGrid size={18} />
          </button>
          <button type="button" aria-pressed={storedMode === "list"} aria-label={text("investmentGoals.listView")} title={text("investmentGoals.listView")} onClick={() => setMode("list")}>
            <List size={18} />
          </button>
        </div>
      </div>
      {mode === "card" ? (
        <div className="goals-card-grid" data-view="card">
          {entries.map((entry) => (
            <InvestmentGoalCard key={entry.goal.id} entry={entry} document={document} locale={locale} formats={formats} highlighted={highlightedGoalId === entry.goal.id} actions={actions(entry.goal)} />
          ))}
        </div>
      ) : (
        <div className="goals-list" data-view="list" role="list">
          {entries.map((entry) => (
            <InvestmentGoalListRow
              key={entry.goal.id}
              entry={entry}
              document={document}
              locale={locale}
              formats={formats}
              highlighted={highlightedGoalId === entry.goal.id}
              actions={actions(entry.goal)}
              dragging={drag?.id === entry.goal.id}
              dropPlacement={drag !== undefined && drag.id !== entry.goal.id && drag.overId === entry.goal.id ? drag.placement : undefined}
              onDragStart={(event) => {
                event.dataTransfer.setData("text/plain", entry.goal.id);
                event.dataTransfer.effectAllowed = "move";
                setDrag({ id: entry.goal.id });
              }}
              onDragOver={(event) => {
                if (drag === undefined || drag.id === entry.goal.id) return;
                event.preventDefault();
                const box = event.currentTarget.getBoundingClientRect();
                const placement = event.clientY < box.top + box.height / 2 ? "before" : "after";
                if (drag.overId !== entry.goal.id || drag.placement !== placement) setDrag({ ...drag, overId: entry.goal.id, placement });
              }}
              onDrop={(event) => {
                event.preventDefault();
                const moved = drag?.id ?? event.dataTransfer.getData("text/plain");
                const placement = drag?.placement ?? "before";
                setDrag(undefined);
                if (moved && moved !== entry.goal.id) move(moved, entry.goal.id, placement);
              }}
              onDragEnd={() => setDrag(undefined)}
              onHandleKey={(event) => {
                const direction = event.key === "ArrowUp" ? "up" : event.key === "ArrowDown" ? "down" : undefined;
                if (direction === undefined) return;
                event.preventDefault();
                const target = keyboardMove(goals, entry.goal.id, direction);
                if (target === undefined) return;
                move(entry.goal.id, target.targetId, target.placement);
                const handleId = `goal-handle-${entry.goal.id}`;
                requestAnimationFrame(() => window.document.getElementById(handleId)?.focus());
              }}
            />
          ))}
        </div>
      )}
    </section>
  );
}

interface GoalActions {
  readonly edit: () => void;
  readonly toggleState: () => void;
  readonly remove: () => void;
  readonly openBudget: (entry: { readonly budgetId: string; readonly accountId: string; readonly entryId: string }) => void;
}

function goalClasses(base: string, entry: GoalEntry, highlighted: boolean): string {
  return [base, `type-${entry.goal.type.replace(/_/g, "-")}`, `status-${entry.projection.status}`, highlighted ? "investment-goal-highlight" : ""].filter(Boolean).join(" ");
}

function GoalMenu({ goal, locale, actions }: { readonly goal: InvestmentGoal; readonly locale: Locale; readonly actions: GoalActions }) {
  const [open, setOpen] = useState(false);
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return undefined;
    const close = (event: PointerEvent) => {
      if (!ref.current?.contains(event.target as Node)) setOpen(false);
    };
    const escape = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        setOpen(false);
      }
    };
    window.document.addEventListener("pointerdown", close);
    window.document.addEventListener("keydown", escape, true);
    return () => {
      window.document.removeEventListener("pointerdown", close);
      window.document.removeEventListener("keydown", escape, true);
    };
  }, [open]);
  const label = uiText(locale, "investmentGoals.actions");
  const choose = (run: () => void) => () => {
    setOpen(false);
    run();
  };
  return (
    <div className="goal-menu" ref={ref}>
      <button type="button" className="goal-icon-button" aria-label={label} title={label} aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen(!open)}>
        <EllipsisVertical size={18} />
      </button>
      {open ? (
        <div className="goal-menu-list" role="menu" aria-label={label}>
          <button type="button" role="menuitem" onClick={choose(actions.edit)}>
            {uiText(locale, "investmentGoals.edit")}
          </button>
          <button type="button" role="menuitem" onClick={choose(actions.toggleState)}>
            {uiText(locale, goal.state === "paused" ? "investmentGoals.resume" : "investmentGoals.pause")}
          </button>
          <button type="button" role="menuitem" className="goal-menu-danger" onClick={choose(actions.remove)}>
            {uiText(locale, "common.delete")}
          </button>
        </div>
      ) : null}
    </div>
  );
}

function BudgetButton({ entry, locale, actions }: { readonly entry: GoalEntry; readonly locale: Locale; readonly actions: GoalActions }) {
  if (entry.budgetEntry === null) return null;
  const label = uiText(locale, "investmentGoals.openBudget");
  const budgetEntry = entry.budgetEntry;
  return (
    <button type="button" className="goal-icon-button goal-budget-button" aria-label={label} title={label} onClick={() => actions.openBudget(budgetEntry)}>
      <Wallet size={18} />
      {entry.investedThisMonth ? (
        <span className="goal-budget-badge" role="img" aria-label={uiText(locale, "investmentGoals.investmentCompletedThisMonth")} title={uiText(locale, "investmentGoals.investmentCompletedThisMonth")}>
          <Check size={10} />
        </span>
      ) : null}
    </button>
  );
}

function ProgressBar({ projection, locale, scale }: { readonly projection: GoalProjection; readonly locale: Locale; readonly scale: boolean }) {
  const value = Math.min(100, Math.max(0, Number.isFinite(projection.progressPercent) ? projection.progressPercent : 0));
  const rounded = Math.round(value);
  return (
    <div className="goal-progress">
      <div className="goal-progress-track" role="progressbar" aria-label={uiText(locale, "investmentGoals.progress")} aria-valuemin={0} aria-valuemax={100} aria-valuenow={rounded} aria-valuetext={`${rounded}%`}>
        <div className="goal-progress-fill" style={{ width: `${value}%` }}>
          {value < 100 ? <span className="goal-progress-arrow" aria-hidden="true" /> : null}
        </div>
      </div>
      {scale ? (
        <div className="goal-progress-scale" aria-hidden="true">
          {["0%", "25%", "50%", "75%", "100%"].map((mark) => (
            <span key={mark}>{mark}</span>
          ))}
        </div>
      ) : null}
    </div>
  );
}

interface GoalFigures {
  readonly typeAndScope: string;
  readonly currentLabel: string;
  readonly current: string;
  readonly target: string;
  readonly remaining: string;
  readonly dateLabel: string;
  readonly date: string;
  readonly monthly: string;
  readonly status: string;
  readonly problem: string | undefined;
}

function goalFigures(entry: GoalEntry, document: VoreviDocument, locale: Locale, formats: GoalFormats): GoalFigures {
  const { goal, projection } = entry;
  const targetDateMode = usesTargetDateContribution(goal);
  return {
    typeAndScope: `${goalTypeLabel(locale, goal.type)} · ${goalScopeDisplayLabel(document, goal, locale)}`,
    currentLabel: uiText(locale, currentFigureLabelKey(goal.type)),
    current: metricText(formats, goal.type, projection.currentMetric),
    target: metricText(formats, goal.type, projection.targetMetric),
    remaining: `${metricText(formats, goal.type, projection.remaining)}${uiText(locale, "investmentGoals.remaining")}`,
    dateLabel: uiText(locale, targetDateMode ? "investmentGoals.targetDate" : "investmentGoals.estimatedDate"),
    date: targetDateMode ? formats.date(goal.targetDate) : projection.estimatedDate === null ? formats.unavailable : formats.date(projection.estimatedDate),
    monthly: formats.money(goalMonthlyContribution(document, goal, projection), goalCurrency(document, goal)),
    status: goalStatusLabel(locale, projection.status),
    problem: goalProblemText(locale, projection),
  };
}

function InvestmentGoalCard({ entry, document, locale, formats, highlighted, actions }: {
  readonly entry: GoalEntry;
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly formats: GoalFormats;
  readonly highlighted: boolean;
  readonly actions: GoalActions;
}) {
  const { goal, projection } = entry;
  const figures = goalFigures(entry, document, locale, formats);
  const text = (key: string) => uiText(locale, key);
  const yieldText = projection.effectiveAnnualReturnPercent === null ? formats.unavailable : formats.percent(projection.effectiveAnnualReturnPercent, 2);
  const titleId = `investment-goal-title-${goal.id}`;
  return (
    <article id={`investment-goal-${goal.id}`} className={goalClasses("investment-goal-card", entry, highlighted)} aria-labelledby={titleId}>
      <header className="goal-card-header">
        <div className="goal-card-heading">
          <h3 id={titleId}>{goal.name}</h3>
          <span className="goal-card-subtitle">{figures.typeAndScope}</span>
        </div>
        <div className="goal-card-actions">
          <BudgetButton entry={entry} locale={locale} actions={actions} />
          <GoalMenu goal={goal} locale={locale} actions={actions} />
        </div>
      </header>
      <div className="goal-card-figures">
        <Figure label={figures.currentLabel} value={figures.current} />
        <Figure label={text("investmentGoals.target")} value={figures.target} detail={figures.remaining} />
      </div>
      <div className="goal-card-progress">
        <div className="goal-progress-heading">
          <span>{text("investmentGoals.progress")}</span>
          <span className={`goal-status status-${projection.status}`}>{figures.status}</span>
        </div>
        <ProgressBar projection={projection} locale={locale} scale />
      </div>
      <dl className="goal-card-metrics">
        <div>
          <dt>{figures.dateLabel}</dt>
          <dd>{figures.date}</dd>
        </div>
        <div>
          <dt>{text("investmentGoals.monthlyInvestment")}</dt>
          <dd>{`${figures.monthly} ${text("income.perMonth")}`}</dd>
        </div>
        <div>
          <dt>{text("investmentGoals.selectedYield")}</dt>
          <dd>
            {yieldText}
            <small>{`${text("investmentGoals.reinvestedIncome")} : ${text(goal.reinvestIncome ? "investmentGoals.yes" : "investmentGoals.no")}`}</small>
          </dd>
        </div>
        {goal.type !== "passive_income" ? (
          <div>
            <dt>{text("investmentGoals.annualValuationSection")}</dt>
            <dd>
              {formats.percent(goal.includeAnnualValuation ? goal.annualValuationPercent : 0, 2)}
              <small>{text(goal.includeAnnualValuation ? "investmentGoals.valuationIncluded" : "investmentGoals.valuationExcluded")}</small>
            </dd>
          </div>
        ) : null}
      </dl>
      {figures.problem !== undefined ? (
        <footer className="goal-card-footer">
          <p>{figures.problem}</p>
          <button type="button" onClick={actions.edit}>
            {`${text("investmentGoals.correctGoal")} ›`}
          </button>
        </footer>
      ) : null}
    </article>
  );
}

function InvestmentGoalListRow({ entry, document, locale, formats, highlighted, actions, dragging, dropPlacement, onDragStart, onDragOver, onDrop, onDragEnd, onHandleKey }: {
  readonly entry: GoalEntry;
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly formats: GoalFormats;
  readonly highlighted: boolean;
  readonly actions: GoalActions;
  readonly dragging: boolean;
  readonly dropPlacement: "before" | "after" | undefined;
  readonly onDragStart: (event: DragEvent<HTMLElement>) => void;
  readonly onDragOver: (event: DragEvent<HTMLElement>) => void;
  readonly onDrop: (event: DragEvent<HTMLElement>) => void;
  readonly onDragEnd: () => void;
  readonly onHandleKey: (event: KeyboardEvent<HTMLElement>) => void;
}) {
  const { goal, projection } = entry;
  const figures = goalFigures(entry, document, locale, formats);
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const classes = [goalClasses("investment-goal-list-row", entry, highlighted), dragging ? "is-dragging" : "", dropPlacement ? `drop-${dropPlacement}` : ""].filter(Boolean).join(" ");
  return (
    <div id={`investment-goal-${goal.id}`} className={classes} role="listitem" onDragOver={onDragOver} onDrop={onDrop}>
      <button
        type="button"
        id={`goal-handle-${goal.id}`}
        className="goal-drag-handle"
        draggable
        aria-label={text("investmentGoals.reorder", { name: goal.name })}
        title={text("investmentGoals.reorder", { name: goal.name })}
        onDragStart={onDragStart}
        onDragEnd={onDragEnd}
        onKeyDown={onHandleKey}
      >
        <GripVertical size={18} />
      </button>
      <span className={`goal-status-dot status-${projection.status}`} role="img" aria-label={figures.status} title={figures.status} />
      <div className="goal-row-main">
        <div className="goal-row-heading">
          <strong>{goal.name}</strong>
          <span className="goal-card-subtitle">{figures.typeAndScope}</span>
        </div>
        <ProgressBar projection={projection} locale={locale} scale={false} />
        <span className="goal-row-detail">{`${figures.currentLabel} ${figures.current} · ${text("investmentGoals.target")} ${figures.target}`}</span>
        <span className="goal-row-detail">{`${figures.dateLabel} ${figures.date} · ${text("investmentGoals.monthlyInvestment")} ${figures.monthly}`}</span>
      </div>
      <div className="goal-card-actions">
        <BudgetButton entry={entry} locale={locale} actions={actions} />
        <GoalMenu goal={goal} locale={locale} actions={actions} />
      </div>
    </div>
  );
}
