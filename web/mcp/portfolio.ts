// get_portfolio_summary: persisted identity and records, whole-portfolio
// totals guarded against missing exchange rates.

import {
  grossAssetsValue,
  netVorevi,
  personalLoansRemaining,
  realEstateLoansRemaining,
  todayIsoDate,
  totalAnnualPassiveIncome,
} from "../document";
import type { VoreviDocument } from "../document/types";
import { assetCost, assetGrossValue, assetValueCurrency, convertToPrimary, currencyPairSchema, documentAssets, missingValuationPairs } from "./assetValues";
import { ownerRecord, ownerSchema } from "./discovery";
import { jsonSchemaBuilder as s } from "./schemaBuilder";

export function buildPortfolioSummary(document: VoreviDocument, today: string = todayIsoDate()) {
  const missing = missingValuationPairs(document);
  const complete = missing.length === 0;
  const assets = documentAssets(document);
  let gross: number | null = null;
  let debt: number | null = null;
  let net: number | null = null;
  let distance: number | null = null;
  let distancePercent: number | null = null;
  let gain: number | null = null;
  let income: number | null = null;
  if (complete) {
    gross = grossAssetsValue(document);
    debt = realEstateLoansRemaining(document) + personalLoansRemaining(document);
    net = netVorevi(document);
    distance = Math.abs(document.highestVoreviValue - net);
    distancePercent = document.highestVoreviValue === 0 ? null : (distance / Math.abs(document.highestVoreviValue)) * 100;
    gain = 0;
    for (const { family, asset } of assets) {
      const value = convertToPrimary(document, assetGrossValue(document, family, asset), assetValueCurrency(document, family, asset));
      const cost = convertToPrimary(document, assetCost(family, asset), asset.currency || document.primaryCurrency);
      gain += (value.value ?? 0) - (cost.value ?? 0);
    }
    income = totalAnnualPassiveIncome(document);
  }
  const finite = (value: number | null) => (value !== null && Number.isFinite(value) ? value : null);
  return {
    persisted: {
      name: document.name,
      primaryCurrency: document.primaryCurrency,
      analysisCountryCode: document.voreviAnalysisCountryCode,
      owners: (document.owners ?? []).map(ownerRecord),
      primaryOwnerId: document.primaryOwnerId,
      voreviGoal: document.voreviGoal,
      passiveIncomeMonthlyGoal: document.passiveIncomeMonthlyGoal,
      highestVoreviValue: document.highestVoreviValue,
      highestVoreviValueDate: document.highestVoreviValueDate,
      highestPassiveIncomeMonthlyNet: document.highestPassiveIncomeMonthlyNet,
      highestPassiveIncomeMonthlyNetDate: document.highestPassiveIncomeMonthlyNetDate,
    },
    derived: {
      entityCounts: {
        assets: assets.length,
        liabilities: (document.realEstateLoanLiabilities ?? []).length + (document.personalLoanLiabilities ?? []).length,
        supports: (document.supports ?? []).length,
        depositaries: (document.depositaries ?? []).length,
        owners: (document.owners ?? []).length,
      },
      grossVorevi: finite(gross),
      netVorevi: finite(net),
      debt: finite(debt),
      highestVoreviDistance: finite(distance),
      highestVoreviDistancePercent: finite(distancePercent),
      unrealizedGain: finite(gain),
      passiveIncomeAnnualNet: finite(income),
      currencyConversionState: complete ? "available" : "unavailable",
      unavailableCurrencyPairs: missing.map((pair) => ({ from: pair.from, to: pair.to })),
      valuationDate: today,
    },
  };
}

const count = s.integer({ minimum: 0 });
const maybeNumber = s.nullable(s.number());
export const summaryDerivedSchema = s.object({
  entityCounts: s.object({ assets: count, liabilities: count, supports: count, depositaries: count, owners: count }),
  grossVorevi: maybeNumber,
  netVorevi: maybeNumber,
  debt: maybeNumber,
  highestVoreviDistance: maybeNumber,
  highestVoreviDistancePercent: maybeNumber,
  unrealizedGain: maybeNumber,
  passiveIncomeAnnualNet: maybeNumber,
  currencyConversionState: s.enum(["available", "unavailable"]),
  unavailableCurrencyPairs: s.array(currencyPairSchema),
  valuationDate: s.string({ format: "date" }),
});

export const portfolioSummarySchema = s.object({
  persisted: s.object({
    name: s.string(),
    primaryCurrency: s.string(),
    analysisCountryCode: s.string(),
    owners: s.array(ownerSchema),
    primaryOwnerId: s.string(),
    voreviGoal: s.number(),
    passiveIncomeMonthlyGoal: s.number(),
    highestVoreviValue: s.number(),
    highestVoreviValueDate: s.string(),
    highestPassiveIncomeMonthlyNet: s.number(),
    highestPassiveIncomeMonthlyNetDate: s.string(),
  }),
  derived: summaryDerivedSchema,
});
