// A household for the update-centre checks, built with the real factories
// and normaliser in the page, its schedule dates relative to the day given.
// Supports: s1 "Broker account" (four assets besides t1, which has its own
// schedule) and s2 "Current account" (two savings accounts and a personal
// loan). Three schedules are due (g1, a term deposit anchored on a 31st long ago, t1, s2),
// two upcoming (s1, o2), one stopped (r2).
import {
  createCryptoAsset,
  createDepositary,
  createOtherAsset,
  createPersonalLoan,
  createCashInvestmentAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../../../web/document/factories";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { UpdateSchedule, VoreviDocument } from "../../../web/document/types";

const dayMs = 86_400_000;

export function addDays(date: string, days: number): string {
  return new Date(Date.parse(`${date}T00:00:00Z`) + days * dayMs).toISOString().slice(0, 10);
}

export function emptyFixture(): VoreviDocument {
  return normalizeVoreviDocument({ ...createVoreviDocument("en"), name: "Empty", primaryCurrency: "EUR" });
}

export function updatesFixture(today: string): VoreviDocument {
  const year = Number(today.slice(0, 4));
  const bank = { ...createDepositary(), id: "d1", name: "Banque Alpine" };
  const schedule = (id: string, target: UpdateSchedule["target"], targetName: string, date: string | null, fields: Partial<UpdateSchedule> = {}): UpdateSchedule => ({
    id,
    target,
    targetName,
    anchorDate: date ?? addDays(today, -100),
    nextOccurrence: date,
    frequency: "monthly",
    method: "manual",
    status: "active",
    lastConfirmedAt: null,
    ...fields,
  });
  return normalizeVoreviDocument({
    ...createVoreviDocument("en"),
    name: "Household",
    primaryCurrency: "EUR",
    depositaries: [bank],
    supports: [
      { ...createSupport("EUR"), id: "s1", name: "Broker account", depositaryId: "d1" },
      { ...createSupport("EUR"), id: "s2", name: "Current account", depositaryId: "d1" },
    ],
    securitiesAssets: [
      { ...createSecuritiesAsset(), id: "t1", name: "World index fund", supportId: "s1", currency: "EUR", quantity: 40, purchasePrice: 90, currentValue: 112.5 },
      { ...createSecuritiesAsset(), id: "t2", name: "Bond fund", supportId: "s1", currency: "EUR", quantity: 10, purchasePrice: 100, currentValue: 101 },
      { ...createSecuritiesAsset(), id: "t3", name: "Tech shares", supportId: "s1", currency: "EUR", quantity: 5, purchasePrice: 200, currentValue: 240 },
    ],
    cryptoAssets: [{ ...createCryptoAsset(), id: "c1", name: "Bitcoin stash", supportId: "s1", currency: "EUR", quantity: 0.5, purchasePrice: 30000, currentValue: 60000 }],
    otherAssets: [
      { ...createOtherAsset(), id: "o1", name: "Fund units", supportId: "s1", currency: "EUR", quantity: 3, purchasePrice: 50, currentValue: 55 },
      { ...createOtherAsset(), id: "o2", name: "Watch collection", currency: "EUR", quantity: 2, purchasePrice: 1000, currentValue: 1500 },
    ],
    cashInvestmentAssets: [{ ...createCashInvestmentAsset(), id: "g1", name: "Term deposit", currency: "EUR", balance: 5000 }],
    savingsAccountAssets: [
      { ...createSavingsAccountAsset(), id: "a1", name: "Daily account", supportId: "s2", currency: "EUR", balance: 2300 },
      { ...createSavingsAccountAsset(), id: "a2", name: "Rainy day savings", supportId: "s2", currency: "EUR", balance: 9000 },
    ],
    realEstateAssets: [
      { ...createRealEstateAsset(), id: "r1", name: "Family home", currency: "EUR", currentValue: 300000, purchasePrice: 250000 },
      { ...createRealEstateAsset(), id: "r2", name: "Holiday flat", currency: "EUR", currentValue: 150000, purchasePrice: 120000 },
    ],
    realEstateLoanLiabilities: [
      { ...createRealEstateLoan("EUR"), id: "l1", name: "Home loan", trackingMode: "manual", manualRemainingPrincipal: 150000, valuationDate: "2026-01-01" },
    ],
    personalLoanLiabilities: [
      { ...createPersonalLoan("EUR"), id: "l2", name: "Car loan", supportId: "s2", trackingMode: "manual", manualRemainingPrincipal: 8000, valuationDate: "2026-01-01" },
    ],
    updateSchedules: [
      schedule("sch-s1", { kind: "support", id: "s1" }, "Broker account", addDays(today, 5)),
      schedule("sch-t1", { kind: "asset", family: "securities", id: "t1" }, "World index fund", addDays(today, -3)),
      schedule("sch-r2", { kind: "asset", family: "real_estate", id: "r2" }, "Holiday flat", null, { status: "stopped", frequency: "annual" }),
      schedule("sch-s2", { kind: "support", id: "s2" }, "Current account", addDays(today, -1), { method: "local_ai" }),
      schedule("sch-o2", { kind: "asset", family: "other_assets", id: "o2" }, "Watch collection", addDays(today, 20), { frequency: "quarterly" }),
      schedule("sch-g1", { kind: "asset", family: "cash_investments", id: "g1" }, "Term deposit", `${year - 1}-02-28`, { anchorDate: `${year - 1}-01-31` }),
    ],
  });
}
