// Texts of the interface in Danish: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Opdater aktivernes værdier",
  "assets.refresh": "Opdater kurser",
  "assets.refreshStarting": "Forbereder opdatering...",
  "assets.refreshCancel": "Annuller handlingen",
  "assets.refreshEstimating": "Anslår resterende tid...",
  "assets.refreshTimeRemaining": "Anslået resterende tid:",
  "assets.refreshDone": "Værdierne er opdateret",
  "assets.refreshCancelled": "Opdateringen blev annulleret",
  "assets.refreshPartial": "Delvis opdatering: nogle tjenester svarede ikke. De tidligere værdier blev bevaret for de berørte data.",
  "assets.notes": "Noter",
  "assets.new": "Nyt aktiv",
  "assets.addNew": "Tilføj et nyt aktiv",
  "assets.empty": "Ingen aktiver endnu.",
  "assets.emptyAction": "Tilføj et aktiv",
};
