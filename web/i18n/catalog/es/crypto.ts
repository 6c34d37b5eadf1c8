// Texts of the interface in Spanish: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Criptomonedas",
  "crypto.add": "Añadir criptomoneda",
  "crypto.edit": "Editar criptomoneda",
  "crypto.delete": "Eliminar criptomoneda",
  "crypto.empty": "Todavía no hay criptomonedas.",
  "crypto.emptyAction": "Añadir una criptomoneda",
  "crypto.code": "Código",
  "crypto.name": "Nombre",
  "crypto.quantity": "Cantidad",
  "crypto.currency": "Divisa",
  "crypto.purchasePrice": "Precio de compra",
  "crypto.currentValue": "Valor actual",
  "crypto.symbol": "Símbolo",
  "crypto.image": "Imagen",
  "crypto.imageHint": "Suelte una imagen aquí o elija un archivo. Tamaño máximo: 500 × 500.",
  "crypto.imagePreview": "Vista previa de la imagen de la criptomoneda",
  "crypto.refreshNotFound": "No se ha encontrado la criptomoneda o su valor actual no está disponible.",
  "crypto.lookupIdle": "Introduzca un código para buscar la criptomoneda.",
  "crypto.lookupSearching": "Buscando criptomonedas...",
  "crypto.lookupReady": "Elija una criptomoneda para completar sus datos.",
  "crypto.lookupEmpty": "No se ha encontrado ninguna criptomoneda coincidente.",
  "crypto.lookupUnavailable": "El servicio de criptomonedas no está disponible temporalmente.",
  "crypto.missingFields": "Algunos campos no están completados:",
  "crypto.missingQuantity": "La cantidad no está completada",
  "crypto.missingCurrentValue": "El valor actual no está completado",
  "crypto.confirmIncomplete": "¿Desea continuar de todos modos?",
  "crypto.continueIncomplete": "Continuar",
};
