// Texts of the interface in Romanian: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Actualizați valorile activelor",
  "assets.refresh": "Actualizați prețurile",
  "assets.refreshStarting": "Se pregătește actualizarea...",
  "assets.refreshCancel": "Anulați operațiunea",
  "assets.refreshEstimating": "Se estimează timpul rămas...",
  "assets.refreshTimeRemaining": "Timp rămas estimat:",
  "assets.refreshDone": "Valori actualizate",
  "assets.refreshCancelled": "Actualizare anulată",
  "assets.refreshPartial": "Actualizare parțială: unele servicii nu au răspuns. Pentru datele afectate au fost păstrate valorile anterioare.",
  "assets.notes": "Note",
  "assets.new": "Activ nou",
  "assets.addNew": "Adăugați un activ nou",
  "assets.empty": "Încă nu există active.",
  "assets.emptyAction": "Adăugați un activ",
};
