// Texts of the interface in Spanish: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Configuración",
  "settings.title": "Configuración",
  "settings.general": "General",
  "settings.androidProtectPreview": "Proteger la vista previa de la aplicación",
  "settings.androidProtectPreviewHint": "Impide que Android muestre una vista previa de la cartera mientras Nestkeep está en segundo plano.",
};
