// A household document for the portfolio-page checks, built with the real
// factories and normaliser in the page: accounts at two institutions, an
// "Épargne" account, a property with its loan and a personal loan.
import {
  createDepositary,
  createPersonalLoan,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../../../web/document/factories";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { VoreviDocument } from "../../../web/document/types";

/**
 * `bulkSupports`: that many more supports at one more institution ("Bulk bank"), each holding one
 * account, named "Bulk support 000", "Bulk account 000" and so on (a card long enough to be virtualised).
 */
export function portfolioFixture(options: { readonly netNegative?: boolean; readonly bulkSupports?: number } = {}): VoreviDocument {
  const bank = { ...createDepositary(), id: "d1", name: "Banque Alpine" };
  const broker = { ...createDepositary(), id: "d2", name: "Broker North" };
  const current = { ...createSupport("EUR"), id: "s1", name: "Compte courant", depositaryId: "d1" };
  const pea = { ...createSupport("EUR"), id: "s2", name: "Share account", depositaryId: "d2" };
  const bulk = Array.from({ length: options.bulkSupports ?? 0 }, (_, index) => String(index).padStart(3, "0"));
  const bulkBank = { ...createDepositary(), id: "d-bulk", name: "Bulk bank" };
  const home = { ...createRealEstateAsset(), id: "r1", name: "Family home", currency: "EUR", currentValue: 300000, purchasePrice: 250000 };
  return normalizeVoreviDocument({
    ...createVoreviDocument("en"),
    name: "Household",
    primaryCurrency: "EUR",
    depositaries: bulk.length > 0 ? [bank, broker, bulkBank] : [bank, broker],
    supports: [current, pea, ...bulk.map((number) => ({ ...createSupport("EUR"), id: `s-bulk-${number}`, name: `Bulk support ${number}`, depositaryId: bulkBank.id }))],
    savingsAccountAssets: [
      { ...createSavingsAccountAsset(), id: "a1", name: "Épargne logement", supportId: "s1", currency: "EUR", balance: 12500.5, interestRate: 2.25 },
      { ...createSavingsAccountAsset(), id: "a2", name: "Daily account", supportId: "s1", currency: "EUR", balance: 2300 },
      ...bulk.map((number) => ({ ...createSavingsAccountAsset(), id: `a-bulk-${number}`, name: `Bulk account ${number}`, supportId: `s-bulk-${number}`, currency: "EUR", balance: 1000 })),
    ],
    securitiesAssets: [
      { ...createSecuritiesAsset(), id: "t1", name: "World index fund", supportId: "s2", currency: "EUR", quantity: 40, purchasePrice: 90, currentValue: 112.5, symbol: "IWDA" },
    ],
    realEstateAssets: [home],
    realEstateLoanLiabilities: [
      {
        ...createRealEstateLoan("EUR"),
        id: "l1",
        name: "Home loan",
        trackingMode: "manual",
        manualRemainingPrincipal: options.netNegative ? 900000 : 150000,
        valuationDate: "2026-01-01",
        associatedAssets: [{ family: "real_estate", id: "r1" }],
      },
    ],
    personalLoanLiabilities: [{ ...createPersonalLoan("EUR"), id: "l2", name: "Car loan", trackingMode: "manual", manualRemainingPrincipal: 8000, valuationDate: "2026-01-01" }],
  });
}
