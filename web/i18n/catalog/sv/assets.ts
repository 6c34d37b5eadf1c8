// Texts of the interface in Swedish: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Uppdatera tillgångarnas värden",
  "assets.refresh": "Uppdatera kurser",
  "assets.refreshStarting": "Förbereder uppdatering...",
  "assets.refreshCancel": "Avbryt åtgärden",
  "assets.refreshEstimating": "Beräknar återstående tid...",
  "assets.refreshTimeRemaining": "Beräknad återstående tid:",
  "assets.refreshDone": "Värdena har uppdaterats",
  "assets.refreshCancelled": "Uppdateringen avbröts",
  "assets.refreshPartial": "Delvis uppdatering: vissa tjänster svarade inte. Tidigare värden behölls för de berörda uppgifterna.",
  "assets.notes": "Anteckningar",
  "assets.new": "Ny tillgång",
  "assets.addNew": "Lägg till en ny tillgång",
  "assets.empty": "Inga tillgångar ännu.",
  "assets.emptyAction": "Lägg till en tillgång",
};
