// Texts of the interface in Dutch: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Aandelen en fondsen",
  "securities.add": "Positie toevoegen",
  "securities.edit": "Positie bewerken",
  "securities.delete": "Positie verwijderen",
  "securities.empty": "Nog geen aandelen of fondsen.",
  "securities.emptyAction": "Een aandeel of fonds toevoegen",
  "securities.symbol": "Ticker / symbool",
  "securities.importTicker": "Importticker",
  "securities.name": "Naam",
  "securities.quantity": "Aantal",
  "securities.purchasePrice": "Aankoopprijs",
  "securities.currentValue": "Huidige waarde",
  "securities.netDividendsReceived": "Totaal ontvangen netto dividenden",
  "securities.yieldRate": "Jaarlijks rendement (%)",
  "securities.currency": "Valuta",
  "securities.refresh": "Bijwerken",
  "securities.refreshNotFound": "De ticker is niet gevonden of de huidige waarde is niet beschikbaar.",
  "securities.riskIndicator": "Samenvattende risico-indicator",
  "securities.lookupIdle": "Voer een ticker in om het effect te zoeken.",
  "securities.lookupSearching": "Effect zoeken...",
  "securities.lookupReady": "Kies een resultaat om de naam en de huidige waarde in te vullen.",
  "securities.lookupEmpty": "Geen resultaat gevonden. U kunt de gegevens handmatig invoeren.",
  "securities.lookupUnavailable": "Zoeken niet beschikbaar offline of dienst onbereikbaar.",
  "securities.missingFields": "Sommige velden zijn niet ingevuld:",
  "securities.missingQuantity": "Het aantal is niet ingevuld",
  "securities.missingCurrentValue": "De huidige waarde is niet ingevuld",
  "securities.confirmIncomplete": "Wilt u toch doorgaan?",
  "securities.continueIncomplete": "Doorgaan",
};
