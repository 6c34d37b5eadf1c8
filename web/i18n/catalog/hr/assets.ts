// Texts of the interface in Croatian: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Osvježi vrijednosti imovine",
  "assets.refresh": "Osvježi cijene",
  "assets.refreshStarting": "Priprema osvježavanja...",
  "assets.refreshCancel": "Otkaži postupak",
  "assets.refreshEstimating": "Procjena preostalog vremena...",
  "assets.refreshTimeRemaining": "Procijenjeno preostalo vrijeme:",
  "assets.refreshDone": "Vrijednosti su osvježene",
  "assets.refreshCancelled": "Osvježavanje je otkazano",
  "assets.refreshPartial": "Djelomično osvježavanje: neke usluge nisu odgovorile. Za pogođene podatke zadržane su prethodne vrijednosti.",
  "assets.notes": "Bilješke",
  "assets.new": "Nova imovina",
  "assets.addNew": "Dodaj novu imovinu",
  "assets.empty": "Još nema imovine.",
  "assets.emptyAction": "Dodaj imovinu",
};
