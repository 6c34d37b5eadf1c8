// Texts of the interface in Spanish: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Otros activos",
  "otherAssets.add": "Añadir otro activo",
  "otherAssets.edit": "Editar otro activo",
  "otherAssets.delete": "Eliminar otro activo",
  "otherAssets.empty": "Todavía no hay otros activos.",
  "otherAssets.emptyAction": "Añadir otro activo",
  "otherAssets.name": "Nombre",
  "otherAssets.type": "Tipo",
  "otherAssets.description": "Descripción",
  "otherAssets.purchaseDate": "Fecha de compra",
  "otherAssets.quantity": "Cantidad",
  "otherAssets.currency": "Divisa",
  "otherAssets.purchasePrice": "Precio de compra unitario",
  "otherAssets.currentValue": "Precio unitario actual",
  "otherAssets.image": "Representación",
  "otherAssets.imageHint": "Suelte una imagen aquí o elija un archivo. Tamaño máximo: 500 × 500.",
  "otherAssets.imagePreview": "Vista previa de la imagen del activo",
  "otherAssets.missingFields": "Algunos campos no están completados:",
  "otherAssets.missingQuantity": "La cantidad no está completada",
  "otherAssets.missingCurrentValue": "El precio unitario actual no está completado",
  "otherAssets.confirmIncomplete": "¿Desea continuar de todos modos?",
  "otherAssets.continueIncomplete": "Continuar",
};
