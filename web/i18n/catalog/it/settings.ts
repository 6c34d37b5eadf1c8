// Texts of the interface in Italian: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Impostazioni",
  "settings.title": "Impostazioni",
  "settings.general": "Generali",
  "settings.androidProtectPreview": "Proteggi l’anteprima dell’app",
  "settings.androidProtectPreviewHint": "Impedisce ad Android di mostrare un’anteprima del portafoglio mentre Nestkeep è in background.",
};
