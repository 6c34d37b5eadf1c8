// A household document for the analysis and passive-income pages, built with
// the real factories and normaliser in the page: a let flat with its loan, a
// garage whose loan costs more than its rent, savings held by two owners,
// dividends, a family home and a monthly goal.
import {
  createDepositary,
  createOwner,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../../../web/document/factories";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { VoreviDocument } from "../../../web/document/types";

export function incomeFixture(options: { readonly currency?: string } = {}): VoreviDocument {
  const currency = options.currency ?? "EUR";
  const alex = { ...createOwner("Alex"), id: "o1" };
  const sam = { ...createOwner("Sam"), id: "o2" };
  const bank = { ...createDepositary(), id: "d1", name: "Banque Alpine" };
  const joint = { ...createSupport(currency), id: "s1", name: "Joint savings", depositaryId: "d1", ownerships: [{ ownerId: "o1", percentage: 60 }, { ownerId: "o2", percentage: 40 }] };
  const broker = { ...createSupport(currency), id: "s2", name: "Share account", depositaryId: "d1" };
  const loan = (id: string, name: string, asset: string, remaining: number, payment: number) => ({
    ...createRealEstateLoan(currency),
    id,
    name,
    trackingMode: "manual" as const,
    initialPrincipal: remaining,
    manualRemainingPrincipal: remaining,
    manualPaymentAmount: payment,
    manualExpectedEndDate: "2038-06-01",
    valuationDate: "2026-01-01",
    associatedAssets: [{ family: "real_estate" as const, id: asset }],
  });
  return normalizeVoreviDocument({
    ...createVoreviDocument("en"),
    name: "Household",
    primaryCurrency: currency,
    voreviAnalysisCountryCode: "US",
    passiveIncomeMonthlyGoal: 1500,
    owners: [alex, sam],
    primaryOwnerId: "o1",
    depositaries: [bank],
    supports: [joint, broker],
    realEstateAssets: [
      { ...createRealEstateAsset(), id: "r1", name: "Flat on the quay", currency, category: "rental", currentValue: 200000, purchasePrice: 180000, rentalIncome: 1000, incomeFrequency: "monthly" },
      { ...createRealEstateAsset(), id: "r2", name: "Garage", currency, category: "rental", currentValue: 30000, purchasePrice: 28000, rentalIncome: 100, incomeFrequency: "monthly" },
      { ...createRealEstateAsset(), id: "r3", name: "Family home", currency, category: "primary_residence", currentValue: 350000, purchasePrice: 300000 },
    ],
    realEstateLoanLiabilities: [loan("l1", "Flat loan", "r1", 120000, 600), loan("l2", "Garage loan", "r2", 25000, 250)],
    savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "a1", name: "Livret", supportId: "s1", currency, balance: 40000, interestRate: 3 }],
    securitiesAssets: [
      { ...createSecuritiesAsset(), id: "t1", name: "World index fund", supportId: "s2", currency, quantity: 400, purchasePrice: 90, currentValue: 112.5, yieldRate: 2 },
    ],
  });
}
