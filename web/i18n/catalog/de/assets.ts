// Texts of the interface in German: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Werte der Vermögenswerte aktualisieren",
  "assets.refresh": "Kurse aktualisieren",
  "assets.refreshStarting": "Aktualisierung wird vorbereitet...",
  "assets.refreshCancel": "Vorgang abbrechen",
  "assets.refreshEstimating": "Restzeit wird geschätzt...",
  "assets.refreshTimeRemaining": "Geschätzte Restzeit:",
  "assets.refreshDone": "Werte aktualisiert",
  "assets.refreshCancelled": "Aktualisierung abgebrochen",
  "assets.refreshPartial": "Teilweise Aktualisierung: Einige Dienste haben nicht geantwortet. Für die betroffenen Daten wurden die bisherigen Werte beibehalten.",
  "assets.notes": "Notizen",
  "assets.new": "Neuer Vermögenswert",
  "assets.addNew": "Neuen Vermögenswert hinzufügen",
  "assets.empty": "Noch keine Vermögenswerte.",
  "assets.emptyAction": "Vermögenswert hinzufügen",
};
