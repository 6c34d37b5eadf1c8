// Texts of the interface in Italian: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Aggiorna il valore delle attività",
  "assets.refresh": "Aggiorna i prezzi",
  "assets.refreshStarting": "Preparazione dell’aggiornamento...",
  "assets.refreshCancel": "Annulla l’operazione",
  "assets.refreshEstimating": "Stima del tempo rimanente...",
  "assets.refreshTimeRemaining": "Tempo rimanente stimato:",
  "assets.refreshDone": "Valori aggiornati",
  "assets.refreshCancelled": "Aggiornamento annullato",
  "assets.refreshPartial": "Aggiornamento parziale: alcuni servizi non hanno risposto. Per i dati interessati sono stati mantenuti i valori precedenti.",
  "assets.notes": "Note",
  "assets.new": "Nuova attività",
  "assets.addNew": "Aggiungi una nuova attività",
  "assets.empty": "Ancora nessuna attività.",
  "assets.emptyAction": "Aggiungi un’attività",
};
