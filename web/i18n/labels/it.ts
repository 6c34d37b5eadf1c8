// Own display texts of stored values in Italian.
import type { LocaleLabelSources } from "./types";

export const itLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Con ammortamento",
    "bullet": "Rimborso unico a scadenza",
    "bridge": "Prestito ponte",
    "deferred_amortization": "Preammortamento",
    "stepped": "A rate crescenti",
    "other": "Altro",
  },
  rateKindLabels: {
    "fixed": "Fisso",
    "variable": "Variabile",
    "mixed": "Misto",
  },
  paymentFrequencyLabels: {
    "monthly": "Mensile",
    "quarterly": "Trimestrale",
    "semi_annual": "Semestrale",
    "annual": "Annuale",
  },
  expenseCategoryLabels: {
    "fees": "Commissioni",
  },
  allocationGroupingLabels: {
    "assets": "Tutte le attività",
    "asset_types": "Tipi di attività",
    "cash_investments": "Investimenti di liquidità",
    "crypto": "Criptovalute",
    "other_assets": "Altre attività",
    "precious_metals": "Metalli preziosi",
    "real_estate": "Beni immobili",
    "scpi": "SCPI",
    "securities": "Azioni e fondi",
    "savings": "Conti di risparmio",
    "supports": "Conti",
    "institutions": "Istituti",
    "locations": "Luoghi di detenzione",
    "currencies": "Valute",
  },
  supportNatureLabels: {
    "uncategorized": "Da classificare",
    "bank_account": "Conto bancario",
    "investment_account": "Conto di investimento",
    "insurance_contract": "Contratto assicurativo",
    "retirement_providence": "Previdenza e risparmio pensionistico",
    "crypto_wallet": "Portafoglio crypto",
    "participatory_investment": "Investimento partecipativo",
    "alternative_investment": "Investimento alternativo",
    "direct_real_estate": "Possesso immobiliare diretto",
    "physical_custody": "Cassaforte e custodia fisica",
    "credit_financing": "Credito e finanziamento",
    "other": "Altro",
  },
  noSupportLabel: "Senza conto",
};
