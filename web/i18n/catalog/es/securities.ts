// Texts of the interface in Spanish: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Acciones y fondos",
  "securities.add": "Añadir posición",
  "securities.edit": "Editar posición",
  "securities.delete": "Eliminar posición",
  "securities.empty": "Todavía no hay acciones ni fondos.",
  "securities.emptyAction": "Añadir una acción o un fondo",
  "securities.symbol": "Ticker / símbolo",
  "securities.importTicker": "Ticker de importación",
  "securities.name": "Nombre",
  "securities.quantity": "Cantidad",
  "securities.purchasePrice": "Precio de compra",
  "securities.currentValue": "Valor actual",
  "securities.netDividendsReceived": "Total de dividendos netos cobrados",
  "securities.yieldRate": "Rentabilidad anual (%)",
  "securities.currency": "Divisa",
  "securities.refresh": "Actualizar",
  "securities.refreshNotFound": "No se ha encontrado el ticker o el valor actual no está disponible.",
  "securities.riskIndicator": "Indicador resumido de riesgo",
  "securities.lookupIdle": "Introduzca un ticker para buscar el valor.",
  "securities.lookupSearching": "Buscando el valor...",
  "securities.lookupReady": "Elija un resultado para completar el nombre y el valor actual.",
  "securities.lookupEmpty": "No se ha encontrado ningún resultado. Puede introducir los datos manualmente.",
  "securities.lookupUnavailable": "Búsqueda no disponible sin conexión o servicio inaccesible.",
  "securities.missingFields": "Algunos campos no están completados:",
  "securities.missingQuantity": "La cantidad no está completada",
  "securities.missingCurrentValue": "El valor actual no está completado",
  "securities.confirmIncomplete": "¿Desea continuar de todos modos?",
  "securities.continueIncomplete": "Continuar",
};
