// Texts of the interface in Dutch: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Instellingen",
  "settings.title": "Instellingen",
  "settings.general": "Algemeen",
  "settings.androidProtectPreview": "App-voorbeeld beschermen",
  "settings.androidProtectPreviewHint": "Voorkomt dat Android een voorbeeld van de portefeuille toont terwijl Nestkeep op de achtergrond draait.",
};
