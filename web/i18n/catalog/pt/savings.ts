// Texts of the interface in Portuguese: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Contas poupança",
  "savings.add": "Adicionar conta poupança",
  "savings.edit": "Editar conta poupança",
  "savings.delete": "Eliminar conta poupança",
  "savings.confirmDelete": "Eliminar esta conta poupança?",
  "savings.empty": "Ainda não há contas poupança.",
  "savings.emptyAction": "Adicionar uma conta poupança",
  "savings.name": "Nome",
  "savings.type": "Tipo de conta poupança",
  "savings.currency": "Moeda",
  "savings.depositAmount": "Entregas acumuladas",
  "savings.withdrawalAmount": "Levantamentos acumulados",
  "savings.balance": "Saldo",
  "savings.interestRate": "Taxa de juro (%)",
  "savings.missingFields": "Alguns campos não estão preenchidos:",
  "savings.missingBalance": "O saldo não está preenchido",
  "savings.confirmIncomplete": "Pretende continuar mesmo assim?",
  "savings.continueIncomplete": "Continuar",
};
