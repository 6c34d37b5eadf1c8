// The members of the tool outputs that each family of derived relations
// reads, as paths into the tool's result envelope ("[]" steps into list
// items). A list item is read with its own member winning over its
// `persisted` one, so a path may name either. The test of this table checks
// every path against the real output schema of its tool, so a relation that
// reads a member the tool does not return is caught before it silently
// yields nothing.
//
// The builders read through this table: each family's builder is handed only
// the reads of the tools its row declares (`relationReads`), so a builder
// cannot read a tool its row leaves out.

import type { JsonObject } from "./jsonValues";
import type { ToolContract } from "./toolContract";

export interface RelationInput {
  tool: string;
  paths: readonly string[];
}

export const relationInputs: Readonly<Record<string, readonly RelationInput[]>> = Object.freeze({
  budgetCategories: [
    {
      tool: "get_budget_expense_categories",
      paths: ["primaryCurrency", "data.partial", "data.missingCurrencies", "data.currency", "data.items[].category", "data.items[].plannedMonthlyExpenses"],
    },
  ],
  budgetAccountExpenses: [
    {
      tool: "get_budget_account",
      paths: ["primaryCurrency", "data.id", "data.account.name", "data.relations.items[].kind", "data.relations.items[].amount", "data.relations.items[].frequency", "data.relations.items[].currency"],
    },
  ],
  budgetProjection: [
    {
      tool: "get_budget_projection",
      paths: [
        "data.month",
        "data.accounts[].budgetId",
        "data.accounts[].accountName",
        "data.accounts[].currency",
        "data.accounts[].month.balance",
        "data.accounts[].monthlyAverage.expenses",
        "data.accounts[].balanceProjection.openingBalance",
        "data.accounts[].balanceProjection.closingBalance",
        "data.accounts[].balanceProjection.belowMinimum",
        "data.accounts[].balanceProjection.shortfall",
        "data.scheduledEntries[].occurrences",
      ],
    },
    { tool: "list_budget_accounts", paths: ["data.items[].id", "data.items[].accountName"] },
  ],
  recurringAssetExpenses: [
    { tool: "list_assets", paths: ["data.items[].id", "data.items[].name", "data.items[].incomeExpenses[].amount", "data.items[].incomeExpenses[].frequency", "data.hasMore"] },
  ],
  netVoreviAgainstHistory: [
    { tool: "get_portfolio_summary", paths: ["primaryCurrency", "referenceDate", "data.derived.netVorevi"] },
    { tool: "get_vorevi_history", paths: ["data.items[].date", "data.items[].totalValue"] },
  ],
  voreviHistory: [
    { tool: "get_net_vorevi_variations", paths: ["data[].months[].date", "data[].months[].value"] },
    {
      tool: "get_vorevi_history",
      paths: ["data.items[].date", "data.items[].totalValue", "data.items[].passiveIncomeAnnualNet", "data.items[].owners[].ownerId", "data.items[].owners[].netValue"],
    },
  ],
  analyses: [
    {
      tool: "get_portfolio_analyses",
      paths: [
        "data.debt.dataGaps[].loanName",
        "data.debt.dataGaps[].missingFields",
        "data.availability",
        "data.concentration.familyConcentration",
        "data.concentration.rankings",
        "data.concentration.concentrations",
        "data.concentration.score",
        "data.concentration.level",
      ],
    },
    { tool: "get_portfolio_summary", paths: ["data.derived.netVorevi", "data.derived.grossVorevi", "data.derived.debt"] },
  ],
  ownerFamilyStructure: [{ tool: "list_assets", paths: ["data.ownerFamilyStructureComparison"] }],
  records: [
    {
      tool: "get_portfolio_summary",
      paths: [
        "referenceDate",
        "data.derived.netVorevi",
        "data.derived.highestVoreviDistance",
        "data.derived.highestVoreviDistancePercent",
        "data.persisted.highestVoreviValue",
        "data.persisted.highestVoreviValueDate",
        "data.persisted.highestPassiveIncomeMonthlyNetDate",
      ],
    },
  ],
  passiveIncome: [
    { tool: "get_passive_income_analysis", paths: ["data.totals.totalAnnualIncome", "data.groups.items[].annualIncome", "data.groups.items[].family", "data.groups.hasMore", "data.partial", "data.groupBy"] },
  ],
  passiveIncomeRecords: [
    { tool: "get_passive_income_analysis", paths: ["data.totals.totalMonthlyIncome"] },
    { tool: "get_portfolio_summary", paths: ["data.persisted.highestPassiveIncomeMonthlyNet", "data.persisted.highestPassiveIncomeMonthlyNetDate"] },
  ],
  allocation: [
    { tool: "get_portfolio_allocation", paths: ["data.items[].id", "data.items[].label", "data.items[].value", "data.items[].missingCurrencies", "data.total", "data.totalItemCount", "data.groupBy", "data.ownerId", "data.partial", "data.offset", "data.hasMore"] },
  ],
  listedAssets: [
    {
      tool: "list_assets",
      paths: ["data.items[].id", "data.items[].name", "data.items[].family", "data.items[].supportId", "data.items[].derived.primaryCurrencyConversion.value", "data.total", "data.limit", "data.nextCursor"],
    },
    { tool: "get_portfolio_summary", paths: ["data.derived.grossVorevi", "data.derived.debt", "data.derived.netVorevi", "data.derived.entityCounts.assets", "data.derived.currencyConversionState"] },
  ],
  listedEntities: [
    { tool: "list_liabilities", paths: ["data.items[].id", "data.items[].name", "data.items[].currency", "data.items[].estimatedEndDate", "data.items[].derived.remainingPrincipalInPrimaryCurrency"] },
    { tool: "list_supports", paths: ["data.items[].id", "data.items[].name", "data.items[].depositaryId", "data.items[].ownerships", "data.items[].relationCounts"] },
    { tool: "list_depositaries", paths: ["data.items[].id", "data.items[].name", "data.items[].derived.assetCount", "data.total", "data.nextCursor"] },
    { tool: "list_owners", paths: ["data.items[].id", "data.items[].name"] },
    { tool: "get_asset", paths: ["data.id", "data.family", "data.name", "data.currency", "data.derived.primaryCurrencyConversion.value"] },
  ],
  passiveIncomeAssets: [
    {
      tool: "get_passive_income_analysis",
      paths: [
        "data.groupBy",
        "data.partial",
        "data.unavailableCurrencyPairs",
        "data.groups.items[].id",
        "data.groups.items[].name",
        "data.groups.items[].family",
        "data.groups.items[].annualIncome",
        "data.groups.items[].monthlyIncome",
        "data.groups.hasMore",
        "data.groups.total",
      ],
    },
  ],
  allocationAgainstSummary: [
    { tool: "get_portfolio_allocation", paths: ["data.items[].id", "data.items[].label", "data.items[].value", "data.groupBy"] },
    { tool: "get_portfolio_summary", paths: ["data.derived.debt"] },
  ],
  financing: [
    { tool: "list_liabilities", paths: ["data.items[].id", "data.items[].name", "data.items[].associatedAssets[].family", "data.items[].associatedAssets[].id", "data.items[].derived.remainingPrincipalInPrimaryCurrency"] },
    { tool: "get_portfolio_allocation", paths: ["data.items[].id", "data.items[].label", "data.items[].value", "data.groupBy"] },
    { tool: "list_assets", paths: ["data.items[].id", "data.items[].name", "data.items[].family", "data.items[].supportId", "data.items[].supportOwnershipCount", "data.items[].derived.primaryCurrencyConversion.value", "data.hasMore"] },
    { tool: "list_supports", paths: ["data.items[].id", "data.items[].name", "data.items[].ownerships[].ownerId", "data.items[].ownerships[].percentage", "data.items[].relationCounts.assets"] },
    { tool: "list_owners", paths: ["data.items[].id", "data.items[].name"] },
  ],
  budgetSummary: [
    {
      tool: "get_budget_summary",
      paths: ["data.month", "data.totals", "data.configuredExpenseCategories.items[].category", "data.configuredExpenseCategories.currency", "data.configuredExpenseCategories.partial"],
    },
    { tool: "get_budget_projection", paths: ["data.scheduledEntries", "data.scheduledTransfers"] },
  ],
  goals: [
    {
      tool: "list_investment_goals",
      paths: ["data.items[].id", "data.items[].name", "data.items[].state", "data.items[].plannedMonthlyInvestment", "data.items[].targetCurrency", "data.items[].scopeType", "data.items[].family", "data.items[].supportIds"],
    },
  ],
  goalProjections: [
    {
      tool: "get_investment_goal_projection",
      paths: [
        "data.goalId",
        "data.goalName",
        "data.goalState",
        "data.goal.type",
        "data.goal.family",
        "data.goal.plannedMonthlyInvestment",
        "data.goal.targetCurrency",
        "data.progressPercent",
        "data.currentMetric",
        "data.targetMetric",
        "data.requiredMonthlyInvestment",
        "data.monthlyGap",
        "data.monthsToTarget",
        "data.monthsUntilDeadline",
        "data.status",
        "data.issues",
      ],
    },
  ],
  budgetAccounts: [
    { tool: "list_budget_accounts", paths: ["data.items[].id", "data.items[].accountName"] },
    { tool: "get_budget_account", paths: ["data.id", "data.accountId", "data.account.name", "data.minimumBalance", "data.relationCounts.entries", "data.relations.items[].id", "data.relations.items[].kind", "data.relations.total", "data.relations.hasMore"] },
  ],
  budgetGoalFunding: [
    { tool: "get_budget_account", paths: ["documentRevision", "data.accountId", "data.relations.items[].kind", "data.relations.total", "data.relations.hasMore", "data.relationCounts.entries"] },
    { tool: "list_investment_goals", paths: ["data.items[].id", "data.items[].name", "data.items[].state", "data.items[].plannedMonthlyInvestment", "data.items[].targetCurrency"] },
    { tool: "get_budget_projection", paths: ["data.global.monthlyAverage.expenses", "data.global.monthlyAverage.balance", "data.global.currency"] },
  ],
  goalFamilyScopes: [
    { tool: "list_investment_goals", paths: ["data.items[].id", "data.items[].name", "data.items[].state", "data.items[].scopeType", "data.items[].family"] },
    { tool: "get_portfolio_allocation", paths: ["primaryCurrency", "data.items[].id", "data.items[].label", "data.items[].value", "data.groupBy"] },
  ],
});

/** The current read results the builders draw on. */
export interface RelationSource {
  latest(tool: string): JsonObject | undefined;
  all(tool: string): JsonObject[];
  /** The snapshot key of the last current result. */
  readonly snapshotKey: string | undefined;
}

/** What one family's builder sees: the reads of its declared tools, and the relations built before it. */
export interface RelationReads extends RelationSource {
  readonly family: string;
  /** The data member of the latest result of a tool. */
  data(tool: string): unknown;
  readonly month: string;
  readonly contract?: Pick<ToolContract, "getTool">;
  /** The relations the families before this one built. */
  readonly built: JsonObject;
}

/** A builder of one family: the relations it derives (none is an empty object). */
export type RelationBuilder = (reads: RelationReads) => JsonObject;

/** The reads of a family, refusing every tool its row of the table does not declare. */
export function relationReads(
  family: string,
  source: RelationSource,
  context: { month: string; contract?: Pick<ToolContract, "getTool">; built: JsonObject },
): RelationReads {
  const inputs = relationInputs[family];
  if (inputs === undefined) throw new Error(`the derived relations have no inputs declared for the family ${family}`);
  const declared = new Set(inputs.map((input) => input.tool));
  const check = (tool: string) => {
    if (!declared.has(tool)) throw new Error(`the ${family} relations read ${tool}, which their inputs do not declare`);
  };
  return {
    family,
    snapshotKey: source.snapshotKey,
    month: context.month,
    contract: context.contract,
    built: context.built,
    latest: (tool) => (check(tool), source.latest(tool)),
    all: (tool) => (check(tool), source.all(tool)),
    data: (tool) => (check(tool), source.latest(tool)?.data),
  };
}

/** Runs the builders in order, each on its family's reads, and gathers what they derive. */
export function buildRelations(
  builders: readonly (readonly [string, RelationBuilder])[],
  source: RelationSource,
  context: { month: string; contract?: Pick<ToolContract, "getTool"> },
): JsonObject {
  const built: JsonObject = {};
  for (const [family, build] of builders) Object.assign(built, build(relationReads(family, source, { ...context, built: { ...built } })));
  return built;
}
