import type { BudgetPageProps } from "./BudgetPage";

const noop = () => undefined;

/** The budget page's props for a page shown on its own, outside the
 * workspace (tests and benchmarks): English, December 2026, every callback a
 * no-op. */
export const staticBudgetPageProps = (document: BudgetPageProps["document"]): BudgetPageProps => ({
  document,
  locale: "en",
  currentMonth: "2026-12",
  onChangeBudgets: noop,
  onChangeAccountBalance: noop,
  onEditAsset: noop,
  onEditSupport: noop,
  onEditLiability: noop,
  onEditInvestmentGoal: noop,
  onCreateCurrentAccount: noop,
  onScrollElementIntoView: noop,
  onInvestmentGoalDialogClosed: noop,
  onInvestmentSummaryVisibilityChange: noop,
  onFlowDiagramVisibilityChange: noop,
  onChecksMonthChange: noop,
  onShowChecks: noop,
  checksLinkLabel: "Checks",
  registerPendingEditFlush: () => noop,
});
