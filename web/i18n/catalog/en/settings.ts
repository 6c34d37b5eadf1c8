// Texts of the interface in English: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Settings",
  "settings.title": "Settings",
  "settings.general": "General",
  "settings.androidProtectPreview": "Protect the app preview",
  "settings.androidProtectPreviewHint": "Prevents Android from showing a portfolio preview while Nestkeep is in the background.",
};
