// Own display texts of stored values in Croatian.
import type { LocaleLabelSources } from "./types";

export const hrLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Otplatni kredit",
    "bullet": "Jednokratna otplata",
    "bridge": "Premošćujući kredit",
    "deferred_amortization": "Odgođena otplata",
    "stepped": "Postupna otplata",
    "other": "Ostalo",
  },
  rateKindLabels: {
    "fixed": "Fiksna",
    "variable": "Promjenjiva",
    "mixed": "Mješovita",
  },
  paymentFrequencyLabels: {
    "monthly": "Mjesečno",
    "quarterly": "Tromjesečno",
    "semi_annual": "Polugodišnje",
    "annual": "Godišnje",
  },
  expenseCategoryLabels: {
    "fees": "Naknade",
  },
  allocationGroupingLabels: {
    "assets": "Sva imovina",
    "asset_types": "Vrste imovine",
    "cash_investments": "Novčana ulaganja",
    "crypto": "Kriptovalute",
    "other_assets": "Ostala imovina",
    "precious_metals": "Plemeniti metali",
    "real_estate": "Nekretnine",
    "scpi": "SCPI",
    "securities": "Dionice i fondovi",
    "savings": "Štedni računi",
    "supports": "Računi",
    "institutions": "Institucije",
    "locations": "Lokacije imovine",
    "currencies": "Valute",
  },
  supportNatureLabels: {
    "uncategorized": "Za razvrstavanje",
    "bank_account": "Bankovni račun",
    "investment_account": "Investicijski račun",
    "insurance_contract": "Ugovor o osiguranju",
    "retirement_providence": "Mirovinska i dobrovoljna štednja",
    "crypto_wallet": "Kripto novčanik",
    "participatory_investment": "Participativno ulaganje",
    "alternative_investment": "Alternativno ulaganje",
    "direct_real_estate": "Izravno vlasništvo nekretnina",
    "physical_custody": "Sef i fizička pohrana",
    "credit_financing": "Kredit i financiranje",
    "other": "Ostalo",
  },
  noSupportLabel: "Bez računa",
};
