// Texts of the interface in Croatian: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Postavke",
  "settings.title": "Postavke",
  "settings.general": "Općenito",
  "settings.androidProtectPreview": "Zaštiti pregled aplikacije",
  "settings.androidProtectPreviewHint": "Sprječava Android da prikazuje pregled portfelja dok je Nestkeep u pozadini.",
};
