// Texts of the interface in Swedish: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Sök efter uppdateringar",
  "update.title": "Uppdatering av Nestkeep",
  "update.checking": "Söker efter en uppdatering...",
  "update.checkingHint": "Nestkeep kontaktar den säkra uppdateringstjänsten.",
  "update.upToDate": "Nestkeep är uppdaterat",
  "update.currentVersion": "Nuvarande version:",
  "update.newVersion": "Ny version:",
  "update.available": "En ny version är tillgänglig",
  "update.published": "Publicerad",
  "update.notes": "Nyheter",
  "update.unsavedWarning": "Dina ändringar sparas före installationen.",
  "update.downloading": "Laddar ned uppdateringen...",
  "update.preparing": "Förbereder nedladdning",
  "update.installing": "Installerar uppdateringen...",
  "update.restarting": "Programmet startas om automatiskt.",
  "update.error": "Uppdateringen kunde inte kontrolleras eller installeras",
  "update.errorHint": "Kontrollera din internetanslutning och försök sedan igen.",
  "update.later": "Senare",
  "update.install": "Ladda ned och installera",
  "update.saveAndInstall": "Spara och installera",
  "update.retry": "Försök igen",
};
