// Own display texts of stored values in Dutch.
import type { LocaleLabelSources } from "./types";

export const nlLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Annuïtair",
    "bullet": "Aflossingsvrij",
    "bridge": "Overbruggingskrediet",
    "deferred_amortization": "Uitgestelde aflossing",
    "stepped": "Trapsgewijs",
    "other": "Overig",
  },
  rateKindLabels: {
    "fixed": "Vast",
    "variable": "Variabel",
    "mixed": "Gemengd",
  },
  paymentFrequencyLabels: {
    "monthly": "Maandelijks",
    "quarterly": "Per kwartaal",
    "semi_annual": "Halfjaarlijks",
    "annual": "Jaarlijks",
  },
  expenseCategoryLabels: {
    "fees": "Kosten",
  },
  allocationGroupingLabels: {
    "assets": "Alle bezittingen",
    "asset_types": "Soorten bezittingen",
    "cash_investments": "Liquiditeitsbeleggingen",
    "crypto": "Cryptomunten",
    "other_assets": "Overige bezittingen",
    "precious_metals": "Edelmetalen",
    "real_estate": "Vastgoed",
    "scpi": "SCPI",
    "securities": "Aandelen en fondsen",
    "savings": "Spaarrekeningen",
    "supports": "Rekeningen",
    "institutions": "Instellingen",
    "locations": "Locaties van bezittingen",
    "currencies": "Valuta’s",
  },
  supportNatureLabels: {
    "uncategorized": "Te categoriseren",
    "bank_account": "Bankrekening",
    "investment_account": "Beleggingsrekening",
    "insurance_contract": "Verzekeringscontract",
    "retirement_providence": "Pensioen- en voorzorgssparen",
    "crypto_wallet": "Cryptowallet",
    "participatory_investment": "Participatiebelegging",
    "alternative_investment": "Alternatieve belegging",
    "direct_real_estate": "Direct vastgoedbezit",
    "physical_custody": "Kluis en fysieke bewaring",
    "credit_financing": "Krediet en financiering",
    "other": "Overig",
  },
  noSupportLabel: "Zonder rekening",
};
