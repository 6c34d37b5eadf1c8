// Texts of the interface in Czech: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Aktualizovat hodnoty aktiv",
  "assets.refresh": "Aktualizovat ceny",
  "assets.refreshStarting": "Příprava aktualizace...",
  "assets.refreshCancel": "Zrušit operaci",
  "assets.refreshEstimating": "Odhad zbývajícího času...",
  "assets.refreshTimeRemaining": "Odhadovaný zbývající čas:",
  "assets.refreshDone": "Hodnoty aktualizovány",
  "assets.refreshCancelled": "Aktualizace zrušena",
  "assets.refreshPartial": "Částečná aktualizace: některé služby neodpověděly. U dotčených údajů zůstaly zachovány předchozí hodnoty.",
  "assets.notes": "Poznámky",
  "assets.new": "Nové aktivum",
  "assets.addNew": "Přidat nové aktivum",
  "assets.empty": "Zatím žádná aktiva.",
  "assets.emptyAction": "Přidat aktivum",
};
