// Texts of the interface in Spanish: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Actualizar el valor de los activos",
  "assets.refresh": "Actualizar precios",
  "assets.refreshStarting": "Preparando la actualización...",
  "assets.refreshCancel": "Cancelar la operación",
  "assets.refreshEstimating": "Calculando el tiempo restante...",
  "assets.refreshTimeRemaining": "Tiempo restante estimado:",
  "assets.refreshDone": "Valores actualizados",
  "assets.refreshCancelled": "Actualización cancelada",
  "assets.refreshPartial": "Actualización parcial: algunos servicios no respondieron. Se conservaron los valores anteriores de los datos afectados.",
  "assets.notes": "Notas",
  "assets.new": "Nuevo activo",
  "assets.addNew": "Añadir un nuevo activo",
  "assets.empty": "Todavía no hay activos.",
  "assets.emptyAction": "Añadir un activo",
};
