// Texts of the interface in Czech: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Nastavení",
  "settings.title": "Nastavení",
  "settings.general": "Obecné",
  "settings.androidProtectPreview": "Chránit náhled aplikace",
  "settings.androidProtectPreviewHint": "Zabrání systému Android zobrazovat náhled portfolia, když je Nestkeep na pozadí.",
};
