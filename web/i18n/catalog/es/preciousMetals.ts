// Texts of the interface in Spanish: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Metales preciosos",
  "preciousMetals.add": "Añadir metal precioso",
  "preciousMetals.edit": "Editar metal precioso",
  "preciousMetals.delete": "Eliminar metal precioso",
  "preciousMetals.empty": "Todavía no hay metales preciosos.",
  "preciousMetals.emptyAction": "Añadir un metal precioso",
  "preciousMetals.name": "Nombre",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Formato",
  "preciousMetals.description": "Descripción",
  "preciousMetals.weight": "Peso",
  "preciousMetals.weightUnit": "Unidad",
  "preciousMetals.purity": "Pureza",
  "preciousMetals.quantity": "Cantidad",
  "preciousMetals.currency": "Divisa",
  "preciousMetals.purchasePricePerUnit": "Precio de compra unitario",
  "preciousMetals.image": "Imagen",
  "preciousMetals.imageHint": "Suelte una imagen aquí o elija un archivo. Tamaño máximo: 500 × 500.",
  "preciousMetals.imagePreview": "Vista previa de la imagen del metal precioso",
  "preciousMetals.lookupSearching": "Buscando metales preciosos...",
  "preciousMetals.lookupReady": "Elija un metal precioso para completar sus datos.",
  "preciousMetals.lookupEmpty": "No se ha encontrado ningún metal precioso coincidente.",
  "preciousMetals.lookupUnavailable": "El catálogo de metales preciosos no está disponible temporalmente.",
  "preciousMetals.missingFields": "Algunos campos no están completados:",
  "preciousMetals.missingWeight": "El peso unitario no está completado",
  "preciousMetals.missingQuantity": "La cantidad no está completada",
  "preciousMetals.confirmIncomplete": "¿Desea continuar de todos modos?",
  "preciousMetals.continueIncomplete": "Continuar",
};
