// A household document with a year of daily history for the situation-page
// checks: accounts, a fund, two SCPI lines whose codes differ in case, a
// property with its loan, a wealth goal, and a history that rises by month.
import {
  createDepositary,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../../../web/document/factories";
import { addDaysToIsoDate, localIsoDate } from "../../../web/document/dates";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { HistoryPoint, VoreviDocument } from "../../../web/document/types";

export function situationFixture(options: { readonly goal?: number; readonly days?: number } = {}): VoreviDocument {
  const bank = { ...createDepositary(), id: "d1", name: "Banque Alpine", countryCode: "FR" };
  const current = { ...createSupport("EUR"), id: "s1", name: "Compte courant", depositaryId: "d1" };
  const today = localIsoDate(new Date());
  const days = options.days ?? 400;
  const history: HistoryPoint[] = [];
  for (let day = days; day >= 1; day -= 1) {
    const date = addDaysToIsoDate(today, -day);
    const value = 250_000 + (days - day) * 150;
    history.push({ date, totalValue: value, passiveIncomeAnnualNet: 0, assets: [{ id: "a1", family: "savings", value: 10_000 + (days - day) * 5 }], liabilities: [], owners: [] });
  }
  const base = createVoreviDocument("en");
  return {
    ...normalizeVoreviDocument({
      ...base,
      name: "Household",
      primaryCurrency: "EUR",
      voreviGoal: options.goal ?? 500_000,
      showGettingStarted: false,
      depositaries: [bank],
      supports: [current],
      savingsAccountAssets: [
        { ...createSavingsAccountAsset(), id: "a1", name: "Épargne logement", supportId: "s1", currency: "EUR", balance: 12_500, depositAmount: 11_000, performanceTrackingMode: "manual" },
        { ...createSavingsAccountAsset(), id: "a2", name: "Daily account", supportId: "s1", currency: "EUR", balance: 2_300 },
      ],
      securitiesAssets: [{ ...createSecuritiesAsset(), id: "t1", name: "World index fund", supportId: "s1", currency: "EUR", quantity: 400, purchasePrice: 90, currentValue: 112.5, symbol: "IWDA" }],
      scpiAssets: [
        { ...createScpiAsset(), id: "p1", name: "Pierre Rendement", code: "PRD", supportId: "s1", currency: "EUR", shareCount: 60, purchasePricePerShare: 200, resaleValuePerShare: 210 },
        { ...createScpiAsset(), id: "p2", name: "Pierre Rendement bis", code: " prd ", supportId: "s1", currency: "EUR", shareCount: 40, purchasePricePerShare: 200, resaleValuePerShare: 210 },
      ],
      realEstateAssets: [{ ...createRealEstateAsset(), id: "r1", name: "Family home", currency: "EUR", countryCode: "FR", currentValue: 300_000, purchasePrice: 250_000 }],
      realEstateLoanLiabilities: [
        {
          ...createRealEstateLoan("EUR"),
          id: "l1",
          name: "Home loan",
          trackingMode: "manual",
          initialPrincipal: 150_000,
          manualRemainingPrincipal: 120_000,
          associatedAssets: [{ family: "real_estate", id: "r1" }],
        },
      ],
    }),
    history,
  };
}
