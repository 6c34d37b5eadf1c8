// Texts of the interface in German: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Einstellungen",
  "settings.title": "Einstellungen",
  "settings.general": "Allgemein",
  "settings.androidProtectPreview": "App-Vorschau schützen",
  "settings.androidProtectPreviewHint": "Verhindert, dass Android eine Vorschau des Portfolios zeigt, während Nestkeep im Hintergrund läuft.",
};
