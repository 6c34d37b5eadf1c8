// Texts of the interface in Swedish: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Aktier och fonder",
  "securities.add": "Lägg till innehav",
  "securities.edit": "Redigera innehav",
  "securities.delete": "Ta bort innehav",
  "securities.empty": "Inga aktier eller fonder ännu.",
  "securities.emptyAction": "Lägg till en aktie eller fond",
  "securities.symbol": "Ticker / symbol",
  "securities.importTicker": "Importticker",
  "securities.name": "Namn",
  "securities.quantity": "Antal",
  "securities.purchasePrice": "Köppris",
  "securities.currentValue": "Aktuellt värde",
  "securities.netDividendsReceived": "Totalt mottagen nettoutdelning",
  "securities.yieldRate": "Årlig avkastning (%)",
  "securities.currency": "Valuta",
  "securities.refresh": "Uppdatera",
  "securities.refreshNotFound": "Tickern hittades inte eller så är det aktuella värdet inte tillgängligt.",
  "securities.riskIndicator": "Summarisk riskindikator",
  "securities.lookupIdle": "Ange en ticker för att söka efter värdepappret.",
  "securities.lookupSearching": "Söker värdepapper...",
  "securities.lookupReady": "Välj en träff för att fylla i namn och aktuellt värde.",
  "securities.lookupEmpty": "Ingen träff hittades. Du kan ange uppgifterna manuellt.",
  "securities.lookupUnavailable": "Sökningen är inte tillgänglig offline eller så går tjänsten inte att nå.",
  "securities.missingFields": "Vissa fält är inte ifyllda:",
  "securities.missingQuantity": "Antalet är inte ifyllt",
  "securities.missingCurrentValue": "Det aktuella värdet är inte ifyllt",
  "securities.confirmIncomplete": "Vill du fortsätta ändå?",
  "securities.continueIncomplete": "Fortsätt",
};
