// Texts of the interface in Danish: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Aktier og fonde",
  "securities.add": "Tilføj beholdning",
  "securities.edit": "Rediger beholdning",
  "securities.delete": "Slet beholdning",
  "securities.empty": "Ingen aktier eller fonde endnu.",
  "securities.emptyAction": "Tilføj en aktie eller fond",
  "securities.symbol": "Ticker / symbol",
  "securities.importTicker": "Importticker",
  "securities.name": "Navn",
  "securities.quantity": "Antal",
  "securities.purchasePrice": "Købspris",
  "securities.currentValue": "Aktuel værdi",
  "securities.netDividendsReceived": "Samlet modtaget nettoudbytte",
  "securities.yieldRate": "Årligt afkast (%)",
  "securities.currency": "Valuta",
  "securities.refresh": "Opdater",
  "securities.refreshNotFound": "Tickeren blev ikke fundet, eller den aktuelle værdi er ikke tilgængelig.",
  "securities.riskIndicator": "Summarisk risikoindikator",
  "securities.lookupIdle": "Indtast en ticker for at søge efter værdipapiret.",
  "securities.lookupSearching": "Søger efter værdipapir...",
  "securities.lookupReady": "Vælg et resultat for at udfylde navn og aktuel værdi.",
  "securities.lookupEmpty": "Intet resultat fundet. Du kan indtaste oplysningerne manuelt.",
  "securities.lookupUnavailable": "Søgning er ikke tilgængelig offline, eller tjenesten kan ikke nås.",
  "securities.missingFields": "Nogle felter er ikke udfyldt:",
  "securities.missingQuantity": "Antallet er ikke udfyldt",
  "securities.missingCurrentValue": "Den aktuelle værdi er ikke udfyldt",
  "securities.confirmIncomplete": "Vil du fortsætte alligevel?",
  "securities.continueIncomplete": "Fortsæt",
};
