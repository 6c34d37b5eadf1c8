// Own display texts of stored values in Portuguese.
import type { LocaleLabelSources } from "./types";

export const ptLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Amortizável",
    "bullet": "Reembolso único no vencimento",
    "bridge": "Crédito intercalar",
    "deferred_amortization": "Carência de capital",
    "stepped": "Escalonado",
    "other": "Outro",
  },
  rateKindLabels: {
    "fixed": "Fixa",
    "variable": "Variável",
    "mixed": "Mista",
  },
  paymentFrequencyLabels: {
    "monthly": "Mensal",
    "quarterly": "Trimestral",
    "semi_annual": "Semestral",
    "annual": "Anual",
  },
  expenseCategoryLabels: {
    "fees": "Comissões",
  },
  allocationGroupingLabels: {
    "assets": "Todos os ativos",
    "asset_types": "Tipos de ativos",
    "cash_investments": "Aplicações de liquidez",
    "crypto": "Criptomoedas",
    "other_assets": "Outros ativos",
    "precious_metals": "Metais preciosos",
    "real_estate": "Ativos imobiliários",
    "scpi": "SCPI",
    "securities": "Ações e fundos",
    "savings": "Contas poupança",
    "supports": "Contas",
    "institutions": "Instituições",
    "locations": "Localizações dos ativos",
    "currencies": "Moedas",
  },
  supportNatureLabels: {
    "uncategorized": "Por classificar",
    "bank_account": "Conta bancária",
    "investment_account": "Conta de investimento",
    "insurance_contract": "Contrato de seguro",
    "retirement_providence": "Poupança-reforma e previdência",
    "crypto_wallet": "Carteira de criptomoedas",
    "participatory_investment": "Investimento participativo",
    "alternative_investment": "Investimento alternativo",
    "direct_real_estate": "Detenção imobiliária direta",
    "physical_custody": "Cofre e custódia física",
    "credit_financing": "Crédito e financiamento",
    "other": "Outro",
  },
  noSupportLabel: "Sem conta",
};
