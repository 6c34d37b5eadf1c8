// get_passive_income_analysis and get_portfolio_analyses: the analyses of
// web/analysis selected, grouped, paged and guarded against missing rates.

import {
  computeAvailabilityBreakdown,
  computeConcentrationAnalysis,
  computeDebtAnalysis,
  passiveIncomeAnalysis,
  passiveIncomeByOwner,
  type AssetIncomeRow,
} from "../analysis";
import type { VoreviDocument } from "../document/types";
import { allocationRecord } from "./allocation";
import { currencyPairSchema, missingValuationPairs } from "./assetValues";
import { pageSchema } from "./discovery";
import { inputObject, pagingInputs } from "./inputSchemas";
import { paginateItems, textList, type Args } from "./paging";
import { buildPortfolioSummary, summaryDerivedSchema } from "./portfolio";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

const incomeGroupings = ["family", "asset", "support", "depositary", "owner"] as const;
type IncomeGrouping = (typeof incomeGroupings)[number];

function missingPairs(document: VoreviDocument) {
  return missingValuationPairs(document).map((pair) => ({ from: pair.from, to: pair.to }));
}

function assetGroup(row: AssetIncomeRow) {
  return {
    depositaryId: row.depositaryId,
    depositaryName: row.depositaryName,
    depositaryImageDataUrl: "",
    supportId: row.supportId,
    supportName: row.supportName,
    annualIncome: row.annualIncome,
    monthlyIncome: row.monthlyIncome,
    id: row.id,
    family: row.family,
    name: row.name,
    annualIncomeBeforeLoans: row.annualIncomeBeforeLoans,
    grossValue: row.grossValue,
    netValue: row.netValue,
  };
}

export function analysePassiveIncome(document: VoreviDocument, args: Args) {
  const groupBy: IncomeGrouping = args.groupBy === undefined ? "family" : (args.groupBy as IncomeGrouping);
  if (!(incomeGroupings as readonly string[]).includes(groupBy)) throwMcpError("INVALID_ARGUMENT", "groupBy is invalid.");
  const analysis = passiveIncomeAnalysis(document);
  const missing = missingPairs(document);
  let groups: Record<string, unknown>[];
  switch (groupBy) {
    case "asset":
      groups = analysis.assetContributions.map(assetGroup);
      break;
    case "support":
      groups = analysis.supportContributions.map((row) => ({
        depositaryId: row.depositaryId,
        depositaryName: row.depositaryName,
        depositaryImageDataUrl: "",
        supportId: row.supportId,
        supportName: row.supportName,
        annualIncome: row.annualIncome,
        monthlyIncome: row.monthlyIncome,
      }));
      break;
    case "owner":
      groups = passiveIncomeByOwner(document, analysis.assetContributions).map((row) => ({
        id: row.id,
        name: row.name,
        annualIncome: row.annualIncome,
        monthlyIncome: row.monthlyIncome,
      }));
      break;
    case "depositary": {
      const byDepositary = new Map<string, { id: string; name: string; annualIncome: number; monthlyIncome: number }>();
      for (const row of analysis.supportContributions) {
        const id = row.depositaryId || "unassigned";
        let group = byDepositary.get(id);
        if (!group) {
          group = { id, name: row.depositaryId ? row.depositaryName : "Unassigned", annualIncome: 0, monthlyIncome: 0 };
          byDepositary.set(id, group);
        }
        group.annualIncome += row.annualIncome;
        group.monthlyIncome += row.monthlyIncome;
      }
      groups = [...byDepositary.values()];
      break;
    }
    default:
      groups = analysis.familyBreakdown.map((row) => ({ ...row }));
  }
  const key = (group: Record<string, unknown>) => String(group.id ?? group.family ?? group.supportId ?? "");
  groups.sort((a, b) => (b.annualIncome as number) - (a.annualIncome as number) || key(a).localeCompare(key(b)));
  const totals =
    missing.length > 0
      ? null
      : {
          totalAnnualIncome: analysis.totalAnnualIncome,
          totalMonthlyIncome: analysis.totalMonthlyIncome,
          totalAnnualIncomeBeforeLoans: analysis.totalAnnualIncomeBeforeLoans,
          totalMonthlyIncomeBeforeLoans: analysis.totalMonthlyIncomeBeforeLoans,
          grossGlobalYield: analysis.grossGlobalYield,
          globalNetYield: analysis.globalNetYield,
          generatingAssetsYield: analysis.generatingAssetsYield,
          totalGrossValue: analysis.totalGrossValue,
          totalNetValue: analysis.totalNetValue,
          generatingAssetsNetValue: analysis.generatingAssetsNetValue,
          incomeGeneratingAssetCount: analysis.incomeGeneratingAssetCount,
          bestContributor: analysis.bestContributor ? assetGroup(analysis.bestContributor) : null,
        };
  return { totals, groupBy, groups: paginateItems(groups, args), partial: missing.length > 0, unavailableCurrencyPairs: missing };
}

// --- get_portfolio_analyses ----------------------------------------------------------

export const analysisNames = ["availability", "concentration", "debt", "statistics", "rankings"] as const;
const meanings = ["immediate", "fast", "medium", "slow", "very_slow"] as const;
const rankingsUnavailable = { available: false, reason: "Rankings require localized catalog context and are not exposed in contract 1.0." } as const;

function allocationItems(document: VoreviDocument, groupBy: "asset" | "family" | "support" | "depositary") {
  return allocationRecord(document, groupBy, undefined, 0, 100).items;
}

export function runPortfolioAnalyses(document: VoreviDocument, args: Args) {
  const selected = [...new Set(textList(args.analyses))].filter((name) => (analysisNames as readonly string[]).includes(name));
  if (selected.length === 0) throwMcpError("INVALID_ARGUMENT", "At least one analysis must be selected.");
  if (selected.some((name) => name === "availability" || name === "concentration" || name === "debt")) {
    const missing = missingPairs(document);
    if (missing.length > 0) {
      throwMcpError("MISSING_EXCHANGE_RATE", "Exact portfolio analyses require a fully convertible wealth snapshot.", {
        unavailableCurrencyPairs: missing,
      });
    }
  }
  const result: Record<string, unknown> = {};
  for (const name of selected) {
    switch (name) {
      case "availability":
        result.availability = computeAvailabilityBreakdown(document).map((level) => ({
          level: level.level,
          value: level.value,
          percent: level.percent,
          meaning: meanings[Math.min(Math.max(level.level, 1), 5) - 1],
        }));
        break;
      case "concentration": {
        const analysis = computeConcentrationAnalysis(document);
        const first = allocationItems(document, "family")[0];
        result.concentration = {
          ...analysis,
          familyConcentration: first
            ? { key: first.id, name: first.label, value: first.value, percent: first.percentage }
            : { key: null, name: null, value: 0, percent: 0 },
          rankings: {
            asset: allocationItems(document, "asset"),
            family: allocationItems(document, "family"),
            support: allocationItems(document, "support"),
            depositary: allocationItems(document, "depositary"),
          },
        };
        break;
      }
      case "debt": {
        const debt = computeDebtAnalysis(document);
        const burden = debt.metrics.incomeBurden;
        result.debt = {
          ...debt,
          metrics: {
            ...debt.metrics,
            incomeBurden: { ...burden, value: burden.value !== null && Number.isFinite(burden.value) ? burden.value : null },
          },
        };
        break;
      }
      case "statistics":
        result.statistics = buildPortfolioSummary(document).derived;
        break;
      case "rankings":
        result.rankings = rankingsUnavailable;
        break;
    }
  }
  return result;
}

// --- Schemas ---------------------------------------------------------------------------

const n = s.number();
const t = s.string();
const incomeFamilies = ["real_estate", "savings", "securities", "scpi", "crypto", "cash_investments", "other_assets"];
const locationMembers = {
  depositaryId: t,
  depositaryName: t,
  depositaryImageDataUrl: s.literal(""),
  supportId: t,
  supportName: t,
  annualIncome: n,
  monthlyIncome: n,
};
const assetGroupSchema = s.object({
  ...locationMembers,
  id: t,
  family: s.enum(incomeFamilies),
  name: t,
  annualIncomeBeforeLoans: n,
  grossValue: n,
  netValue: n,
});
const supportGroupSchema = s.object(locationMembers);
const familyGroupSchema = s.object({ family: t, annualIncome: n, monthlyIncome: n, percent: n });
const namedGroupSchema = s.object({ id: t, name: t, annualIncome: n, monthlyIncome: n });
export const passiveIncomeSchema = s.object({
  totals: s.nullable(
    s.object({
      totalAnnualIncome: n,
      totalMonthlyIncome: n,
      totalAnnualIncomeBeforeLoans: n,
      totalMonthlyIncomeBeforeLoans: n,
      grossGlobalYield: n,
      globalNetYield: n,
      generatingAssetsYield: n,
      totalGrossValue: n,
      totalNetValue: n,
      generatingAssetsNetValue: n,
      incomeGeneratingAssetCount: s.integer({ minimum: 0 }),
      bestContributor: s.nullable(assetGroupSchema),
    }),
  ),
  groupBy: s.enum(incomeGroupings),
  groups: pageSchema(s.union(assetGroupSchema, supportGroupSchema, familyGroupSchema, namedGroupSchema)),
  partial: s.boolean(),
  unavailableCurrencyPairs: s.array(currencyPairSchema),
});
export const passiveIncomeInput = inputObject({ ...pagingInputs, groupBy: { type: "string", enum: [...incomeGroupings], default: "family" } });

const risk = s.enum(["low", "medium", "high", "critical"]);
const bucket = s.object({ key: t, name: t, value: n, percent: n, risk });
const axes = ["asset", "support", "depositary", "country", "currency"] as const;
const allocationItem = s.object(
  { id: t, label: t, value: n, percentage: n, missingCurrencies: s.array(t) },
  { family: t },
);
const debtMetric = s.object({
  value: s.describe(
    s.nullable(n),
    "Null when unavailable or unbounded; score and risk distinguish unknown income from a critical zero-income burden.",
  ),
  score: s.nullable(n),
  radarValue: n,
  risk: s.nullable(risk),
});
const analysisSchemas: Record<string, JsonSchema> = {
  availability: s.array(
    s.object({ level: s.integer({ minimum: 1, maximum: 5 }), value: n, percent: n, meaning: s.enum(meanings) }),
  ),
  concentration: s.object({
    totalGrossAssetValue: n,
    score: n,
    level: s.enum(["very_good", "good", "medium", "concentrated", "very_concentrated"]),
    concentrations: s.object(Object.fromEntries(axes.map((axis) => [axis, bucket]))),
    counts: s.object(Object.fromEntries(axes.map((axis) => [axis, s.integer({ minimum: 0 })]))),
    isEmpty: s.boolean(),
    familyConcentration: s.object({ key: s.nullable(t), name: s.nullable(t), value: n, percent: n }),
    rankings: s.object({
      asset: s.array(allocationItem),
      family: s.array(allocationItem),
      support: s.array(allocationItem),
      depositary: s.array(allocationItem),
    }),
  }),
  debt: s.object({
    score: n,
    level: s.enum(["excellent", "controlled", "correct", "watch", "high", "critical"]),
    conclusion: s.enum([
      "debt_free",
      "healthy",
      "low_income_burden",
      "high_income_burden",
      "missing_income_data",
      "variable_exposure",
      "concentrated",
      "high_debt",
      "watch",
    ]),
    metrics: s.object({ debtRatio: debtMetric, ltv: debtMetric, incomeBurden: debtMetric, variableRate: debtMetric, concentration: debtMetric }),
    loanCount: s.integer({ minimum: 0 }),
    totalDebt: n,
    monthlyPayments: n,
    monthlyBudgetIncome: s.nullable(n),
    remainingInterest: s.nullable(n),
    averageRemainingMonths: s.nullable(n),
    dataGaps: s.array(s.object({ loanName: t, missingFields: s.array(t) })),
    isDebtFree: s.boolean(),
  }),
  statistics: summaryDerivedSchema,
  rankings: s.object({ available: s.literal(false), reason: s.literal(rankingsUnavailable.reason) }),
};
export const portfolioAnalysesSchema = s.object({}, analysisSchemas, { minProperties: 1 });
export const portfolioAnalysesInput = inputObject(
  {
    analyses: {
      type: "array",
      items: { type: "string", enum: [...analysisNames] },
      minItems: 1,
      maxItems: 5,
      description:
        "Select only the analyses needed. availability: liquidity levels (1 immediate, 2 fast, 3 medium, 4 slow, 5 very slow; easily or rapidly available is levels 1 and 2). debt: metrics.debtRatio.value is the exact debt ratio.",
    },
  },
  ["analyses"],
);
