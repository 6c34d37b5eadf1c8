// Texts of the interface in Spanish: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Cuentas de ahorro",
  "savings.add": "Añadir cuenta de ahorro",
  "savings.edit": "Editar cuenta de ahorro",
  "savings.delete": "Eliminar cuenta de ahorro",
  "savings.confirmDelete": "¿Eliminar esta cuenta de ahorro?",
  "savings.empty": "Todavía no hay cuentas de ahorro.",
  "savings.emptyAction": "Añadir una cuenta de ahorro",
  "savings.name": "Nombre",
  "savings.type": "Tipo de cuenta de ahorro",
  "savings.currency": "Divisa",
  "savings.depositAmount": "Aportaciones acumuladas",
  "savings.withdrawalAmount": "Retiradas acumuladas",
  "savings.balance": "Saldo",
  "savings.interestRate": "Tipo de interés (%)",
  "savings.missingFields": "Algunos campos no están completados:",
  "savings.missingBalance": "El saldo no está completado",
  "savings.confirmIncomplete": "¿Desea continuar de todos modos?",
  "savings.continueIncomplete": "Continuar",
};
