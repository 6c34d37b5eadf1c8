// Derived relations of the budget and investment-goal reads: category and
// account expense totals, the month's projected balances and transfers, the
// split of planned outflows, goal efforts, scopes, progress and funding, and
// the effect of suspending a goal's budget investments. Part of the record
// that `deriveArithmeticRelations` builds.

import { monthlyAverageAmount } from "../budget/calendar";
import { validateJsonSchema } from "./jsonSchema";
import { isRecord, type JsonObject } from "./jsonValues";
import type { RelationBuilder, RelationReads, RelationSource } from "./relationInputs";
import { evidenceSnapshotKey } from "./toolCatalogue";

export type BudgetEvidence = RelationSource;

/**
 * The `data` sub-schema of a result envelope's output schema, carrying the
 * envelope's definitions so that its local references still resolve.
 */
export function outputDataSchema(schema: JsonObject): JsonObject {
  const data = obj(obj(schema.properties).data);
  return Object.hasOwn(schema, "$defs") ? { ...data, $defs: schema.$defs } : data;
}

const isFiniteNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const isNonNegative = (value: unknown): value is number => isFiniteNumber(value) && value >= 0;
const obj = (value: unknown): JsonObject => (isRecord(value) ? value : {});
const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);
const budgetFrequencies = ["once", "daily", "weekly", "biweekly", "monthly", "quarterly", "semiannual", "annual"];

const spendingDefinition =
  "configuredMonthlyExpenses = completedMonthlyExpenses + remainingMonthlyExpenses; remaining means scheduled but not completed. All operands cover the requested calendar month, not normalized monthly averages. Past dates remain until marked completed; a date alone does not prove receipt or payment.";

/** The month's configured, remaining and completed expenses, when the totals are complete. */
export function monthlySpendingProgress(sourceTool: string, month: unknown, totals: unknown): JsonObject | undefined {
  const t = obj(totals);
  const configured = obj(t.configuredMonth);
  const remaining = obj(t.month);
  const complete = (part: JsonObject) => part.partial === false && Array.isArray(part.missingCurrencies) && part.missingCurrencies.length === 0;
  if (!complete(configured) || !complete(remaining)) return undefined;
  if (!isNonNegative(configured.expenses) || !isNonNegative(remaining.expenses) || remaining.expenses > configured.expenses) return undefined;
  if (typeof t.currency !== "string" || t.currency === "" || typeof month !== "string" || !/^\d{4}-(0[1-9]|1[0-2])$/.test(month)) return undefined;
  return {
    sourceTool,
    month,
    currency: t.currency,
    scope: "global-calendar-month",
    configuredMonthlyExpenses: configured.expenses,
    remainingMonthlyExpenses: remaining.expenses,
    completedMonthlyExpenses: configured.expenses - remaining.expenses,
    semanticDefinition: spendingDefinition,
  };
}

interface AccountDetail {
  envelope: JsonObject;
  data: JsonObject;
  items: JsonObject[];
}

/** One complete detail per account id, the latest of each, in order of first appearance. */
export function completeBudgetAccountDetails(evidence: BudgetEvidence): Map<string, AccountDetail> {
  const details = new Map<string, AccountDetail>();
  for (const envelope of evidence.all("get_budget_account")) {
    const data = obj(envelope.data);
    const relations = obj(data.relations);
    const items = relations.items;
    const accountId = data.accountId ?? obj(data.account).id ?? data.budgetId;
    if (typeof accountId !== "string") continue;
    const revision = envelope.documentRevision;
    const envelopeOk =
      typeof envelope.documentSessionId === "string" &&
      typeof revision === "number" &&
      Number.isInteger(revision) &&
      revision >= 0 &&
      typeof envelope.referenceDate === "string";
    if (!envelopeOk || relations.hasMore !== false || !Array.isArray(items)) continue;
    if (items.length !== relations.total || items.length !== obj(data.relationCounts).entries) continue;
    const ids = items.map((item) => obj(item).id);
    const kindsOk = items.every((item) => obj(item).kind === "expense" || obj(item).kind === "income");
    if (!kindsOk || !ids.every((id) => typeof id === "string" && id !== "") || new Set(ids).size !== ids.length) continue;
    details.set(accountId, { envelope, data, items: items.map(obj) });
  }
  return details;
}

function monthlyAmount(entry: JsonObject, month: string): number {
  return monthlyAverageAmount(
    {
      amount: entry.amount as number,
      frequency: entry.frequency as string,
      nextOccurrence: typeof entry.nextOccurrence === "string" ? entry.nextOccurrence : "",
      lastOccurrence: typeof entry.lastOccurrence === "string" ? entry.lastOccurrence : undefined,
      endDate: typeof entry.endDate === "string" ? entry.endDate : undefined,
    },
    month,
  );
}

function isValidExpense(entry: JsonObject, currency: unknown): boolean {
  return (
    isNonNegative(entry.amount) &&
    budgetFrequencies.includes(entry.frequency as string) &&
    entry.currency === currency &&
    entry.currencyConversionMissing !== true
  );
}

/** The relations computed before every portfolio relation. */

function isCompleteList(data: unknown): data is JsonObject & { items: unknown[] } {
  return isRecord(data) && data.hasMore === false && Array.isArray(data.items);
}


/** The configured monthly expenses of each category against their total. */
function budgetCategories(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const categoriesEnvelope = reads.latest("get_budget_expense_categories");
  const categories = obj(categoriesEnvelope?.data);
  if (
    categories.partial === false &&
    Array.isArray(categories.missingCurrencies) &&
    categories.missingCurrencies.length === 0 &&
    categories.currency === categoriesEnvelope?.primaryCurrency &&
    Array.isArray(categories.items)
  ) {
    const items = categories.items.map(obj);
    const names = items.map((item) => item.category);
    const valid =
      names.every((name) => typeof name === "string") &&
      new Set(names).size === names.length &&
      items.every((item) => isNonNegative(item.plannedMonthlyExpenses));
    const total = items.reduce((sum, item) => sum + (item.plannedMonthlyExpenses as number), 0);
    if (valid && Number.isFinite(total)) {
      out.configuredBudgetCategoryArithmetic = {
        currency: categories.currency,
        totalPlannedMonthlyExpenses: total,
        items: items.map((item) => ({
          category: item.category,
          plannedMonthlyExpenses: item.plannedMonthlyExpenses,
          otherPlannedMonthlyExpenses: total - (item.plannedMonthlyExpenses as number),
          percentage: total === 0 ? null : ((item.plannedMonthlyExpenses as number) / total) * 100,
        })),
      };
    }
  }
  return out;
}

/** The planned monthly expenses and entry counts of each budget account read in full. */
function budgetAccountExpenses(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const accounts: JsonObject[] = [];
  for (const [, detail] of completeBudgetAccountDetails(reads)) {
    const currency = detail.envelope.primaryCurrency;
    if (typeof currency !== "string") continue;
    const expenses = detail.items.filter((item) => item.kind === "expense");
    if (!expenses.every((entry) => isValidExpense(entry, currency))) continue;
    const planned = expenses.reduce((sum, entry) => sum + monthlyAmount(entry, reads.month), 0);
    const row: JsonObject = {
      budgetId: detail.data.budgetId ?? detail.data.id ?? null,
      accountName: textOrNull(detail.data.accountName ?? obj(detail.data.account).name),
      currency,
      entryCount: detail.items.length,
      expenseEntryCount: expenses.length,
      incomeEntryCount: detail.items.length - expenses.length,
    };
    if (Number.isFinite(planned)) row.plannedMonthlyExpenses = planned;
    accounts.push(row);
  }
  if (accounts.length > 0) out.configuredBudgetAccountExpenses = accounts;
  return out;
}

/** The month's projected balances, coverage, spending progress and transfer amounts of a budget projection. */
function budgetProjection(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const projectionEnvelope = reads.latest("get_budget_projection");
  const projection = obj(projectionEnvelope?.data);
  const schema = reads.contract?.getTool("get_budget_projection")?.outputSchema;
  const dataSchema = schema ? outputDataSchema(schema) : undefined;
  const projectionAccounts = Array.isArray(projection.accounts) ? projection.accounts.map(obj) : undefined;
  const budgetIds = projectionAccounts?.map((account) => account.budgetId) ?? [];
  if (
    projectionEnvelope !== undefined &&
    evidenceSnapshotKey(projectionEnvelope) === reads.snapshotKey &&
    (dataSchema === undefined || validateJsonSchema(projection, dataSchema) === undefined) &&
    projectionAccounts !== undefined &&
    new Set(budgetIds).size === budgetIds.length
  ) {
    const listedNames = new Map<unknown, string>();
    for (const envelope of [...reads.all("list_budget_accounts")].reverse()) {
      if (evidenceSnapshotKey(envelope) !== reads.snapshotKey) continue;
      for (const item of Array.isArray(obj(envelope.data).items) ? (obj(envelope.data).items as unknown[]).map(obj) : []) {
        const name = item.accountName ?? obj(item.account).name;
        if (typeof name === "string" && !listedNames.has(item.id)) listedNames.set(item.id, name);
      }
    }
    const rows = projectionAccounts.map((account) => {
      const balance = obj(account.balanceProjection);
      const average = obj(account.monthlyAverage);
      return {
        budgetId: account.budgetId,
        accountName: textOrNull(account.accountName) ?? listedNames.get(account.budgetId) ?? null,
        minimumBalance: account.minimumBalance ?? balance.minimumBalance ?? null,
        currency: account.currency,
        month: projection.month,
        openingBalance: balance.openingBalance ?? null,
        monthlyNetFlow: obj(account.month).balance ?? null,
        projectedBalance: balance.closingBalance ?? null,
        belowMinimum: balance.belowMinimum ?? null,
        shortfall: balance.shortfall ?? null,
        partial: balance.partial === true,
        plannedMonthlyExpenses: average.partial ? null : (average.expenses ?? null),
        plannedMonthlyExpensesBasis: "normalized-monthly-average",
      };
    });
    out.budgetProjectionAccounts = rows;
    const partial = rows.some((row) => row.partial || row.projectedBalance === null || row.belowMinimum === null);
    out.budgetProjectionCoverage = {
      month: projection.month,
      accountIds: projectionAccounts.map((account) => account.accountId),
      partial,
    };
    const progress = monthlySpendingProgress("get_budget_projection", projection.month, projection.global);
    if (progress) out.budgetProjectionExpenseProgress = progress;
    const transfers = Array.isArray(projection.scheduledTransfers) ? projection.scheduledTransfers.map(obj) : [];
    const transferIds = transfers.map((transfer) => transfer.id);
    const projected = (transfer: JsonObject, side: "source" | "target") => {
      if (projection.hasTransferCycle === true || transferIds.filter((id) => id === transfer.id).length !== 1) return null;
      const accountId = side === "source" ? transfer.sourceAccountId : transfer.targetAccountId;
      const currency = side === "source" ? transfer.sourceCurrency : transfer.targetCurrency;
      const matching = projectionAccounts.filter(
        (account) => account.accountId === accountId && (side === "source" || account.budgetId === transfer.targetBudgetId),
      );
      if (matching.length !== 1) return null;
      const account = matching[0];
      const accountMonth = obj(account.month);
      if (account.currency !== currency || accountMonth.partial === true) return null;
      if (Array.isArray(accountMonth.missingCurrencies) && accountMonth.missingCurrencies.length > 0) return null;
      if (obj(account.balanceProjection).hasTransferCycle === true) return null;
      const amounts = obj(account.transferAmounts);
      const amount = Object.hasOwn(amounts, transfer.id as string) ? amounts[transfer.id as string] : undefined;
      return isFiniteNumber(amount) ? { amount, currency } : null;
    };
    out.budgetProjectedTransferAmounts = {
      sourceTool: "get_budget_projection",
      month: projection.month,
      amountBasis: "remaining-calendar-month-total",
      semanticDefinition:
        "Scheduled amount is the configured fixed amount per occurrence in sourceCurrency; null means no fixed configured amount. Projected amounts are the remaining month totals in each account's currency. A complete computed zero is a value; an absent or partial projected amount remains unknown. Neither configuration nor projection proves payment.",
      items: transfers.map((transfer) => ({
        transferId: transfer.id,
        sourceAccountId: transfer.sourceAccountId,
        targetAccountId: transfer.targetAccountId,
        sourceProjectedAmount: projected(transfer, "source"),
        targetProjectedAmount: projected(transfer, "target"),
      })),
    };
    if (!partial) out.budgetAccountsBelowMinimum = rows.filter((row) => row.belowMinimum === true);
  }
  return out;
}

/** The budget summary's snapshot, the scheduled entries and transfers, the investment share and the month's spending. */
function budgetSummary(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const summary = obj(reads.latest("get_budget_summary")?.data);
  if (Object.keys(summary).length > 0) out.budgetSummarySnapshot = summary;
  const projection = obj(reads.latest("get_budget_projection")?.data);
  if (Array.isArray(projection.scheduledEntries)) out.budgetScheduledEntries = projection.scheduledEntries;
  if (Array.isArray(projection.scheduledTransfers)) out.budgetScheduledTransfers = projection.scheduledTransfers;

  const configured = obj(summary.configuredExpenseCategories);
  if (
    configured.partial === false &&
    Array.isArray(configured.missingCurrencies) &&
    configured.missingCurrencies.length === 0 &&
    typeof configured.currency === "string" &&
    configured.currency !== "" &&
    Array.isArray(configured.items)
  ) {
    const items = configured.items.map(obj);
    const names = items.map((item) => item.category);
    const amountOf = (item: JsonObject) => item.amount ?? item.plannedMonthlyExpenses;
    const valid = names.every((name) => typeof name === "string") && new Set(names).size === names.length && items.every((item) => isNonNegative(amountOf(item)));
    const total = items.reduce((sum, item) => sum + (amountOf(item) as number), 0);
    if (valid && Number.isFinite(total)) {
      const investment = items.find((item) => item.category === "investment");
      const investmentOutflows = investment ? (amountOf(investment) as number) : 0;
      out.budgetInvestmentShare = {
        sourceTool: "get_budget_summary",
        scope: "configured-monthly-expenses",
        currency: configured.currency,
        investmentOutflows,
        totalOutflows: total,
        otherOutflows: total - investmentOutflows,
        percentage: total === 0 ? 0 : (investmentOutflows / total) * 100,
        otherPercentage: total === 0 ? 0 : ((total - investmentOutflows) / total) * 100,
      };
    }
  }
  const spending = monthlySpendingProgress("get_budget_summary", summary.month, summary.totals);
  if (spending) out.budgetMonthlySpending = spending;
  return out;
}

/** The monthly efforts and scopes of a complete goal list, with the scopes several goals share. */
function goals(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const goalsData = reads.data("list_investment_goals");
  const goals = isCompleteList(goalsData) ? goalsData.items.map(obj) : undefined;
  if (goals !== undefined) {
    const efforts = goals
      .filter((goal) => isFiniteNumber(goal.plannedMonthlyInvestment))
      .map((goal) => ({
        goalId: goal.id,
        goalName: goal.name,
        state: textOrNull(goal.state),
        plannedMonthlyInvestment: goal.plannedMonthlyInvestment,
        currency: textOrNull(goal.targetCurrency),
      }));
    if (efforts.length > 0) {
      out.goalMonthlyEfforts = efforts;
      out.activeGoalMonthlyEfforts = efforts.filter((goal) => goal.state === "active");
    }
    const scoped = goals.filter((goal) => typeof goal.scopeType === "string");
    if (scoped.length > 0) {
      const scopeIdsOf = (goal: JsonObject): string[] => {
        switch (goal.scopeType) {
          case "family":
            return [String(goal.family)];
          case "country":
            return [String(goal.countryCode)];
          case "currency":
            return [String(goal.scopeCurrency)];
          case "supports":
            return Array.isArray(goal.supportIds) ? goal.supportIds.filter((id): id is string => typeof id === "string") : [];
          case "assets":
            return (Array.isArray(goal.assetRefs) ? goal.assetRefs : []).map(obj).map((ref) => `${String(ref.family)}:${String(ref.id)}`);
          default:
            return [];
        }
      };
      const rows = scoped.map((goal) => ({ goalId: goal.id, goalName: goal.name, state: textOrNull(goal.state), scopeType: goal.scopeType, scopeIds: scopeIdsOf(goal) }));
      out.goalScopeComparisons = rows;
      const byScope = new Map<string, unknown[]>();
      for (const row of rows) {
        for (const id of row.scopeIds) {
          const scope = `${String(row.scopeType)}:${id}`;
          byScope.set(scope, [...(byScope.get(scope) ?? []), row.goalName]);
        }
      }
      out.overlappingGoalScopes = [...byScope].filter(([, names]) => names.length > 1).map(([scope, goalNames]) => ({ scope, goalNames }));
    }
  }
  return out;
}

/** The progress and trajectory of each projected goal, and the goals that cannot be projected. */
function goalProjections(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const projections = reads
    .all("get_investment_goal_projection")
    .map((envelope) => obj(envelope.data))
    .filter((data) => typeof data.goalId === "string" && typeof data.goalName === "string" && isFiniteNumber(data.progressPercent));
  if (projections.length > 0) {
    const num = (value: unknown) => (isFiniteNumber(value) ? value : null);
    const rows = projections
      .map((data) => {
        // The projection names the goal's own settings under `goal`.
        const goal = obj(data.goal);
        const member = (name: string) => (Object.hasOwn(data, name) ? data[name] : goal[name]);
        const monthsToTarget = num(data.monthsToTarget);
        const monthsUntilDeadline = num(data.monthsUntilDeadline);
        return {
          goalId: data.goalId,
          goalName: data.goalName,
          state: textOrNull(data.goalState),
          type: textOrNull(member("type")),
          familyId: textOrNull(member("familyId") ?? member("family")),
          plannedMonthlyInvestment: num(member("plannedMonthlyInvestment")),
          currency: textOrNull(member("targetCurrency")),
          progressPercent: data.progressPercent as number,
          currentMetric: num(data.currentMetric),
          targetMetric: num(data.targetMetric),
          requiredMonthlyInvestment: num(data.requiredMonthlyInvestment),
          monthlyGap: num(data.monthlyGap),
          effectiveAnnualReturnPercent: num(data.effectiveAnnualReturnPercent),
          estimatedDate: textOrNull(data.estimatedDate),
          monthsToTarget,
          monthsUntilDeadline,
          deadlineMonthDifference: monthsToTarget !== null && monthsUntilDeadline !== null ? monthsToTarget - monthsUntilDeadline : null,
          status: textOrNull(data.status),
          trajectoryIssue: textOrNull(data.trajectoryIssue),
          issues: Array.isArray(data.issues) ? data.issues.filter((issue) => typeof issue === "string") : [],
        };
      })
      .sort((a, b) => a.progressPercent - b.progressPercent);
    const active = rows.filter((row) => row.state === "active");
    out.goalProgressComparisons = rows;
    out.activeGoalProgressComparisons = active;
    out.goalTrajectoryComparisons = rows;
    out.activeGoalTrajectoryComparisons = active;
    out.unprojectableGoals = rows.filter((row) => row.status === "unavailable" || row.trajectoryIssue !== null || row.issues.length > 0);
  }
  return out;
}

/** The budget accounts with their entries, their expense categories and their configured investments. */
function budgetAccounts(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const listedData = reads.latest("list_budget_accounts")?.data;
  const details = completeBudgetAccountDetails(reads);
  if (isCompleteList(listedData) && listedData.total === listedData.items.length && details.size > 0) {
    const listed = listedData.items.map(obj);
    const ids = listed.map((item) => item.id);
    if (ids.every((id) => typeof id === "string") && new Set(ids).size === ids.length) {
      const listedName = new Map(listed.map((item) => [item.id, item.accountName ?? obj(item.account).name]));
      out.budgetAccountRelationsSnapshot = [...details.values()].map((detail) => ({
        budgetId: detail.data.budgetId ?? detail.data.id ?? null,
        accountId: detail.data.accountId ?? null,
        accountName: textOrNull(detail.data.accountName ?? obj(detail.data.account).name),
        minimumBalance: detail.data.minimumBalance ?? null,
        items: detail.items.map((item) =>
          typeof item.sourceAccountId === "string"
            ? { ...item, sourceAccountName: textOrNull(obj(item.sourceAccount).name) ?? textOrNull(listedName.get(item.sourceAccountId)) }
            : item,
        ),
      }));
      const everyDetail = listed.every((item) => [...details.values()].some((detail) => (detail.data.budgetId ?? detail.data.id) === item.id));
      const expenses = [...details.values()].flatMap((detail) =>
        detail.items.filter((item) => item.kind === "expense").map((item) => ({ item, detail })),
      );
      const allValid = expenses.every(({ item, detail }) => typeof item.category === "string" && isValidExpense(item, detail.envelope.primaryCurrency));
      if (everyDetail && allValid) {
        const totals = new Map<string, number>();
        for (const { item } of expenses) totals.set(item.category as string, (totals.get(item.category as string) ?? 0) + monthlyAmount(item, reads.month));
        out.budgetExpenseCategories = [...totals]
          .map(([category, plannedMonthlyExpenses]) => ({ category, plannedMonthlyExpenses }))
          .sort((a, b) => b.plannedMonthlyExpenses - a.plannedMonthlyExpenses);
        const investments = expenses
          .filter(({ item }) => (item.category === "investment" || typeof item.investmentGoalId === "string") && typeof item.name === "string")
          .map(({ item, detail }) => ({
            budgetId: detail.data.budgetId ?? detail.data.id ?? null,
            goalId: textOrNull(item.investmentGoalId),
            name: item.name,
            amount: item.amount,
            monthlyAmount: monthlyAmount(item, reads.month),
            currency: item.currency,
          }));
        out.configuredBudgetInvestments = investments;

      }
    }
  }
  return out;
}

/** The investments of the budget accounts against the minimum balances, the goals they fund and the effect of suspending them. */
function budgetGoalFunding(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const configured = reads.built.configuredBudgetInvestments;
  if (!Array.isArray(configured)) return out;
  const investments = configured.map(obj);
  const goalsData = reads.data("list_investment_goals");
  const goals = isCompleteList(goalsData) ? goalsData.items.map(obj) : undefined;
  const projection = obj(reads.data("get_budget_projection"));
  const details = completeBudgetAccountDetails(reads);
  const below = reads.built.budgetAccountsBelowMinimum;
  const projectionEnvelope = reads.latest("get_budget_projection");
  const sameSnapshot = [...details.values()].every(
    (detail) => projectionEnvelope !== undefined && evidenceSnapshotKey(detail.envelope) === evidenceSnapshotKey(projectionEnvelope),
  );
  if (Array.isArray(below) && sameSnapshot) {
    out.budgetInvestmentMinimumRisks = below
      .map(obj)
      .map((account) => ({ ...account, investments: investments.filter((investment) => investment.budgetId === account.budgetId) }))
      .filter((account) => account.investments.length > 0);
  }
  if (goals !== undefined && goals.length > 0) {
    const funded = investments
      .filter((investment) => goals.some((goal) => goal.id === investment.goalId))
      .map((investment) => {
        const goal = goals.find((candidate) => candidate.id === investment.goalId) as JsonObject;
        const row: JsonObject = {
          goalId: goal.id,
          goalName: goal.name,
          state: textOrNull(goal.state),
          budgetId: investment.budgetId,
          amount: investment.amount,
          monthlyAmount: investment.monthlyAmount,
          currency: investment.currency,
        };
        if (isFiniteNumber(goal.plannedMonthlyInvestment)) row.plannedMonthlyInvestment = goal.plannedMonthlyInvestment;
        if (typeof goal.targetCurrency === "string") row.goalCurrency = goal.targetCurrency;
        return row;
      });
    out.budgetFundedGoals = funded;
    const unfunded = goals.filter((goal) => !funded.some((row) => row.goalId === goal.id));
    out.goalsWithoutBudgetInvestments = unfunded.map((goal) => ({ goalId: goal.id, goalName: goal.name, state: textOrNull(goal.state) }));
    out.activeGoalsWithoutBudgetInvestments = unfunded
      .filter((goal) => goal.state === "active")
      .map((goal) => ({ goalId: goal.id, goalName: goal.name }));
    const global = obj(projection.global);
    const average = obj(global.monthlyAverage);
    if (
      average.partial === false &&
      isFiniteNumber(average.expenses) &&
      isFiniteNumber(average.balance) &&
      global.currency === projectionEnvelope?.primaryCurrency
    ) {
      const effects = new Map<unknown, JsonObject>();
      for (const row of funded) {
        const current = effects.get(row.goalId) ?? { goalId: row.goalId, goalName: row.goalName, currency: row.currency, removedMonthlyInvestment: 0 };
        current.removedMonthlyInvestment = (current.removedMonthlyInvestment as number) + (row.monthlyAmount as number);
        effects.set(row.goalId, current);
      }
      out.budgetGoalSuspensionEffects = [...effects.values()].map((effect) => ({
        ...effect,
        simulatedMonthlyExpenses: (average.expenses as number) - (effect.removedMonthlyInvestment as number),
        simulatedMonthlyBalance: (average.balance as number) + (effect.removedMonthlyInvestment as number),
      }));
    }
  }
  return out;
}

/** The budget builders computed before every portfolio relation. */
export const firstBudgetBuilders: readonly (readonly [string, RelationBuilder])[] = [
  ["budgetCategories", budgetCategories],
  ["budgetAccountExpenses", budgetAccountExpenses],
  ["budgetProjection", budgetProjection],
];

/** The budget and goal builders computed after every portfolio relation. */
export const lastBudgetBuilders: readonly (readonly [string, RelationBuilder])[] = [
  ["budgetSummary", budgetSummary],
  ["goals", goals],
  ["goalProjections", goalProjections],
  ["budgetAccounts", budgetAccounts],
  ["budgetGoalFunding", budgetGoalFunding],
];
