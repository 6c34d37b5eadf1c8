// The members of the tool outputs that each family of derived relations
// reads, as paths into the tool's result envelope ("[]" steps into list
// items). A list item is read with its own member winning over its
// `persisted` one, so a path may name either. The test of this table checks
// every path against the real output schema of its tool, so a relation that
// reads a member the tool does not return is caught before it silently
// yields nothing.

export interface RelationInput {
  tool: string;
  paths: readonly string[];
}

export const relationInputs: Readonly<Record<string, readonly RelationInput[]>> = Object.freeze({
  recurringAssetExpenses: [
    { tool: "list_assets", paths: ["data.items[].id", "data.items[].name", "data.items[].incomeExpenses[].amount", "data.items[].incomeExpenses[].frequency", "data.hasMore"] },
  ],
  listedAssets: [
    {
      tool: "list_assets",
      paths: ["data.items[].id", "data.items[].name", "data.items[].family", "data.items[].supportId", "data.items[].derived.primaryCurrencyConversion.value", "data.total", "data.limit", "data.nextCursor"],
    },
    { tool: "get_portfolio_summary", paths: ["data.derived.grossVorevi", "data.derived.debt", "data.derived.netVorevi", "data.derived.entityCounts.assets", "data.derived.currencyConversionState"] },
  ],
  allocation: [
    { tool: "get_portfolio_allocation", paths: ["data.items[].id", "data.items[].label", "data.items[].value", "data.items[].missingCurrencies", "data.total", "data.totalItemCount", "data.groupBy", "data.ownerId", "data.partial", "data.offset", "data.hasMore"] },
  ],
  passiveIncome: [
    { tool: "get_passive_income_analysis", paths: ["data.totals.totalAnnualIncome", "data.totals.totalMonthlyIncome", "data.groups.items[].annualIncome", "data.groups.items[].family", "data.groups.hasMore", "data.partial", "data.groupBy"] },
  ],
  financing: [
    { tool: "list_liabilities", paths: ["data.items[].id", "data.items[].name", "data.items[].associatedAssets[].family", "data.items[].associatedAssets[].id", "data.items[].derived.remainingPrincipalInPrimaryCurrency"] },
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
  ],
  budgetAccounts: [
    { tool: "list_budget_accounts", paths: ["data.items[].id", "data.items[].accountName", "data.items[].investmentLinks.goalIds"] },
    { tool: "get_budget_account", paths: ["data.id", "data.accountId", "data.account.name", "data.minimumBalance", "data.relationCounts.entries", "data.relations.items[].id", "data.relations.items[].kind", "data.relations.total", "data.relations.hasMore"] },
  ],
  goals: [
    {
      tool: "list_investment_goals",
      paths: ["data.items[].id", "data.items[].name", "data.items[].state", "data.items[].plannedMonthlyInvestment", "data.items[].targetCurrency", "data.items[].scopeType", "data.items[].family", "data.items[].supportIds"],
    },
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
});
