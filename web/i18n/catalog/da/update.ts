// Texts of the interface in Danish: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Søg efter opdateringer",
  "update.title": "Opdatering af Nestkeep",
  "update.checking": "Søger efter en opdatering...",
  "update.checkingHint": "Nestkeep kontakter den sikre opdateringstjeneste.",
  "update.upToDate": "Nestkeep er opdateret",
  "update.currentVersion": "Nuværende version:",
  "update.newVersion": "Ny version:",
  "update.available": "Der er en ny version tilgængelig",
  "update.published": "Udgivet den",
  "update.notes": "Nyheder",
  "update.unsavedWarning": "Dine ændringer gemmes før installationen.",
  "update.downloading": "Henter opdateringen...",
  "update.preparing": "Forbereder download",
  "update.installing": "Installerer opdateringen...",
  "update.restarting": "Programmet genstarter automatisk.",
  "update.error": "Opdateringen kunne ikke kontrolleres eller installeres",
  "update.errorHint": "Kontrollér din internetforbindelse, og prøv derefter igen.",
  "update.later": "Senere",
  "update.install": "Hent og installér",
  "update.saveAndInstall": "Gem og installér",
  "update.retry": "Prøv igen",
};
