// Read results as the model sees them: the result envelope wrapped in an
// evidence record, with host-computed projections that spare the model the
// arithmetic it does badly, the localized identifier labels, and the whole
// kept within the model's tool-result budget.

import type { IdentifierLabels } from "./agentStrategies";
import { budgetToolResult, type ToolResultBudget } from "./contextBudget";
import { isRecord, type JsonObject } from "./jsonValues";

const familySets: Record<string, string[]> = { financial_investments: ["securities", "scpi", "crypto", "precious_metals"] };

const isFinite = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

function withData(envelope: JsonObject, data: unknown): JsonObject {
  return { ...envelope, data };
}

function rewriteAllocation(data: JsonObject, labels: IdentifierLabels): JsonObject {
  const { total, globalComparison, ...rest } = data;
  const result: JsonObject = { ...rest };
  if (rest.groupBy === "family" && Array.isArray(rest.items)) {
    result.items = rest.items.map((item) =>
      isRecord(item) && typeof item.id === "string" && Object.hasOwn(labels.assetFamilies, item.id)
        ? { ...item, label: labels.assetFamilies[item.id] }
        : item,
    );
  }
  if (rest.groupBy === "family" && rest.hasMore === false && rest.partial === false && Array.isArray(rest.items)) {
    const rows = new Map<string, JsonObject>();
    for (const item of rest.items) if (isRecord(item) && typeof item.id === "string") rows.set(item.id, item);
    const aggregates: JsonObject = {};
    for (const [name, familyIds] of Object.entries(familySets)) {
      const terms = familyIds.map((id) => rows.get(id));
      const values = terms.map((row) => (row === undefined ? 0 : row.value));
      const percentages = terms.map((row) => (row === undefined ? 0 : row.percentage));
      if ([...values, ...percentages].every(isFinite)) {
        aggregates[name] = {
          familyIds,
          value: (values as number[]).reduce((sum, value) => sum + value, 0),
          percentage: (percentages as number[]).reduce((sum, value) => sum + value, 0),
        };
      }
    }
    result.familySetAggregates = aggregates;
  }
  if (typeof total === "number") {
    if (typeof rest.ownerId === "string" && rest.ownerId !== "") result.ownerAttributedTotal = total;
    else result.grossPortfolioTotal = total;
  }
  if (isRecord(globalComparison)) result.globalComparison = rewriteAllocation(globalComparison, labels);
  return result;
}

function rewritePassiveIncome(data: JsonObject): JsonObject {
  const groups = data.groups;
  if (data.partial !== false || !isRecord(groups) || !Array.isArray(groups.items)) return data;
  const items = groups.items.filter(isRecord);
  const totals = isRecord(data.totals) ? data.totals : {};
  const total = totals.totalAnnualIncome;
  const leadingAggregates: JsonObject = {};
  if (isFinite(total) && groups.items.every((item) => isRecord(item) && isFinite(item.annualIncome))) {
    let sum = 0;
    items.forEach((item, index) => {
      sum += item.annualIncome as number;
      leadingAggregates[String(index + 1)] = {
        count: index + 1,
        annualIncome: sum,
        monthlyIncome: sum / 12,
        percent: total === 0 ? 0 : (sum / total) * 100,
      };
    });
  }
  const familySetAggregates: JsonObject = {};
  if (data.groupBy === "family" && groups.hasMore === false && isFinite(total)) {
    const rows = new Map<string, JsonObject>();
    // Family rows name their family in `family`; rows of other groupings carry `id`.
    for (const item of items) {
      const key = typeof item.family === "string" ? item.family : item.id;
      if (typeof key === "string") rows.set(key, item);
    }
    for (const [name, familyIds] of Object.entries(familySets)) {
      const incomes = familyIds.map((id) => (rows.has(id) ? rows.get(id)?.annualIncome : 0));
      if (!incomes.every(isFinite)) continue;
      const annualIncome = (incomes as number[]).reduce((sum, value) => sum + value, 0);
      familySetAggregates[name] = {
        familyIds,
        annualIncome,
        monthlyIncome: annualIncome / 12,
        percent: total === 0 ? 0 : (annualIncome / total) * 100,
      };
    }
  }
  return { ...data, leadingAggregates, familySetAggregates };
}

function rewriteAnalyses(data: JsonObject): JsonObject {
  const concentration = data.concentration;
  if (!isRecord(concentration) || !isRecord(concentration.rankings)) return data;
  const rankings: JsonObject = {};
  const rankingMetadata: JsonObject = {};
  for (const [name, ranking] of Object.entries(concentration.rankings)) {
    if (Array.isArray(ranking)) {
      rankings[name] = ranking.slice(0, 10);
      rankingMetadata[name] = {
        returnedItemCount: Math.min(10, ranking.length),
        totalItemCount: ranking.length,
        hasMore: ranking.length > 10,
      };
    } else {
      rankings[name] = ranking;
    }
  }
  if (Object.keys(rankings).length === 0) return data;
  return { ...data, concentration: { ...concentration, rankings, rankingMetadata } };
}

/** The strongest monthly rise and fall over the years of a variations result. */
export function monthlyExtrema(years: readonly unknown[]): { rise: JsonObject | null; fall: JsonObject | null } {
  let rise: JsonObject | null = null;
  let fall: JsonObject | null = null;
  for (const year of years) {
    if (!isRecord(year)) continue;
    const up = year.strongestMonthlyRise;
    if (isRecord(up) && isFinite(up.change) && (rise === null || up.change > (rise.change as number))) {
      rise = { ...up, year: year.year };
    }
    const down = year.strongestMonthlyFall;
    if (isRecord(down) && isFinite(down.change) && (fall === null || down.change < (fall.change as number))) {
      fall = { ...down, year: year.year };
    }
  }
  return { rise, fall };
}

function placeDerivedBeforeData(envelope: JsonObject, derived: JsonObject): JsonObject {
  const result: JsonObject = {};
  for (const [key, value] of Object.entries(envelope)) {
    if (key === "derived") continue;
    if (key === "data") result.derived = derived;
    result[key] = value;
  }
  return result;
}

function historyDerived(items: unknown[]): JsonObject {
  const points = items
    .filter((item): item is JsonObject => isRecord(item) && typeof item.date === "string" && isFinite(item.totalValue))
    .sort((a, b) => ((a.date as string) < (b.date as string) ? -1 : (a.date as string) > (b.date as string) ? 1 : 0));
  const derived: JsonObject = {};
  const first = points[0];
  const last = points[points.length - 1];
  if (first !== undefined && last !== undefined && first.date !== last.date) {
    const startValue = first.totalValue as number;
    const endValue = last.totalValue as number;
    const amountChange = endValue - startValue;
    derived.rangeComparison = {
      startDate: first.date,
      startValue,
      endDate: last.date,
      endValue,
      amountChange,
      percentageChange: startValue === 0 ? null : (amountChange / Math.abs(startValue)) * 100,
    };
  }
  const carries = (name: string) =>
    items.some((item) => isRecord(item) && Array.isArray(item[name]) && (item[name] as unknown[]).length > 0);
  derived.detailAvailability = { assets: carries("assets"), liabilities: carries("liabilities"), owners: carries("owners") };
  return derived;
}

function journalSummary(items: unknown[]): JsonObject {
  const rows = items.filter(isRecord);
  let availableDifferences = 0;
  let unavailableDifferences = 0;
  for (const row of rows) {
    if (!isRecord(row.metrics)) continue;
    for (const metric of Object.values(row.metrics)) {
      if (!isRecord(metric)) continue;
      if (isFinite(metric.difference)) availableDifferences += 1;
      else if (metric.difference === null) unavailableDifferences += 1;
    }
  }
  return {
    returnedItems: items.length,
    deletedItems: rows.filter((row) => row.state === "deleted" || row.changeKind === "deleted").length,
    sourceChangeEvents: rows.filter((row) => row.changeKind === "updated").length,
    availableDifferences,
    unavailableDifferences,
    causalAttributionProvided: false,
  };
}

function transformResult(tool: string, envelope: JsonObject, labels: IdentifierLabels): JsonObject {
  const data = envelope.data;
  switch (tool) {
    case "get_portfolio_allocation":
      return isRecord(data) ? withData(envelope, rewriteAllocation(data, labels)) : envelope;
    case "get_passive_income_analysis":
      return isRecord(data) ? withData(envelope, rewritePassiveIncome(data)) : envelope;
    case "get_portfolio_analyses":
      return isRecord(data) ? withData(envelope, rewriteAnalyses(data)) : envelope;
    case "get_net_vorevi_variations":
      return Array.isArray(data) ? placeDerivedBeforeData(envelope, { globalMonthlyExtrema: monthlyExtrema(data) }) : envelope;
    case "get_vorevi_history":
      return isRecord(data) && Array.isArray(data.items)
        ? placeDerivedBeforeData(envelope, historyDerived(data.items))
        : envelope;
    case "get_vorevi_journal":
      return isRecord(data) && Array.isArray(data.items)
        ? withData(envelope, { ...data, evidenceSummary: journalSummary(data.items) })
        : envelope;
    default:
      return envelope;
  }
}

function listProjection(tool: string, envelope: JsonObject): JsonObject | undefined {
  const data = envelope.data;
  if (!tool.startsWith("list_") || !isRecord(data) || !Array.isArray(data.items)) return undefined;
  const items = data.items;
  const read = (item: unknown, name: string): unknown => {
    if (!isRecord(item)) return undefined;
    if (Object.hasOwn(item, name)) return item[name];
    return isRecord(item.persisted) ? item.persisted[name] : undefined;
  };
  const names = items.map((item) => (isRecord(item) && item.name !== undefined ? item.name : read(item, "name")));
  if (!names.every((name): name is string => typeof name === "string")) return undefined;
  if (tool !== "list_assets") return { entityNames: names };
  const supports = items.map((item) => read(item, "supportId"));
  if (!supports.every((support) => typeof support === "string")) return { entityNames: names };
  return { entityNames: names, assetNamesWithoutSupport: names.filter((_name, index) => supports[index] === "") };
}

/** The tool message of a read: the evidence record, kept within the budget. */
export function formatToolResultForModel(
  tool: string,
  envelope: unknown,
  labels: IdentifierLabels,
  budgetTokens: number,
): ToolResultBudget {
  if (tool === "get_tool_contract") {
    return budgetToolResult({ currentPortfolioEvidence: false, sourceTool: tool, result: envelope }, budgetTokens);
  }
  const result = isRecord(envelope) ? transformResult(tool, envelope, labels) : envelope;
  const record: JsonObject = { currentPortfolioEvidence: true, sourceTool: tool, result, localizedIdentifiers: labels };
  const projection = isRecord(result) ? listProjection(tool, result) : undefined;
  if (projection !== undefined) record.projection = projection;
  return budgetToolResult(record, budgetTokens);
}
