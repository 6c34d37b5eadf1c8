// A small portfolio and extraction builders for the import tests.

import {
  createSavingsAccountAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../document/factories";
import { deepFreeze } from "../document/testHelpers";
import type { UpdateSchedule, VoreviDocument } from "../document/types";
import type { DetectedProperty, Detection, Extraction } from "./review";

export const supportSchedule: UpdateSchedule = deepFreeze({
  id: "sch",
  target: { kind: "support", id: "s1" },
  targetName: "Broker",
  anchorDate: "2026-01-15",
  nextOccurrence: "2026-02-15",
  frequency: "monthly",
  method: "local_ai",
  status: "active",
  lastConfirmedAt: null,
});

export function portfolio(patch: Partial<VoreviDocument> = {}): VoreviDocument {
  return deepFreeze({
    ...createVoreviDocument("en"),
    primaryCurrency: "EUR",
    supports: [{ ...createSupport("EUR"), id: "s1", name: "Broker" }],
    securitiesAssets: [
      { ...createSecuritiesAsset(), id: "etf", supportId: "s1", name: "Global Equity Index Fund Acc", symbol: "FR0000000001", currency: "EUR", quantity: 10, currentValue: 1000 },
      { ...createSecuritiesAsset(), id: "us", supportId: "s1", name: "American Tech Leaders", symbol: "ATL", currency: "USD", quantity: 2, currentValue: 500 },
    ],
    savingsAccountAssets: [
      { ...createSavingsAccountAsset(), id: "cash", supportId: "s1", name: "Broker cash", accountType: "cash_account", currency: "EUR", balance: 50 },
    ],
    updateSchedules: [supportSchedule],
    ...patch,
  });
}

export function property(field: string, value: string | number, observedUnit: string | null = null): DetectedProperty {
  return { field, status: "recognized", value, observedUnit, evidence: "", confidence: "high", derivation: null };
}

export function detection(patch: Partial<Detection>): Detection {
  return {
    name: "",
    family: "securities",
    kind: "asset",
    observedIdentity: null,
    suggestedReference: null,
    properties: [],
    evidence: "line",
    warnings: [],
    ...patch,
  };
}

export function extraction(detections: Detection[], patch: Partial<Extraction> = {}): Extraction {
  return { warnings: [], detections, ...patch };
}
