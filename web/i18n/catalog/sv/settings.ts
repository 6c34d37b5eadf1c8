// Texts of the interface in Swedish: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Inställningar",
  "settings.title": "Inställningar",
  "settings.general": "Allmänt",
  "settings.androidProtectPreview": "Skydda appförhandsvisningen",
  "settings.androidProtectPreviewHint": "Hindrar Android från att visa en förhandsvisning av portföljen när Nestkeep körs i bakgrunden.",
};
