// Own display texts of stored values in Lithuanian.
import type { LocaleLabelSources } from "./types";

export const ltLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Anuitetinė",
    "bullet": "Grąžinama termino pabaigoje",
    "bridge": "Tarpinė paskola",
    "deferred_amortization": "Atidėtas grąžinimas",
    "stepped": "Laiptuota",
    "other": "Kita",
  },
  rateKindLabels: {
    "fixed": "Fiksuotos",
    "variable": "Kintamos",
    "mixed": "Mišrios",
  },
  paymentFrequencyLabels: {
    "monthly": "Kas mėnesį",
    "quarterly": "Kas ketvirtį",
    "semi_annual": "Kas pusmetį",
    "annual": "Kasmet",
  },
  expenseCategoryLabels: {
    "fees": "Mokesčiai už paslaugas",
  },
  allocationGroupingLabels: {
    "assets": "Visas turtas",
    "asset_types": "Turto tipai",
    "cash_investments": "Grynųjų pinigų investicijos",
    "crypto": "Kriptovaliutos",
    "other_assets": "Kitas turtas",
    "precious_metals": "Taurieji metalai",
    "real_estate": "Nekilnojamasis turtas",
    "scpi": "SCPI",
    "securities": "Akcijos ir fondai",
    "savings": "Taupomosios sąskaitos",
    "supports": "Sąskaitos",
    "institutions": "Institucijos",
    "locations": "Turto vietos",
    "currencies": "Valiutos",
  },
  supportNatureLabels: {
    "uncategorized": "Nepriskirta kategorijai",
    "bank_account": "Banko sąskaita",
    "investment_account": "Investicinė sąskaita",
    "insurance_contract": "Draudimo sutartis",
    "retirement_providence": "Pensijų ir kitas kaupimas",
    "crypto_wallet": "Kriptovaliutų piniginė",
    "participatory_investment": "Dalyvaujamoji investicija",
    "alternative_investment": "Alternatyvioji investicija",
    "direct_real_estate": "Tiesioginis nekilnojamojo turto valdymas",
    "physical_custody": "Seifas ir fizinis saugojimas",
    "credit_financing": "Kreditas ir finansavimas",
    "other": "Kita",
  },
  noSupportLabel: "Be sąskaitos",
};
