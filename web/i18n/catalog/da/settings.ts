// Texts of the interface in Danish: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Indstillinger",
  "settings.title": "Indstillinger",
  "settings.general": "Generelt",
  "settings.androidProtectPreview": "Beskyt appens forhåndsvisning",
  "settings.androidProtectPreviewHint": "Forhindrer Android i at vise en forhåndsvisning af porteføljen, mens Nestkeep kører i baggrunden.",
};
