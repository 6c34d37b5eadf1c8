// Own display texts of stored values in Spanish.
import type { LocaleLabelSources } from "./types";

export const esLabels: LocaleLabelSources = {
  loanKindLabels: {
    "amortizing": "Amortizable",
    "bullet": "Amortización única al vencimiento",
    "bridge": "Préstamo puente",
    "deferred_amortization": "Carencia de amortización",
    "stepped": "Escalonado",
    "other": "Otro",
  },
  rateKindLabels: {
    "fixed": "Fijo",
    "variable": "Variable",
    "mixed": "Mixto",
  },
  paymentFrequencyLabels: {
    "monthly": "Mensual",
    "quarterly": "Trimestral",
    "semi_annual": "Semestral",
    "annual": "Anual",
  },
  expenseCategoryLabels: {
    "fees": "Comisiones",
  },
  allocationGroupingLabels: {
    "assets": "Todos los activos",
    "asset_types": "Tipos de activos",
    "cash_investments": "Inversiones de liquidez",
    "crypto": "Criptomonedas",
    "other_assets": "Otros activos",
    "precious_metals": "Metales preciosos",
    "real_estate": "Activos inmobiliarios",
    "scpi": "SCPI",
    "securities": "Acciones y fondos",
    "savings": "Cuentas de ahorro",
    "supports": "Cuentas",
    "institutions": "Entidades",
    "locations": "Ubicaciones de los activos",
    "currencies": "Divisas",
  },
  supportNatureLabels: {
    "uncategorized": "Por clasificar",
    "bank_account": "Cuenta bancaria",
    "investment_account": "Cuenta de inversión",
    "insurance_contract": "Contrato de seguro",
    "retirement_providence": "Ahorro para la jubilación y previsión",
    "crypto_wallet": "Cartera de criptomonedas",
    "participatory_investment": "Inversión participativa",
    "alternative_investment": "Inversión alternativa",
    "direct_real_estate": "Tenencia inmobiliaria directa",
    "physical_custody": "Caja fuerte y custodia física",
    "credit_financing": "Crédito y financiación",
    "other": "Otro",
  },
  noSupportLabel: "Sin cuenta",
};
