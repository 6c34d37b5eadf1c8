// Own display texts of stored values in Polish.
import type { LocaleLabelSources } from "./types";

export const plLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Ratalny",
    "bullet": "Spłata jednorazowa",
    "bridge": "Kredyt pomostowy",
    "deferred_amortization": "Karencja w spłacie",
    "stepped": "Schodkowy",
    "other": "Inne",
  },
  rateKindLabels: {
    "fixed": "Stałe",
    "variable": "Zmienne",
    "mixed": "Mieszane",
  },
  paymentFrequencyLabels: {
    "monthly": "Miesięcznie",
    "quarterly": "Kwartalnie",
    "semi_annual": "Półrocznie",
    "annual": "Rocznie",
  },
  expenseCategoryLabels: {
    "fees": "Opłaty",
  },
  allocationGroupingLabels: {
    "assets": "Wszystkie aktywa",
    "asset_types": "Rodzaje aktywów",
    "cash_investments": "Lokaty gotówkowe",
    "crypto": "Kryptowaluty",
    "other_assets": "Inne aktywa",
    "precious_metals": "Metale szlachetne",
    "real_estate": "Nieruchomości",
    "scpi": "SCPI",
    "securities": "Akcje i fundusze",
    "savings": "Rachunki oszczędnościowe",
    "supports": "Rachunki",
    "institutions": "Instytucje",
    "locations": "Lokalizacje aktywów",
    "currencies": "Waluty",
  },
  supportNatureLabels: {
    "uncategorized": "Do skategoryzowania",
    "bank_account": "Rachunek bankowy",
    "investment_account": "Rachunek inwestycyjny",
    "insurance_contract": "Umowa ubezpieczenia",
    "retirement_providence": "Oszczędności emerytalne i zabezpieczające",
    "crypto_wallet": "Portfel kryptowalut",
    "participatory_investment": "Inwestycja partycypacyjna",
    "alternative_investment": "Inwestycja alternatywna",
    "direct_real_estate": "Bezpośrednie posiadanie nieruchomości",
    "physical_custody": "Sejf i przechowywanie fizyczne",
    "credit_financing": "Kredyt i finansowanie",
    "other": "Inne",
  },
  noSupportLabel: "Bez rachunku",
};
