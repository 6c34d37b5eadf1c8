// Texts of the interface in Spanish: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Inversiones de liquidez",
  "cashInvestments.add": "Añadir inversión de liquidez",
  "cashInvestments.edit": "Editar inversión de liquidez",
  "cashInvestments.delete": "Eliminar inversión de liquidez",
  "cashInvestments.confirmDelete": "¿Eliminar esta inversión de liquidez?",
  "cashInvestments.empty": "Todavía no hay inversiones de liquidez.",
  "cashInvestments.emptyAction": "Añadir una inversión de liquidez",
  "cashInvestments.name": "Nombre",
  "cashInvestments.type": "Tipo de inversión",
  "cashInvestments.currency": "Divisa",
  "cashInvestments.depositAmount": "Aportaciones acumuladas",
  "cashInvestments.withdrawalAmount": "Retiradas acumuladas",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Tipo de interés (%)",
  "cashInvestments.missingFields": "Algunos campos no están completados:",
  "cashInvestments.missingBalance": "El saldo no está completado",
  "cashInvestments.confirmIncomplete": "¿Desea continuar de todos modos?",
  "cashInvestments.continueIncomplete": "Continuar",
};
