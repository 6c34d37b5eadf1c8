// Texts of the interface in French: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Paramètres",
  "settings.title": "Paramètres",
  "settings.general": "Général",
  "settings.androidProtectPreview": "Protéger l’aperçu de l’application",
  "settings.androidProtectPreviewHint": "Empêche Android d’afficher un aperçu du portefeuille lorsque Nestkeep est en arrière-plan.",
};
