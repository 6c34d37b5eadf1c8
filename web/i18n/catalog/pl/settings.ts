// Texts of the interface in Polish: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Ustawienia",
  "settings.title": "Ustawienia",
  "settings.general": "Ogólne",
  "settings.androidProtectPreview": "Chroń podgląd aplikacji",
  "settings.androidProtectPreviewHint": "Uniemożliwia systemowi Android wyświetlanie podglądu portfela, gdy Nestkeep działa w tle.",
};
