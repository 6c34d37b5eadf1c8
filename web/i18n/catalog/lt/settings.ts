// Texts of the interface in Lithuanian: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Nustatymai",
  "settings.title": "Nustatymai",
  "settings.general": "Bendra",
  "settings.androidProtectPreview": "Apsaugoti programos peržiūrą",
  "settings.androidProtectPreviewHint": "Neleidžia „Android“ rodyti portfelio peržiūros, kol Nestkeep veikia fone.",
};
