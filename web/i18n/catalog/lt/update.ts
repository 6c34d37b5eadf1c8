// Texts of the interface in Lithuanian: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Tikrinti, ar yra naujinių",
  "update.title": "Nestkeep naujinys",
  "update.checking": "Ieškoma naujinio...",
  "update.checkingHint": "Nestkeep jungiasi prie saugios naujinimo paslaugos.",
  "update.upToDate": "Nestkeep yra naujausios versijos",
  "update.currentVersion": "Dabartinė versija:",
  "update.newVersion": "Nauja versija:",
  "update.available": "Yra nauja versija",
  "update.published": "Paskelbta",
  "update.notes": "Kas naujo",
  "update.unsavedWarning": "Jūsų pakeitimai bus išsaugoti prieš diegimą.",
  "update.downloading": "Atsisiunčiamas naujinys...",
  "update.preparing": "Ruošiamasi atsisiųsti",
  "update.installing": "Diegiamas naujinys...",
  "update.restarting": "Programa bus paleista iš naujo automatiškai.",
  "update.error": "Naujinio nepavyko patikrinti arba įdiegti",
  "update.errorHint": "Patikrinkite interneto ryšį ir bandykite dar kartą.",
  "update.later": "Vėliau",
  "update.install": "Atsisiųsti ir įdiegti",
  "update.saveAndInstall": "Išsaugoti ir įdiegti",
  "update.retry": "Bandyti dar kartą",
};
