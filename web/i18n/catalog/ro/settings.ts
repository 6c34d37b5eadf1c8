// Texts of the interface in Romanian: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Setări",
  "settings.title": "Setări",
  "settings.general": "General",
  "settings.androidProtectPreview": "Protejați previzualizarea aplicației",
  "settings.androidProtectPreviewHint": "Împiedică Android să afișeze o previzualizare a portofoliului cât timp Nestkeep rulează în fundal.",
};
