// Texts of the interface in Portuguese: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Aplicações de liquidez",
  "cashInvestments.add": "Adicionar aplicação de liquidez",
  "cashInvestments.edit": "Editar aplicação de liquidez",
  "cashInvestments.delete": "Eliminar aplicação de liquidez",
  "cashInvestments.confirmDelete": "Eliminar esta aplicação de liquidez?",
  "cashInvestments.empty": "Ainda não há aplicações de liquidez.",
  "cashInvestments.emptyAction": "Adicionar uma aplicação de liquidez",
  "cashInvestments.name": "Nome",
  "cashInvestments.type": "Tipo de aplicação",
  "cashInvestments.currency": "Moeda",
  "cashInvestments.depositAmount": "Entregas acumuladas",
  "cashInvestments.withdrawalAmount": "Levantamentos acumulados",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Taxa de juro (%)",
  "cashInvestments.missingFields": "Alguns campos não estão preenchidos:",
  "cashInvestments.missingBalance": "O saldo não está preenchido",
  "cashInvestments.confirmIncomplete": "Pretende continuar mesmo assim?",
  "cashInvestments.continueIncomplete": "Continuar",
};
