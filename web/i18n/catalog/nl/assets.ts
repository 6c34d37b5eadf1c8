// Texts of the interface in Dutch: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Waarden van bezittingen bijwerken",
  "assets.refresh": "Koersen bijwerken",
  "assets.refreshStarting": "Bijwerken voorbereiden...",
  "assets.refreshCancel": "Bewerking annuleren",
  "assets.refreshEstimating": "Resterende tijd schatten...",
  "assets.refreshTimeRemaining": "Geschatte resterende tijd:",
  "assets.refreshDone": "Waarden bijgewerkt",
  "assets.refreshCancelled": "Bijwerken geannuleerd",
  "assets.refreshPartial": "Gedeeltelijk bijgewerkt: sommige diensten reageerden niet. Voor de betrokken gegevens zijn de vorige waarden behouden.",
  "assets.notes": "Notities",
  "assets.new": "Nieuwe bezitting",
  "assets.addNew": "Nieuwe bezitting toevoegen",
  "assets.empty": "Nog geen bezittingen.",
  "assets.emptyAction": "Bezitting toevoegen",
};
