// Derived arithmetic relations: small local models compare, subtract and rank
// badly, so after every read the host recomputes, from the current read
// results of the request, exact relations (ranking prefixes, complements,
// comparisons with records and with a year ago, concentration summaries,
// snapshots of complete lists). Each relation is computed only when the
// evidence is complete and consistent enough to make it exact; the grounding
// check accepts every number of the record.

import { currentMonthKey } from "../document/dates";
import { annualizeAmount } from "../document/valuation";
import { firstBudgetBuilders, lastBudgetBuilders, outputDataSchema } from "./derivedBudgetRelations";
import { buildRelations, type RelationBuilder, type RelationReads, type RelationSource } from "./relationInputs";
import { isCalendarDate, validateJsonSchema } from "./jsonSchema";
import { isRecord, type JsonObject } from "./jsonValues";
import { monthlyExtrema } from "./toolResults";
import type { ToolContract } from "./toolContract";
import { evidenceSnapshotKey, latestSnapshotEntries } from "./toolCatalogue";

export interface ReadResultEntry {
  tool: string;
  result: unknown;
}

const sourceToolOrder = [
  "get_vorevi_history",
  "get_net_vorevi_variations",
  "get_portfolio_summary",
  "get_portfolio_analyses",
  "get_passive_income_analysis",
  "get_portfolio_allocation",
  "list_liabilities",
  "list_assets",
  "list_supports",
  "list_depositaries",
  "list_owners",
  "get_asset",
  "list_budget_accounts",
  "get_budget_projection",
  "get_budget_summary",
  "get_budget_account",
  "get_budget_expense_categories",
  "list_investment_goals",
  "get_investment_goal_projection",
];

const envelopeOrder = [
  "get_portfolio_summary",
  "get_vorevi_history",
  "get_net_vorevi_variations",
  "get_portfolio_analyses",
  "get_portfolio_allocation",
  "list_liabilities",
  "list_assets",
  "list_supports",
  "list_depositaries",
  "list_owners",
  "list_budget_accounts",
  "get_budget_projection",
  "get_budget_summary",
  "get_budget_expense_categories",
  "list_investment_goals",
];

const isFiniteNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const isNonNegative = (value: unknown): value is number => isFiniteNumber(value) && value >= 0;
const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);
const obj = (value: unknown): JsonObject => (isRecord(value) ? value : {});

/** The change from a to b. */
function change(startValue: number, endValue: number) {
  const amountChange = endValue - startValue;
  return {
    startValue,
    endValue,
    amountChange,
    percentageChange: startValue === 0 ? null : (amountChange / Math.abs(startValue)) * 100,
  };
}

/** The tolerance for a total over n rows. */
export function totalTolerance(total: number, rows: number): number {
  return Math.max(1, total) * 2 ** -52 * Math.max(8, 2 * rows);
}

function isCompleteList(data: unknown): data is JsonObject & { items: unknown[] } {
  return isRecord(data) && data.hasMore === false && Array.isArray(data.items);
}

function dayNumber(date: string): number {
  return Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10))) / 86_400_000;
}

/** The same calendar date one year earlier, in UTC (29 February becomes 1 March). */
function oneYearEarlier(date: string): string {
  const moment = new Date(Date.UTC(Number(date.slice(0, 4)) - 1, Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10))));
  return moment.toISOString().slice(0, 10);
}

/**
 * A list item read with `detail: "full"` keeps its stored members under
 * `persisted`; relations read an item's members with its own member winning
 * over the persisted one, so both details give the same rows.
 */
export function flatListItem(item: unknown): unknown {
  if (!isRecord(item) || !isRecord(item.persisted)) return item;
  return { ...item.persisted, ...item };
}

function withFlatListItems(entry: ReadResultEntry): ReadResultEntry {
  if (!isRecord(entry.result) || !isRecord(entry.result.data) || !Array.isArray(entry.result.data.items)) return entry;
  const data = entry.result.data;
  if (!(data.items as unknown[]).some((item) => isRecord(item) && isRecord(item.persisted))) return entry;
  return { tool: entry.tool, result: { ...entry.result, data: { ...data, items: (data.items as unknown[]).map(flatListItem) } } };
}

class Evidence {
  readonly current: ReadResultEntry[];
  readonly snapshotKey: string | undefined;
  constructor(results: readonly ReadResultEntry[]) {
    this.current = latestSnapshotEntries([...results]).map(withFlatListItems);
    this.snapshotKey = this.current.length > 0 ? evidenceSnapshotKey(this.current[this.current.length - 1].result) : undefined;
  }
  latest(tool: string): JsonObject | undefined {
    for (let index = this.current.length - 1; index >= 0; index -= 1) {
      const entry = this.current[index];
      if (entry.tool === tool && isRecord(entry.result)) return entry.result;
    }
    return undefined;
  }
  all(tool: string): JsonObject[] {
    return this.current.filter((entry) => entry.tool === tool && isRecord(entry.result)).map((entry) => entry.result as JsonObject);
  }
  data(tool: string): unknown {
    return this.latest(tool)?.data;
  }
}

function primaryValueOf(item: JsonObject, currency: string): number | undefined {
  const derived = obj(item.derived);
  if (Object.hasOwn(derived, "primaryCurrencyValue")) {
    if (derived.primaryCurrency !== currency) return undefined;
    return isNonNegative(derived.primaryCurrencyValue) ? derived.primaryCurrencyValue : undefined;
  }
  const conversion = obj(derived.primaryCurrencyConversion);
  if (conversion.currency !== currency || !["identity", "known", "known_reverse"].includes(conversion.rateState as string)) return undefined;
  return isNonNegative(conversion.value) ? conversion.value : undefined;
}

interface AllocationFacts {
  common: JsonObject;
  groupBy: string;
  ownerId: string | null;
  total: number;
  complete: boolean;
  rows: JsonObject[];
}

function allocationFacts(envelope: JsonObject | undefined): AllocationFacts | undefined {
  if (envelope === undefined) return undefined;
  const data = obj(envelope.data);
  const currency = envelope.primaryCurrency;
  const groupings = ["asset", "family", "support", "depositary", "country", "currency", "owner"];
  const items = data.items;
  const total = data.total;
  const count = data.totalItemCount;
  if (data.partial !== false || data.offset !== 0 || !Array.isArray(items) || !isNonNegative(total)) return undefined;
  if (typeof count !== "number" || !Number.isSafeInteger(count) || count < items.length) return undefined;
  if (data.hasMore !== count > items.length || typeof currency !== "string" || currency === "") return undefined;
  const ownerId = data.ownerId;
  if (!(ownerId === null || (typeof ownerId === "string" && ownerId !== ""))) return undefined;
  if (typeof data.groupBy !== "string" || !groupings.includes(data.groupBy)) return undefined;
  const ids = new Set<string>();
  let previous = Number.POSITIVE_INFINITY;
  let sum = 0;
  const rows: JsonObject[] = [];
  for (const item of items) {
    if (!isRecord(item) || typeof item.id !== "string" || item.id === "" || ids.has(item.id)) return undefined;
    if (typeof item.label !== "string" || !isNonNegative(item.value) || item.value > previous) return undefined;
    if (!Array.isArray(item.missingCurrencies) || item.missingCurrencies.length > 0) return undefined;
    ids.add(item.id);
    previous = item.value;
    sum += item.value;
    if (!Number.isFinite(sum)) return undefined;
    const row: JsonObject = { id: item.id, label: item.label, value: item.value, percentage: total === 0 ? 0 : (item.value / total) * 100 };
    if (typeof item.family === "string") row.family = item.family;
    rows.push(row);
  }
  const tolerance = totalTolerance(total, rows.length);
  if (sum > total + tolerance) return undefined;
  if (data.hasMore === false && Math.abs(sum - total) > tolerance) return undefined;
  return {
    common: {
      sourceTool: "get_portfolio_allocation",
      groupBy: data.groupBy,
      scope: ownerId === null ? "portfolio-gross-assets" : "owner-gross-assets",
      ownerId,
      currency,
      total,
      totalItemCount: count,
    },
    groupBy: data.groupBy,
    ownerId: ownerId as string | null,
    total,
    complete: data.hasMore === false,
    rows,
  };
}

/** The members of the record in their order of computation. */
const relationOrder = [
  "configuredBudgetCategoryArithmetic",
  "configuredBudgetAccountExpenses",
  "budgetProjectionAccounts",
  "budgetProjectionCoverage",
  "budgetProjectionExpenseProgress",
  "budgetProjectedTransferAmounts",
  "budgetAccountsBelowMinimum",
  "recurringAssetExpenses",
  "netVoreviComparisons",
  "currentNetVoreviVsOneYearAgo",
  "globalMonthlyExtrema",
  "historySupportedConclusions",
  "recentVsTwelveMonthTrend",
  "loanDataGaps",
  "quicklyMobilizableVorevi",
  "familyConcentration",
  "supportAndDepositaryConcentrations",
  "leadingConcentrationDimensions",
  "broadConcentrationTopThree",
  "concentrationScore",
  "portfolioOverview",
  "grossVsNetStructure",
  "ownerFamilyStructureComparison",
  "voreviRecordElapsedTime",
  "passiveIncomeRecordElapsedTime",
  "voreviRecordComparison",
  "passiveIncomePartition",
  "passiveIncomeRowShares",
  "passiveIncomeRecordComparison",
  "incomeVsVoreviRecordComparison",
  "rankedAllocationPrefixes",
  "completeAssetAllocation",
  "familyAllocationSnapshot",
  "currencyAllocationSnapshot",
  "completeAllocationSnapshot",
  "listedAssetRanking",
  "listedAssetPage",
  "portfolioValueSnapshot",
  "listedAssetSnapshot",
  "liabilitySnapshot",
  "listedSupportSnapshot",
  "listedDepositaryAssetCount",
  "listedDepositarySnapshot",
  "listedOwnerSnapshot",
  "namedAssetDetails",
  "passiveIncomeAssetSnapshot",
  "comparableAssetIncomeGaps",
  "depositaryDominance",
  "debtVsFamilyValueComparisons",
  "assetFamilyFinancing",
  "ownedAssetsWithoutStructure",
  "financedAssetComparisons",
  "highValueLowAssetSupports",
  "debtFinancedOwnership",
  "budgetSummarySnapshot",
  "budgetScheduledEntries",
  "budgetScheduledTransfers",
  "budgetInvestmentShare",
  "budgetMonthlySpending",
  "goalMonthlyEfforts",
  "activeGoalMonthlyEfforts",
  "goalScopeComparisons",
  "overlappingGoalScopes",
  "goalProgressComparisons",
  "activeGoalProgressComparisons",
  "goalTrajectoryComparisons",
  "activeGoalTrajectoryComparisons",
  "unprojectableGoals",
  "goalFamilyScopeComparisons",
  "goalsOnConcentratedScopes",
  "budgetAccountRelationsSnapshot",
  "budgetExpenseCategories",
  "configuredBudgetInvestments",
  "budgetInvestmentMinimumRisks",
  "budgetFundedGoals",
  "goalsWithoutBudgetInvestments",
  "activeGoalsWithoutBudgetInvestments",
  "budgetGoalSuspensionEffects",
];

const financialFamilies = ["securities", "scpi", "crypto", "precious_metals"];


/** The members of the portfolio summary the relations read. */
function summaryFacts(reads: RelationReads) {
  const envelope = reads.latest("get_portfolio_summary");
  const summary = obj(envelope?.data);
  const derived = obj(summary.derived);
  return { envelope, derived, persisted: obj(summary.persisted), netVorevi: derived.netVorevi, grossVorevi: derived.grossVorevi, debt: derived.debt, referenceDate: envelope?.referenceDate };
}

/** The recurring expenses of the assets of a complete page, with their annual and monthly amounts and groupings. */
function recurringAssetExpenses(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const assetsData = reads.data("list_assets");
  if (isCompleteList(assetsData) && assetsData.total === assetsData.items.length) {
    const rows: JsonObject[] = [];
    let valid = true;
    const frequencies = ["daily", "weekly", "biweekly", "monthly", "quarterly", "semiannual", "annual"];
    for (const item of assetsData.items) {
      const own = obj(obj(item).persisted);
      if (typeof own.id !== "string" || typeof own.name !== "string") {
        valid = false;
        break;
      }
      if (own.incomeExpenses === undefined) continue;
      if (!Array.isArray(own.incomeExpenses)) {
        valid = false;
        break;
      }
      for (const entry of own.incomeExpenses) {
        const e = obj(entry);
        const okEntry =
          typeof e.id === "string" &&
          typeof e.type === "string" &&
          typeof e.category === "string" &&
          typeof e.currency === "string" &&
          isNonNegative(e.amount) &&
          frequencies.includes(e.frequency as string) &&
          (e.nextOccurrence === undefined || typeof e.nextOccurrence === "string");
        if (!okEntry) {
          valid = false;
          break;
        }
        const annualAmount = annualizeAmount(e.amount, e.frequency as string);
        rows.push({
          assetId: own.id,
          assetName: own.name,
          expenseId: e.id,
          type: e.type,
          category: e.category,
          currency: e.currency,
          sourceAmount: e.amount,
          sourceFrequency: e.frequency,
          nextOccurrence: textOrNull(e.nextOccurrence),
          annualAmount,
          monthlyAverage: annualAmount / 12,
        });
      }
      if (!valid) break;
    }
    if (valid && rows.length > 0) {
      const byAnnual = (a: JsonObject, b: JsonObject) => (b.annualAmount as number) - (a.annualAmount as number);
      const group = (keyOf: (row: JsonObject) => JsonObject) => {
        const groups = new Map<string, JsonObject>();
        for (const row of rows) {
          const key = keyOf(row);
          const text = JSON.stringify(key);
          const current = groups.get(text) ?? { ...key, annualAmount: 0, monthlyAverage: 0, expenseCount: 0 };
          current.annualAmount = (current.annualAmount as number) + (row.annualAmount as number);
          current.monthlyAverage = (current.annualAmount as number) / 12;
          current.expenseCount = (current.expenseCount as number) + 1;
          groups.set(text, current);
        }
        return [...groups.values()].sort(byAnnual);
      };
      out.recurringAssetExpenses = {
        completePage: true,
        pageAssetCount: assetsData.items.length,
        items: [...rows].sort(byAnnual),
        totalsByCurrency: group((row) => ({ currency: row.currency })),
        assetsByCurrency: group((row) => ({ currency: row.currency, assetId: row.assetId, assetName: row.assetName })),
        categoriesByCurrency: group((row) => ({ currency: row.currency, category: row.category })),
        nextDatedExpenses: rows
          .filter((row) => typeof row.nextOccurrence === "string")
          .sort((a, b) => ((a.nextOccurrence as string) < (b.nextOccurrence as string) ? -1 : (a.nextOccurrence as string) > (b.nextOccurrence as string) ? 1 : 0)),
      };
    }
  }
  return out;
}

/** The current net wealth against every dated value of the history, and against the value a year earlier. */
function netVoreviAgainstHistory(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const { envelope: summaryEnvelope, netVorevi, referenceDate } = summaryFacts(reads);
  const comparisons: JsonObject[] = [];
  if (isFiniteNumber(netVorevi) && summaryEnvelope !== undefined) {
    const values = new Map<string, number | null>();
    for (const history of reads.all("get_vorevi_history")) {
      const items = obj(history.data).items;
      if (!Array.isArray(items)) continue;
      for (const point of items) {
        const p = obj(point);
        if (typeof p.date !== "string" || !isCalendarDate(p.date) || p.totalValue === undefined) continue;
        const value = isFiniteNumber(p.totalValue) ? p.totalValue : null;
        if (values.has(p.date) && values.get(p.date) !== value) values.set(p.date, null);
        else if (!values.has(p.date)) values.set(p.date, value);
      }
    }
    for (const date of [...values.keys()].sort()) {
      const historicalValue = values.get(date);
      if (historicalValue === null || historicalValue === undefined) continue;
      const amountChange = netVorevi - historicalValue;
      if (!Number.isFinite(amountChange)) continue;
      comparisons.push({
        historicalDate: date,
        historicalValue,
        currentValue: netVorevi,
        amountChange,
        percentageChange: historicalValue === 0 ? null : (amountChange / Math.abs(historicalValue)) * 100,
      });
    }
    if (comparisons.length > 0) out.netVoreviComparisons = comparisons;
    if (typeof referenceDate === "string" && isCalendarDate(referenceDate)) {
      const earlier = oneYearEarlier(referenceDate);
      const row = comparisons.find((candidate) => candidate.historicalDate === earlier);
      if (row !== undefined) {
        out.currentNetVoreviVsOneYearAgo = {
          historicalDate: row.historicalDate,
          historicalValue: row.historicalValue,
          currentDate: referenceDate,
          currentValue: netVorevi,
          amountChange: row.amountChange,
          percentageChange: row.percentageChange,
          currency: textOrNull(summaryEnvelope.primaryCurrency),
        };
      }
    }
  }
  return out;
}

/** The monthly extrema of the variations, the conclusions the history supports and the recent trend against twelve months. */
function voreviHistory(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const variations = reads.data("get_net_vorevi_variations");
  if (Array.isArray(variations)) {
    const extrema = monthlyExtrema(variations);
    if (extrema.rise !== null || extrema.fall !== null) out.globalMonthlyExtrema = extrema;
  }

  const historyItems = obj(reads.data("get_vorevi_history")).items;
  const points = Array.isArray(historyItems)
    ? historyItems
        .map(obj)
        .filter((point) => typeof point.date === "string" && isFiniteNumber(point.totalValue))
        .sort((a, b) => ((a.date as string) < (b.date as string) ? -1 : (a.date as string) > (b.date as string) ? 1 : 0))
    : [];
  if (Array.isArray(historyItems) && historyItems.length > 1 && points.length > 1 && points[0] !== points[points.length - 1]) {
    const first = points[0];
    const last = points[points.length - 1];
    const conclusion: JsonObject = {
      startDate: first.date,
      endDate: last.date,
      netVorevi: change(first.totalValue as number, last.totalValue as number),
    };
    if (isFiniteNumber(first.passiveIncomeAnnualNet) && isFiniteNumber(last.passiveIncomeAnnualNet)) {
      conclusion.passiveIncomeAnnualNet = change(first.passiveIncomeAnnualNet, last.passiveIncomeAnnualNet);
    }
    const lastOwners = Array.isArray(last.owners) ? last.owners.map(obj) : [];
    conclusion.owners = (Array.isArray(first.owners) ? first.owners.map(obj) : [])
      .filter((owner) => typeof owner.ownerId === "string" && lastOwners.some((other) => other.ownerId === owner.ownerId))
      .map((owner) => {
        const end = lastOwners.find((other) => other.ownerId === owner.ownerId) as JsonObject;
        const row: JsonObject = { ownerId: owner.ownerId };
        if (isFiniteNumber(owner.netValue) && isFiniteNumber(end.netValue)) row.netValue = change(owner.netValue, end.netValue);
        if (isFiniteNumber(owner.passiveIncomeAnnualNet) && isFiniteNumber(end.passiveIncomeAnnualNet)) {
          row.passiveIncomeAnnualNet = change(owner.passiveIncomeAnnualNet, end.passiveIncomeAnnualNet);
        }
        return row;
      });
    out.historySupportedConclusions = conclusion;

    if (Array.isArray(variations)) {
      const months = variations
        .flatMap((year) => (Array.isArray(obj(year).months) ? (obj(year).months as unknown[]) : []))
        .map(obj)
        .filter((month) => typeof month.date === "string" && isFiniteNumber(month.value))
        .sort((a, b) => ((a.date as string) < (b.date as string) ? -1 : (a.date as string) > (b.date as string) ? 1 : 0));
      const lastMonth = months[months.length - 1];
      const yearBefore = lastMonth === undefined ? undefined : months.find((month) => month.date === oneYearEarlier(lastMonth.date as string));
      if (lastMonth !== undefined && yearBefore !== undefined) {
        const span = (a: JsonObject, aValue: string, b: JsonObject, bValue: string) => ({
          startDate: a.date,
          startValue: a[aValue],
          endDate: b.date,
          endValue: b[bValue],
          amountChange: (b[bValue] as number) - (a[aValue] as number),
        });
        out.recentVsTwelveMonthTrend = {
          recent: span(first, "totalValue", last, "totalValue"),
          twelveMonths: span(yearBefore, "value", lastMonth, "value"),
        };
      }
    }
  }
  return out;
}

/** The loan data gaps, the availability, the concentrations and the overview of the portfolio analyses. */
function analyses(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const { derived, netVorevi } = summaryFacts(reads);
  const analyses = obj(reads.data("get_portfolio_analyses"));
  const gaps = obj(analyses.debt).dataGaps;
  if (Array.isArray(gaps)) {
    const rows = gaps
      .map(obj)
      .filter((gap) => typeof gap.loanName === "string" && Array.isArray(gap.missingFields))
      .map((gap) => ({ loanName: gap.loanName, missingFields: (gap.missingFields as unknown[]).filter((field) => typeof field === "string") }));
    if (rows.length > 0) out.loanDataGaps = rows;
  }
  const availabilityRaw = analyses.availability;
  const availability = Array.isArray(availabilityRaw) ? availabilityRaw : Array.isArray(obj(availabilityRaw).levels) ? (obj(availabilityRaw).levels as unknown[]) : [];
  const level = (n: number) => availability.map(obj).find((entry) => entry.level === n && isFiniteNumber(entry.value) && isFiniteNumber(entry.percent));
  const immediate = level(1);
  const fast = level(2);
  if (immediate && fast) {
    out.quicklyMobilizableVorevi = {
      immediate: { value: immediate.value, percent: immediate.percent },
      fast: { value: fast.value, percent: fast.percent },
      value: (immediate.value as number) + (fast.value as number),
      percent: (immediate.percent as number) + (fast.percent as number),
    };
  }
  const concentration = obj(analyses.concentration);
  const familyConcentration = obj(concentration.familyConcentration);
  let familyRow: JsonObject | undefined;
  if (isFiniteNumber(familyConcentration.percent)) {
    familyRow = {
      key: textOrNull(familyConcentration.key),
      name: textOrNull(familyConcentration.name),
      value: isFiniteNumber(familyConcentration.value) ? familyConcentration.value : null,
      percent: familyConcentration.percent,
    };
    out.familyConcentration = familyRow;
  }
  const rankings = obj(concentration.rankings);
  const supportRanking = Array.isArray(rankings.support) ? rankings.support : [];
  const depositaryRanking = Array.isArray(rankings.depositary) ? rankings.depositary : [];
  if (supportRanking.length > 0 || depositaryRanking.length > 0) {
    out.supportAndDepositaryConcentrations = { supports: supportRanking.slice(0, 10), depositaries: depositaryRanking.slice(0, 10) };
  }
  const concentrationRows = Object.entries(obj(concentration.concentrations))
    .map(([dimension, entry]) => ({ dimension, entry: obj(entry) }))
    .filter(({ entry }) => isFiniteNumber(entry.percent))
    .map(({ dimension, entry }) => ({
      dimension,
      key: textOrNull(entry.key),
      name: typeof entry.name === "string" && entry.name !== "" ? entry.name : null,
      value: isFiniteNumber(entry.value) ? entry.value : null,
      percent: entry.percent as number,
      risk: textOrNull(entry.risk),
    }))
    .sort((a, b) => b.percent - a.percent);
  if (concentrationRows.length > 0) {
    out.leadingConcentrationDimensions = concentrationRows;
    out.broadConcentrationTopThree = concentrationRows.slice(0, 3);
  }
  if (isFiniteNumber(concentration.score)) {
    out.concentrationScore = { value: concentration.score, scale: 100, level: textOrNull(concentration.level) };
  }
  const { grossVorevi, debt } = derived;
  if (isFiniteNumber(netVorevi) && isFiniteNumber(grossVorevi) && isFiniteNumber(debt) && immediate && concentrationRows.length > 0) {
    const overview: JsonObject = {
      netVorevi,
      grossVorevi,
      debt,
      immediateAvailabilityValue: immediate.value,
      leadingConcentration: concentrationRows[0],
    };
    if (familyRow) overview.familyConcentration = familyRow;
    out.portfolioOverview = overview;
  }
  if (isFiniteNumber(netVorevi) && isFiniteNumber(grossVorevi) && isFiniteNumber(debt)) {
    out.grossVsNetStructure = { grossVorevi, debt, netVorevi };
  }
  return out;
}

/** The owner whose family structure differs most from the portfolio's. */
function ownerFamilyStructure(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const assetsData = reads.data("list_assets");
  const ownerComparison = obj(obj(assetsData).ownerFamilyStructureComparison);
  const mostDifferent = obj(ownerComparison.mostDifferentOwner);
  const leading = obj(mostDifferent.leadingDifference);
  if (
    typeof mostDifferent.ownerId === "string" &&
    typeof mostDifferent.ownerName === "string" &&
    isFiniteNumber(mostDifferent.largestAbsolutePercentagePointDifference) &&
    typeof leading.familyId === "string" &&
    isFiniteNumber(leading.ownerPercentage) &&
    isFiniteNumber(leading.globalPercentage) &&
    isFiniteNumber(leading.percentagePointDifference)
  ) {
    out.ownerFamilyStructureComparison = {
      mostDifferentOwner: {
        ownerId: mostDifferent.ownerId,
        ownerName: mostDifferent.ownerName,
        attributedTotal: isFiniteNumber(mostDifferent.attributedTotal) ? mostDifferent.attributedTotal : null,
        largestAbsolutePercentagePointDifference: mostDifferent.largestAbsolutePercentagePointDifference,
        leadingDifference: {
          familyId: leading.familyId,
          familyLabel: typeof leading.familyLabel === "string" ? leading.familyLabel : leading.familyId,
          ownerPercentage: leading.ownerPercentage,
          globalPercentage: leading.globalPercentage,
          percentagePointDifference: leading.percentagePointDifference,
        },
      },
    };
  }
  return out;
}

/** The time since each record and the net wealth against its record. */
function records(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const { derived, persisted, netVorevi, referenceDate } = summaryFacts(reads);
  const elapsed = (recordDate: unknown) =>
    typeof recordDate === "string" && isCalendarDate(recordDate) && typeof referenceDate === "string" && isCalendarDate(referenceDate) && recordDate <= referenceDate
      ? { recordDate, referenceDate, elapsedDays: dayNumber(referenceDate) - dayNumber(recordDate) }
      : undefined;
  const voreviElapsed = elapsed(persisted.highestVoreviValueDate);
  if (voreviElapsed) out.voreviRecordElapsedTime = voreviElapsed;
  const incomeElapsed = elapsed(persisted.highestPassiveIncomeMonthlyNetDate);
  if (incomeElapsed) out.passiveIncomeRecordElapsedTime = incomeElapsed;
  const record = persisted.highestVoreviValue;
  let voreviRecord: JsonObject | undefined;
  if (isFiniteNumber(netVorevi) && isFiniteNumber(record) && isFiniteNumber(derived.highestVoreviDistance) && isFiniteNumber(derived.highestVoreviDistancePercent)) {
    const amount = netVorevi - record;
    const percent = (amount / Math.abs(record)) * 100;
    voreviRecord = {
      currentNetVorevi: netVorevi,
      recordNetVorevi: record,
      amountBelowRecord: derived.highestVoreviDistance,
      percentageBelowRecord: derived.highestVoreviDistancePercent,
      amountChangeFromRecord: Number.isFinite(amount) ? amount : null,
      percentageChangeFromRecord: Number.isFinite(percent) ? percent : null,
      recordDate: textOrNull(persisted.highestVoreviValueDate),
    };
    out.voreviRecordComparison = voreviRecord;
  }
  return out;
}

/** The partition of the annual passive income between its groups, or the shares of the groups observed. */
function passiveIncome(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const incomeEnvelope = reads.latest("get_passive_income_analysis");
  const income = obj(incomeEnvelope?.data);
  const incomeTotals = obj(income.totals);
  const descriptor = reads.contract?.getTool("get_passive_income_analysis");
  const dataSchema = descriptor?.outputSchema ? outputDataSchema(descriptor.outputSchema) : undefined;
  const incomeShapeOk =
    incomeEnvelope !== undefined &&
    (dataSchema === undefined ||
      validateJsonSchema(
        { groupBy: income.groupBy, totals: income.totals, groups: income.groups, partial: income.partial, unavailableCurrencyPairs: income.unavailableCurrencyPairs },
        dataSchema,
      ) === undefined);
  const totalAnnual = incomeTotals.totalAnnualIncome;
  const groups = obj(income.groups);
  const groupItems = Array.isArray(groups.items) ? groups.items.map(obj) : undefined;
  if (
    incomeShapeOk &&
    income.partial === false &&
    Array.isArray(income.unavailableCurrencyPairs) &&
    income.unavailableCurrencyPairs.length === 0 &&
    isNonNegative(totalAnnual) &&
    groupItems !== undefined
  ) {
    const identityOf = (group: JsonObject): JsonObject => {
      switch (income.groupBy) {
        case "family":
          return { family: group.family };
        case "asset":
          return { family: group.family, id: group.id };
        case "support":
          return { depositaryId: group.depositaryId, supportId: group.supportId };
        default:
          return { id: group.id };
      }
    };
    const identities = groupItems.map((group) => JSON.stringify(identityOf(group)));
    if (new Set(identities).size === identities.length && groupItems.every((group) => isNonNegative(group.annualIncome))) {
      const name = (group: JsonObject) => textOrNull(income.groupBy === "support" ? group.supportName : group.name);
      const share = (part: number) => (totalAnnual === 0 ? null : (part / totalAnnual) * 100);
      const sum = groupItems.reduce((acc, group) => acc + (group.annualIncome as number), 0);
      const tolerance = totalTolerance(totalAnnual, groupItems.length);
      const complete =
        groups.hasMore === false &&
        groups.nextCursor === null &&
        groups.total === groupItems.length &&
        typeof groups.limit === "number" &&
        groups.limit >= groupItems.length;
      const base = { sourceTool: "get_passive_income_analysis", currency: incomeEnvelope?.primaryCurrency, groupBy: income.groupBy, totalAnnualIncome: totalAnnual };
      const partitionRows = groupItems.map((group) => ({
        identity: identityOf(group),
        name: name(group),
        annualIncome: group.annualIncome as number,
        otherAnnualIncome: totalAnnual - (group.annualIncome as number),
        percentage: share(group.annualIncome as number),
        otherPercentage: share(totalAnnual - (group.annualIncome as number)),
      }));
      if (
        complete &&
        Math.abs(sum - totalAnnual) <= tolerance &&
        partitionRows.every((row) => Number.isFinite(row.otherAnnualIncome) && row.otherAnnualIncome >= 0)
      ) {
        out.passiveIncomePartition = { ...base, scope: "global-annual-passive-income", groups: partitionRows };
      } else {
        const withinCounts =
          typeof groups.total === "number" && groupItems.length <= groups.total && typeof groups.limit === "number" && groupItems.length <= groups.limit;
        const allPresent = groups.total === groupItems.length;
        if (withinCounts && Number.isFinite(sum) && sum <= totalAnnual + tolerance && (!allPresent || Math.abs(sum - totalAnnual) <= tolerance)) {
          out.passiveIncomeRowShares = {
            ...base,
            scope: "observed-groups-of-global-annual-passive-income",
            groups: groupItems.map((group) => ({ identity: identityOf(group), name: name(group), annualIncome: group.annualIncome, percentage: share(group.annualIncome as number) })),
          };
        }
      }
    }
  }
  return out;
}

/** The monthly passive income against its record, and which of income and wealth is farther from its record. */
function passiveIncomeRecords(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const incomeTotals = obj(obj(reads.data("get_passive_income_analysis")).totals);
  const { persisted } = summaryFacts(reads);
  const voreviRecord = isRecord(reads.built.voreviRecordComparison) ? reads.built.voreviRecordComparison : undefined;
  const monthlyIncome = incomeTotals.totalMonthlyIncome;
  const incomeRecord = persisted.highestPassiveIncomeMonthlyNet;
  if (isFiniteNumber(monthlyIncome) && isFiniteNumber(incomeRecord)) {
    const gap = incomeRecord - monthlyIncome;
    const below = incomeRecord === 0 ? null : (gap / Math.abs(incomeRecord)) * 100;
    const comparison: JsonObject = {
      currentMonthlyIncome: monthlyIncome,
      recordMonthlyIncome: incomeRecord,
      amountBelowRecord: gap,
      percentageBelowRecord: below,
      amountChangeFromRecord: Number.isFinite(-gap) ? -gap : null,
      percentageChangeFromRecord: incomeRecord === 0 || !Number.isFinite(gap) ? null : (-gap / Math.abs(incomeRecord)) * 100,
      recordDate: textOrNull(persisted.highestPassiveIncomeMonthlyNetDate),
    };
    out.passiveIncomeRecordComparison = comparison;
    if (voreviRecord !== undefined) {
      const wealthBelow = voreviRecord.percentageBelowRecord as number;
      out.incomeVsVoreviRecordComparison = {
        passiveIncome: {
          currentMonthlyIncome: monthlyIncome,
          recordMonthlyIncome: incomeRecord,
          amountBelowRecord: gap,
          percentageBelowRecord: below,
        },
        netVorevi: {
          currentNetVorevi: voreviRecord.currentNetVorevi,
          recordNetVorevi: voreviRecord.recordNetVorevi,
          amountBelowRecord: voreviRecord.amountBelowRecord,
          percentageBelowRecord: wealthBelow,
        },
        fartherFromRecord: below !== null && below > wealthBelow ? "passiveIncome" : "netVorevi",
      };
    }
  }
  return out;
}

/** The ranking prefixes, snapshots and complements of a portfolio allocation. */
function allocation(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const allocation = allocationFacts(reads.latest("get_portfolio_allocation"));
  if (allocation !== undefined) {
    let sum = 0;
    const prefixes = allocation.rows.map((row, index) => {
      sum += row.value as number;
      return { count: index + 1, value: sum, percentage: allocation.total === 0 ? 0 : (sum / allocation.total) * 100 };
    });
    out.rankedAllocationPrefixes = { ...allocation.common, startsAtRank: 1, complete: allocation.complete, prefixes };
    if (allocation.complete) {
      const snapshot: JsonObject = { ...allocation.common, items: allocation.rows };
      const complement = (excludedValue: number) => {
        const value = allocation.total - excludedValue;
        return { value, percentage: allocation.total === 0 ? 0 : (value / allocation.total) * 100 };
      };
      if (allocation.groupBy === "family") {
        snapshot.familyComplements = allocation.rows.map((row) => ({
          excludedFamilyId: row.id,
          excludedFamilyLabel: row.label,
          excludedValue: row.value,
          ...complement(row.value as number),
        }));
        const excludedValue = allocation.rows.filter((row) => financialFamilies.includes(row.id as string)).reduce((acc, row) => acc + (row.value as number), 0);
        snapshot.familySetComplements = [
          { excludedSetId: "financial_investments", excludedFamilyIds: financialFamilies, excludedValue, ...complement(excludedValue) },
        ];
        out.familyAllocationSnapshot = snapshot;
      } else if (allocation.groupBy === "asset") out.completeAssetAllocation = snapshot;
      else if (allocation.groupBy === "currency") out.currencyAllocationSnapshot = snapshot;
      else out.completeAllocationSnapshot = snapshot;
    }
  }
  return out;
}

/** The ranking and total value of a complete asset list. */
function listedAssets(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const assetsEnvelope = reads.latest("list_assets");
  const assetsData = assetsEnvelope?.data;
  const { derived, grossVorevi } = summaryFacts(reads);
  const assetCurrency = assetsEnvelope?.primaryCurrency;
  const valuedAssets = (() => {
    if (!isCompleteList(assetsData) || assetsData.nextCursor !== null || typeof assetCurrency !== "string" || assetCurrency === "") return undefined;
    const count = assetsData.items.length;
    const limit = assetsData.limit;
    if (assetsData.total !== count || !Number.isSafeInteger(assetsData.total)) return undefined;
    if (typeof limit !== "number" || !Number.isSafeInteger(limit) || limit < Math.max(1, count) || limit > 100) return undefined;
    const ids = new Set<string>();
    const rows: { id: string; label: string; value: number }[] = [];
    for (const raw of assetsData.items) {
      const item = obj(raw);
      const value = primaryValueOf(item, assetCurrency);
      if (typeof item.id !== "string" || item.id === "" || ids.has(item.id) || typeof item.name !== "string" || value === undefined) return undefined;
      ids.add(item.id);
      rows.push({ id: item.id, label: item.name, value });
    }
    return rows;
  })();
  const assetCount = obj(derived.entityCounts).assets;
  if (
    valuedAssets !== undefined &&
    typeof assetCount === "number" &&
    Number.isSafeInteger(assetCount) &&
    assetCount >= 0 &&
    assetCount <= 100 &&
    assetCount === valuedAssets.length &&
    isNonNegative(grossVorevi) &&
    derived.currencyConversionState === "available" &&
    Array.isArray(derived.unavailableCurrencyPairs) &&
    derived.unavailableCurrencyPairs.length === 0
  ) {
    const items = [...valuedAssets].sort((a, b) => b.value - a.value || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
    let sum = 0;
    const prefixes = items.map((item, index) => {
      sum += item.value;
      return { count: index + 1, value: sum, percentage: grossVorevi === 0 ? 0 : (sum / grossVorevi) * 100 };
    });
    if (Number.isFinite(sum) && sum <= grossVorevi + totalTolerance(grossVorevi, items.length) && prefixes.every((prefix) => Number.isFinite(prefix.percentage))) {
      out.listedAssetRanking = {
        sourceTools: ["list_assets", "get_portfolio_summary"],
        scope: "portfolio-gross-assets",
        currency: assetCurrency,
        total: grossVorevi,
        totalItemCount: items.length,
        complete: true,
        items,
        prefixes,
      };
    }
  }
  if (valuedAssets !== undefined) {
    out.listedAssetPage = {
      sourceTools: ["list_assets"],
      scope: "complete-returned-page",
      currency: assetCurrency,
      totalValue: valuedAssets.reduce((acc, item) => acc + item.value, 0),
      totalItemCount: valuedAssets.length,
      complete: true,
    };
  }
  return out;
}

/** The value snapshot of the summary and the rows of a complete asset list. */
function listedAssetSnapshots(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const assetsData = reads.data("list_assets");
  const { grossVorevi, debt, netVorevi } = summaryFacts(reads);
  if (isFiniteNumber(grossVorevi) && isFiniteNumber(debt) && isFiniteNumber(netVorevi)) {
    out.portfolioValueSnapshot = { grossVorevi, debt, netVorevi };
  }
  if (isCompleteList(assetsData)) {
    out.listedAssetSnapshot = assetsData.items.map(obj).map((item) => {
      const itemDerived = obj(item.derived);
      const conversion = obj(itemDerived.primaryCurrencyConversion);
      const own = obj(item.persisted);
      return {
        id: item.id,
        family: item.family,
        name: item.name,
        currency: item.currency,
        grossValue: itemDerived.grossValue,
        primaryCurrencyValue: itemDerived.primaryCurrencyValue ?? conversion.value,
        primaryCurrency: itemDerived.primaryCurrency ?? conversion.currency,
        supportId: item.supportId,
        support: item.support,
        depositary: item.depositary,
        supportOwnershipCount: item.supportOwnershipCount,
        incomeExpenses: own.incomeExpenses,
        address: own.address,
        countryCode: own.countryCode,
        purchaseDate: own.purchaseDate,
      };
    });
  }
  return out;
}

/** The snapshots of complete lists of liabilities, supports, depositaries and owners, and the assets read by name. */
function listedEntities(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const liabilities = reads.data("list_liabilities");
  if (isCompleteList(liabilities)) {
    out.liabilitySnapshot = liabilities.items.map(obj).map((item) => {
      const itemDerived = obj(item.derived);
      return {
        id: item.id,
        name: item.name,
        currency: item.currency,
        estimatedEndDate: obj(item.persisted).estimatedEndDate,
        remainingPrincipal: itemDerived.remainingPrincipalInPrimaryCurrency ?? itemDerived.remainingPrincipal,
      };
    });
  }
  const supports = reads.data("list_supports");
  if (isCompleteList(supports)) {
    out.listedSupportSnapshot = supports.items.map(obj).map((item) => ({
      id: item.id,
      name: item.name,
      depositaryId: item.depositaryId,
      ownerships: item.ownerships,
      relationCounts: item.relationCounts,
    }));
  }
  const depositaries = reads.data("list_depositaries");
  if (isCompleteList(depositaries)) {
    const items = depositaries.items.map(obj);
    const counts = items.map((item) => obj(item.derived).assetCount);
    const ids = items.map((item) => item.id);
    const countOk =
      depositaries.nextCursor === null &&
      depositaries.total === items.length &&
      ids.every((id) => typeof id === "string" && id !== "") &&
      new Set(ids).size === ids.length &&
      items.every((item) => typeof item.name === "string") &&
      counts.every((count) => typeof count === "number" && Number.isInteger(count) && count >= 0);
    const total = counts.reduce((acc: number, count) => acc + (count as number), 0);
    if (countOk && Number.isSafeInteger(total)) {
      out.listedDepositaryAssetCount = {
        sourceTool: "list_depositaries",
        scope: "assets-held-by-listed-depositaries",
        depositaries: items.map((item) => ({ id: item.id, name: item.name })),
        assetCount: total,
      };
    }
    out.listedDepositarySnapshot = items.map((item) => ({ id: item.id, name: item.name, assetCount: obj(item.derived).assetCount }));
  }
  const owners = reads.data("list_owners");
  if (isCompleteList(owners)) {
    out.listedOwnerSnapshot = owners.items.map(obj).map((item) => ({ id: item.id, name: item.name }));
  }

  const namedAssets = reads.all("get_asset");
  if (namedAssets.length > 0) {
    out.namedAssetDetails = namedAssets.map((envelope) => {
      const item = obj(envelope.data);
      const conversion = obj(obj(item.derived).primaryCurrencyConversion);
      return {
        id: item.id,
        family: item.family,
        name: item.name,
        currency: item.currency,
        primaryCurrencyValue: isFiniteNumber(conversion.value) ? conversion.value : null,
      };
    });
  }
  return out;
}

/** The passive income of each asset of a complete grouping by asset. */
function passiveIncomeAssets(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const income = obj(reads.data("get_passive_income_analysis"));
  const groups = obj(income.groups);
  const groupItems = Array.isArray(groups.items) ? groups.items.map(obj) : undefined;
  let incomeAssets: JsonObject[] | undefined;
  if (
    income.groupBy === "asset" &&
    income.partial === false &&
    Array.isArray(income.unavailableCurrencyPairs) &&
    income.unavailableCurrencyPairs.length === 0 &&
    groupItems !== undefined &&
    groups.hasMore === false &&
    groups.total === groupItems.length
  ) {
    incomeAssets = groupItems.map((group) => ({
      id: group.id,
      name: group.name,
      family: group.family,
      annualIncome: group.annualIncome,
      monthlyIncome: group.monthlyIncome,
    }));
    out.passiveIncomeAssetSnapshot = incomeAssets;
  }
  return out;
}

/** The depositary dominance, the debt against each family's value, and the income gaps of comparable assets. */
function allocationAgainstSummary(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const allocation = allocationFacts(reads.latest("get_portfolio_allocation"));
  const { debt } = summaryFacts(reads);
  const incomeAssets = Array.isArray(reads.built.passiveIncomeAssetSnapshot) ? (reads.built.passiveIncomeAssetSnapshot as JsonObject[]) : undefined;
  const globalComplete = allocation !== undefined && allocation.complete && allocation.ownerId === null;
  if (globalComplete && allocation.groupBy === "depositary") {
    const rows = allocation.rows
      .filter((row) => isFiniteNumber(row.percentage))
      .map((row) => ({ depositaryId: row.id, depositaryName: row.label || row.id, value: row.value, percentage: row.percentage, configured: row.id !== "unassigned" }));
    out.depositaryDominance = {
      unassigned: rows.find((row) => row.depositaryId === "unassigned") ?? null,
      configuredDepositaries: rows.filter((row) => row.depositaryId !== "unassigned"),
    };
  }
  if (globalComplete && allocation.groupBy === "family" && isFiniteNumber(debt)) {
    out.debtVsFamilyValueComparisons = Object.fromEntries(
      allocation.rows.map((row) => [row.id as string, { totalDebt: debt, familyValue: row.value, amountDifference: debt - (row.value as number) }]),
    );
  }

  if (globalComplete && allocation.groupBy === "asset" && incomeAssets !== undefined) {
    const knownFamilies = ["real_estate", "scpi", "securities", "crypto", "precious_metals", "savings", "cash_investments", "other_assets"];
    const rows = allocation.rows
      .map((row) => {
        const group = incomeAssets?.find((candidate) => candidate.id === row.id);
        const family = typeof row.family === "string" ? row.family : group?.family;
        const annualIncome = isFiniteNumber(group?.annualIncome) ? (group?.annualIncome as number) : 0;
        return {
          assetId: row.id,
          assetName: row.label || row.id,
          family,
          value: row.value as number,
          annualIncome,
          incomeStatus: Math.abs(annualIncome) > 0.000001 ? "positive" : "zero",
        };
      })
      .filter((row) => typeof row.family === "string" && knownFamilies.includes(row.family));
    let best: { family: string; value: number } | undefined;
    for (const family of new Set(rows.map((row) => row.family as string))) {
      const own = rows.filter((row) => row.family === family);
      if (!own.some((row) => row.incomeStatus === "zero") || !own.some((row) => row.incomeStatus === "positive")) continue;
      const value = own.reduce((acc, row) => acc + row.value, 0);
      if (best === undefined || value > best.value) best = { family, value };
    }
    if (best !== undefined) out.comparableAssetIncomeGaps = rows.filter((row) => row.family === best?.family);
  }
  return out;
}

interface FinancingLiability {
  liabilityId: string | null;
  liabilityName: string | null;
  assetRefs: { family: string; id: string }[];
  remainingPrincipal: number;
  perAssociation: number;
}

/** The financing liabilities of a complete list, each principal split evenly over its associated assets. */
function financingLiabilities(liabilities: unknown): FinancingLiability[] {
  const financing: FinancingLiability[] = [];
  if (isCompleteList(liabilities)) {
    for (const raw of liabilities.items) {
      const item = obj(raw);
      const principal = obj(item.derived).remainingPrincipalInPrimaryCurrency;
      const own = Array.isArray(item.associatedAssets) ? item.associatedAssets : Array.isArray(obj(item.persisted).associatedAssets) ? (obj(item.persisted).associatedAssets as unknown[]) : undefined;
      if (own === undefined || !isFiniteNumber(principal)) continue;
      const assetRefs = own.map(obj).filter((ref) => typeof ref.family === "string" && typeof ref.id === "string") as { family: string; id: string }[];
      if (assetRefs.length === 0) continue;
      financing.push({
        liabilityId: textOrNull(item.id),
        liabilityName: textOrNull(item.name),
        assetRefs: assetRefs.map((ref) => ({ family: ref.family, id: ref.id })),
        remainingPrincipal: principal,
        perAssociation: principal / assetRefs.length,
      });
    }
  }
  return financing;
}

/** The valued assets of the list, by family and id and by id alone, completed by a complete allocation by asset. */
function assetValueIndex(assetsData: unknown, allocation: AllocationFacts | undefined) {
  const globalComplete = allocation !== undefined && allocation.complete && allocation.ownerId === null;
  const assetValues = new Map<string, JsonObject>();
  const assetValuesById = new Map<string, JsonObject>();
  if (isRecord(assetsData) && Array.isArray(assetsData.items)) {
    for (const raw of assetsData.items) {
      const item = obj(raw);
      const itemDerived = obj(item.derived);
      const value = isFiniteNumber(itemDerived.primaryCurrencyValue) ? itemDerived.primaryCurrencyValue : obj(itemDerived.primaryCurrencyConversion).value;
      if (typeof item.id !== "string" || !isFiniteNumber(value)) continue;
      const entry = { family: item.family ?? null, id: item.id, name: item.name ?? null, supportId: item.supportId ?? obj(item.persisted).supportId ?? null, value };
      assetValues.set(`${String(item.family)}:${item.id}`, entry);
      assetValuesById.set(item.id, entry);
    }
  }
  if (globalComplete && allocation.groupBy === "asset") {
    for (const row of allocation.rows) {
      if (!assetValuesById.has(row.id as string)) assetValuesById.set(row.id as string, { family: null, id: row.id, name: row.label, supportId: null, value: row.value });
    }
  }
  return { assetValues, assetValuesById };
}

/** What the financing liabilities weigh against families, assets, supports and owners. */
function financing(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const allocation = allocationFacts(reads.latest("get_portfolio_allocation"));
  const globalComplete = allocation !== undefined && allocation.complete && allocation.ownerId === null;
  const liabilities = reads.data("list_liabilities");
  const assetsData = reads.data("list_assets");
  const supports = reads.data("list_supports");
  const financing = financingLiabilities(liabilities);
  const { assetValues, assetValuesById } = assetValueIndex(assetsData, allocation);
  if (globalComplete && allocation.groupBy === "family" && financing.length > 0) {
    const byFamily: JsonObject = {};
    for (const row of allocation.rows) {
      const principal = financing.reduce(
        (acc, liability) => acc + liability.assetRefs.filter((ref) => ref.family === row.id).length * liability.perAssociation,
        0,
      );
      if (principal === 0) continue;
      const value = row.value as number;
      byFamily[row.id as string] = {
        assetValue: value,
        associatedLiabilityPrincipal: principal,
        percentageFinanced: value === 0 ? null : (principal / Math.abs(value)) * 100,
      };
    }
    out.assetFamilyFinancing = byFamily;
  }
  if (isRecord(assetsData) && assetsData.hasMore === false && Array.isArray(assetsData.items)) {
    out.ownedAssetsWithoutStructure = assetsData.items
      .map(obj)
      .filter((item) => {
        const supportId = item.supportId ?? obj(item.persisted).supportId;
        return (supportId === undefined || supportId === null || supportId === "") && isFiniteNumber(item.supportOwnershipCount) && item.supportOwnershipCount > 0 && Object.hasOwn(item, "name");
      })
      .map((item) => ({ assetName: item.name, supportId: null, ownershipCount: item.supportOwnershipCount }));
  }
  if (financing.length > 0 && assetValuesById.size > 0) {
    const rows = new Map<string, JsonObject>();
    for (const liability of financing) {
      for (const ref of liability.assetRefs) {
        const asset = assetValues.get(`${ref.family}:${ref.id}`) ?? assetValuesById.get(ref.id);
        if (asset === undefined) continue;
        const key = `${ref.family}:${ref.id}`;
        const current = rows.get(key) ?? { family: ref.family, id: ref.id, name: asset.name, value: asset.value, associatedLiabilityPrincipal: 0, liabilities: [] as JsonObject[] };
        current.associatedLiabilityPrincipal = (current.associatedLiabilityPrincipal as number) + liability.perAssociation;
        (current.liabilities as JsonObject[]).push({ id: liability.liabilityId, name: liability.liabilityName, principal: liability.perAssociation });
        rows.set(key, current);
      }
    }
    if (rows.size > 0) {
      out.financedAssetComparisons = [...rows.values()].map((row) => ({
        ...row,
        percentageFinanced: row.value === 0 ? null : ((row.associatedLiabilityPrincipal as number) / Math.abs(row.value as number)) * 100,
      }));
    }
  }
  if (isCompleteList(supports) && globalComplete && allocation.groupBy === "support") {
    const listed = supports.items.map(obj);
    const rows = allocation.rows
      .map((row) => {
        const support = listed.find((candidate) => candidate.id === row.id);
        const count = obj(support?.relationCounts).assets;
        return support === undefined || !isFiniteNumber(count)
          ? undefined
          : {
              supportId: row.id,
              supportName: (typeof support.name === "string" && support.name) || row.label || row.id,
              assetCount: count,
              value: row.value as number,
              percentage: isFiniteNumber(row.percentage) ? row.percentage : null,
            };
      })
      .filter((row): row is NonNullable<typeof row> => row !== undefined)
      .sort((a, b) => b.value - a.value);
    out.highValueLowAssetSupports = rows.slice(0, 2);
  }
  return out;
}

/** How the financing principal of the supports' assets falls on their owners. */
function debtFinancedOwnership(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const assetsData = reads.data("list_assets");
  const supports = reads.data("list_supports");
  const owners = reads.data("list_owners");
  const financing = financingLiabilities(reads.data("list_liabilities"));
  const { assetValues } = assetValueIndex(assetsData, undefined);
  if (financing.length > 0 && isCompleteList(assetsData) && isCompleteList(supports) && isCompleteList(owners)) {
    const ownerNames = new Map(owners.items.map(obj).map((owner) => [owner.id, owner.name]));
    const shares = new Map<string, { ownerId: string; percentage: number }[]>();
    for (const support of supports.items.map(obj)) {
      const ownerships = Array.isArray(support.ownerships) ? support.ownerships : Array.isArray(obj(support.persisted).ownerships) ? (obj(support.persisted).ownerships as unknown[]) : [];
      shares.set(
        support.id as string,
        ownerships.map(obj).filter((share) => typeof share.ownerId === "string" && isFiniteNumber(share.percentage)) as { ownerId: string; percentage: number }[],
      );
    }
    const attributed = new Map<string, number>();
    for (const liability of financing) {
      for (const ref of liability.assetRefs) {
        const asset = assetValues.get(`${ref.family}:${ref.id}`);
        const supportId = asset?.supportId;
        if (typeof supportId !== "string" || supportId === "") continue;
        for (const share of shares.get(supportId) ?? []) {
          attributed.set(share.ownerId, (attributed.get(share.ownerId) ?? 0) + (liability.perAssociation * share.percentage) / 100);
        }
      }
    }
    const total = [...attributed.values()].reduce((acc, value) => acc + value, 0);
    if (total > 0) {
      out.debtFinancedOwnership = {
        attributedPrincipal: total,
        owners: [...attributed]
          .map(([ownerId, principal]) => ({
            ownerId,
            ownerName: (ownerNames.get(ownerId) as string | undefined) ?? null,
            associatedLiabilityPrincipal: principal,
            percentage: (principal / total) * 100,
          }))
          .sort((a, b) => b.associatedLiabilityPrincipal - a.associatedLiabilityPrincipal),
      };
    }
  }
  return out;
}

/** The goals scoped on a family against that family's share, and whether an active one targets the dominant family. */
function goalFamilyScopes(reads: RelationReads): JsonObject {
  const out: JsonObject = {};
  const allocation = allocationFacts(reads.latest("get_portfolio_allocation"));
  const globalComplete = allocation !== undefined && allocation.complete && allocation.ownerId === null;
  const familyConcentration = obj(reads.built.familyConcentration);
  const goalsData = reads.data("list_investment_goals");
  if (isCompleteList(goalsData) && globalComplete && allocation.groupBy === "family") {
    const allocationCurrency = reads.latest("get_portfolio_allocation")?.primaryCurrency;
    const rows = goalsData.items
      .map(obj)
      .filter((goal) => goal.scopeType === "family" && typeof goal.family === "string")
      .map((goal) => {
        const familyRow = allocation.rows.find((row) => row.id === goal.family);
        return familyRow === undefined || !isFiniteNumber(familyRow.value)
          ? undefined
          : {
              goalId: goal.id,
              goalName: goal.name,
              state: textOrNull(goal.state),
              familyId: goal.family,
              familyLabel: familyRow.label || goal.family,
              value: familyRow.value,
              percentage: isFiniteNumber(familyRow.percentage) ? familyRow.percentage : null,
              primaryCurrency: textOrNull(allocationCurrency),
            };
      })
      .filter((row): row is NonNullable<typeof row> => row !== undefined)
      .sort((a, b) => b.value - a.value);
    if (rows.length > 0) {
      out.goalFamilyScopeComparisons = rows;
      const dominantFamily = isFiniteNumber(familyConcentration.percent)
        ? { familyId: textOrNull(familyConcentration.key), familyName: textOrNull(familyConcentration.name), percentage: familyConcentration.percent }
        : null;
      const activeGoals = rows.filter((row) => row.state === "active");
      out.goalsOnConcentratedScopes = {
        dominantFamily,
        activeGoals,
        activeGoalsTargetDominantFamily: dominantFamily !== null && activeGoals.some((row) => row.familyId === dominantFamily.familyId),
      };
    }
  }
  return out;
}

/** The builders in their order of computation: a builder may use what the ones before it built. */
export const relationBuilders: readonly (readonly [string, RelationBuilder])[] = [
  ...firstBudgetBuilders,
  ["recurringAssetExpenses", recurringAssetExpenses],
  ["netVoreviAgainstHistory", netVoreviAgainstHistory],
  ["voreviHistory", voreviHistory],
  ["analyses", analyses],
  ["ownerFamilyStructure", ownerFamilyStructure],
  ["records", records],
  ["passiveIncome", passiveIncome],
  ["passiveIncomeRecords", passiveIncomeRecords],
  ["allocation", allocation],
  ["listedAssets", listedAssets],
  ["listedAssets", listedAssetSnapshots],
  ["listedEntities", listedEntities],
  ["passiveIncomeAssets", passiveIncomeAssets],
  ["allocationAgainstSummary", allocationAgainstSummary],
  ["financing", financing],
  ["financing", debtFinancedOwnership],
  ...lastBudgetBuilders,
  ["goalFamilyScopes", goalFamilyScopes],
];

/** The current read results as the builders see them: the latest snapshot, list items read flat. */
export function relationSource(results: readonly ReadResultEntry[]): RelationSource & { readonly current: readonly ReadResultEntry[] } {
  return new Evidence(results);
}

/** The families of derived relations, in their order of computation. */
export const relationFamilies: readonly string[] = relationBuilders.map(([family]) => family);

/** The derived relations of the current read results, or undefined when none can be computed. */
export function deriveArithmeticRelations(
  results: readonly ReadResultEntry[],
  contract?: Pick<ToolContract, "getTool">,
  month: string = currentMonthKey(),
): JsonObject | undefined {
  const evidence = new Evidence(results);
  if (evidence.current.length === 0) return undefined;
  const relations = buildRelations(relationBuilders, evidence, { month, contract });
  if (Object.keys(relations).length === 0) return undefined;
  const firstEnvelopes = [
    ...envelopeOrder.map((tool) => evidence.latest(tool)).filter((envelope): envelope is JsonObject => envelope !== undefined),
    ...evidence.all("get_asset"),
    ...evidence.all("get_budget_account"),
    ...evidence.all("get_investment_goal_projection"),
  ];
  const firstText = (member: string) => {
    const envelope = firstEnvelopes.find((candidate) => typeof candidate[member] === "string");
    return envelope === undefined ? null : (envelope[member] as string);
  };
  const firstSeen: string[] = [];
  for (const entry of evidence.current) if (sourceToolOrder.includes(entry.tool) && !firstSeen.includes(entry.tool)) firstSeen.push(entry.tool);
  const output: JsonObject = { sourceTools: firstSeen, primaryCurrency: firstText("primaryCurrency"), referenceDate: firstText("referenceDate") };
  for (const name of relationOrder) if (Object.hasOwn(relations, name)) output[name] = relations[name];
  for (const [name, value] of Object.entries(relations)) if (!Object.hasOwn(output, name)) output[name] = value;
  return output;
}
