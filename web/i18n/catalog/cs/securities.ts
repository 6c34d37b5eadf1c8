// Texts of the interface in Czech: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Akcie a fondy",
  "securities.add": "Přidat pozici",
  "securities.edit": "Upravit pozici",
  "securities.delete": "Odstranit pozici",
  "securities.empty": "Zatím žádné akcie ani fondy.",
  "securities.emptyAction": "Přidat akcii nebo fond",
  "securities.symbol": "Ticker / symbol",
  "securities.importTicker": "Ticker pro import",
  "securities.name": "Název",
  "securities.quantity": "Množství",
  "securities.purchasePrice": "Nákupní cena",
  "securities.currentValue": "Aktuální hodnota",
  "securities.netDividendsReceived": "Celkem přijaté čisté dividendy",
  "securities.yieldRate": "Roční výnos (%)",
  "securities.currency": "Měna",
  "securities.refresh": "Aktualizovat",
  "securities.refreshNotFound": "Ticker nebyl nalezen nebo aktuální hodnota není k dispozici.",
  "securities.riskIndicator": "Souhrnný ukazatel rizika",
  "securities.lookupIdle": "Zadejte ticker a vyhledejte cenný papír.",
  "securities.lookupSearching": "Vyhledávání cenného papíru...",
  "securities.lookupReady": "Vyberte výsledek a vyplňte název a aktuální hodnotu.",
  "securities.lookupEmpty": "Nebyla nalezena žádná shoda. Údaje můžete zadat ručně.",
  "securities.lookupUnavailable": "Vyhledávání není offline k dispozici nebo je služba nedostupná.",
  "securities.missingFields": "Některá pole nejsou vyplněna:",
  "securities.missingQuantity": "Množství není vyplněno",
  "securities.missingCurrentValue": "Aktuální hodnota není vyplněna",
  "securities.confirmIncomplete": "Chcete přesto pokračovat?",
  "securities.continueIncomplete": "Pokračovat",
};
