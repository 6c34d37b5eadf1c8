// Texts of the interface in German: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Aktien und Fonds",
  "securities.add": "Position hinzufügen",
  "securities.edit": "Position bearbeiten",
  "securities.delete": "Position löschen",
  "securities.empty": "Noch keine Aktien oder Fonds.",
  "securities.emptyAction": "Aktie oder Fonds hinzufügen",
  "securities.symbol": "Ticker / Symbol",
  "securities.importTicker": "Import-Ticker",
  "securities.name": "Name",
  "securities.quantity": "Menge",
  "securities.purchasePrice": "Kaufpreis",
  "securities.currentValue": "Aktueller Wert",
  "securities.netDividendsReceived": "Insgesamt erhaltene Nettodividenden",
  "securities.yieldRate": "Jährliche Rendite (%)",
  "securities.currency": "Währung",
  "securities.refresh": "Aktualisieren",
  "securities.refreshNotFound": "Der Ticker wurde nicht gefunden oder der aktuelle Wert ist nicht verfügbar.",
  "securities.riskIndicator": "Gesamtrisikoindikator",
  "securities.lookupIdle": "Geben Sie einen Ticker ein, um nach dem Wertpapier zu suchen.",
  "securities.lookupSearching": "Wertpapier wird gesucht...",
  "securities.lookupReady": "Wählen Sie einen Treffer, um Name und aktuellen Wert zu übernehmen.",
  "securities.lookupEmpty": "Kein Treffer gefunden. Sie können die Angaben manuell eingeben.",
  "securities.lookupUnavailable": "Suche offline nicht verfügbar oder Dienst nicht erreichbar.",
  "securities.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "securities.missingQuantity": "Die Menge ist nicht ausgefüllt",
  "securities.missingCurrentValue": "Der aktuelle Wert ist nicht ausgefüllt",
  "securities.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "securities.continueIncomplete": "Fortfahren",
};
