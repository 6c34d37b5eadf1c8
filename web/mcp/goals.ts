// Investment goals as stored, with their resolved scope.

import { goalScopeAssetRows, goalScopeRefs } from "../analysis/goals";
import type { InvestmentGoal, VoreviDocument } from "../document/types";
import { pageSchema } from "./discovery";
import { inputObject, listInputs, pagingInputs, reference } from "./inputSchemas";
import { byKey, paginateItems, readDetail, requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

export function goalRecord(goal: InvestmentGoal) {
  const optional = (key: "family" | "countryCode" | "scopeCurrency" | "contributionMode") =>
    goal[key] === undefined ? {} : { [key]: goal[key] };
  const updatedAt = (goal as { updatedAt?: unknown }).updatedAt;
  return {
    id: goal.id,
    name: goal.name,
    type: goal.type,
    scopeType: goal.scopeType,
    supportIds: [...(goal.supportIds ?? [])],
    assetRefs: (goal.assetRefs ?? []).map((ref) => ({ family: ref.family, id: ref.id })),
    targetValue: goal.targetValue,
    targetCurrency: goal.targetCurrency,
    targetAllocationPercent: goal.targetAllocationPercent,
    targetMonthlyIncome: goal.targetMonthlyIncome,
    targetDate: goal.targetDate,
    plannedMonthlyInvestment: goal.plannedMonthlyInvestment,
    incomeYieldMode: goal.incomeYieldMode,
    customAnnualIncomeYieldPercent: goal.customAnnualIncomeYieldPercent,
    excludeLiabilities: goal.excludeLiabilities,
    includeAnnualValuation: goal.includeAnnualValuation,
    annualValuationPercent: goal.annualValuationPercent,
    reinvestIncome: goal.reinvestIncome,
    state: goal.state,
    createdAt: goal.createdAt,
    ...optional("family"),
    ...optional("countryCode"),
    ...optional("scopeCurrency"),
    ...optional("contributionMode"),
    ...(typeof updatedAt === "string" ? { updatedAt } : {}),
  };
}

function goalDetail(document: VoreviDocument, goal: InvestmentGoal, args: Args, rows = goalScopeAssetRows(document)) {
  const scope = goalScopeRefs(document, goal, rows).map((ref) => ({ family: ref.family, id: ref.id }));
  return {
    persisted: goalRecord(goal),
    resolvedScopeCount: scope.length,
    resolvedScope: args.collection === "scope" ? paginateItems(scope, args) : null,
  };
}

export function listInvestmentGoals(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const rows = goalScopeAssetRows(document);
  const goals = byKey(document.investmentGoals ?? [], (goal) => goal.id).map((goal) => {
    const detail = goalDetail(document, goal, {}, rows);
    return full
      ? detail
      : { id: goal.id, name: goal.name, type: goal.type, state: goal.state, targetDate: goal.targetDate, resolvedScopeCount: detail.resolvedScopeCount };
  });
  return paginateItems(goals, args);
}

export function getInvestmentGoal(document: VoreviDocument, args: Args) {
  const id = requiredText(args, "id");
  const goal = (document.investmentGoals ?? []).find((entry) => entry.id === id);
  if (!goal) throwMcpError("NOT_FOUND", "Investment goal not found.");
  return goalDetail(document, goal, args);
}

const t = s.string();
const n = s.number();
const ref = s.object({ family: t, id: t });
export const goalRecordSchema = s.object(
  {
    id: t,
    name: t,
    type: s.enum(["value", "allocation", "passive_income"]),
    scopeType: s.enum(["family", "supports", "country", "currency", "assets"]),
    supportIds: s.array(t),
    assetRefs: s.array(ref),
    targetValue: n,
    targetCurrency: t,
    targetAllocationPercent: n,
    targetMonthlyIncome: n,
    targetDate: t,
    plannedMonthlyInvestment: n,
    incomeYieldMode: s.enum(["scope", "custom"]),
    customAnnualIncomeYieldPercent: n,
    excludeLiabilities: s.boolean(),
    includeAnnualValuation: s.boolean(),
    annualValuationPercent: n,
    reinvestIncome: s.boolean(),
    state: s.enum(["active", "paused"]),
    createdAt: t,
  },
  { family: t, countryCode: t, scopeCurrency: t, contributionMode: s.enum(["fixed", "target_date"]), updatedAt: t },
);
export const goalDetailSchema = s.object({
  persisted: goalRecordSchema,
  resolvedScopeCount: s.integer({ minimum: 0 }),
  resolvedScope: s.nullable(pageSchema(ref)),
});
const goalSummarySchema = s.object({
  id: t,
  name: t,
  type: s.enum(["value", "allocation", "passive_income"]),
  state: s.enum(["active", "paused"]),
  targetDate: t,
  resolvedScopeCount: s.integer({ minimum: 0 }),
});
export const listGoalsSchema = pageSchema(s.union(goalSummarySchema, goalDetailSchema));
export const listGoalsInput = inputObject(listInputs);
export const getGoalInput = inputObject({ id: reference(), collection: { type: "string", enum: ["scope"] }, ...pagingInputs }, ["id"]);
