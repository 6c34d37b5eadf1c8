// Texts of the interface in Dutch: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Cryptomunten",
  "crypto.add": "Cryptomunt toevoegen",
  "crypto.edit": "Cryptomunt bewerken",
  "crypto.delete": "Cryptomunt verwijderen",
  "crypto.empty": "Nog geen cryptomunten.",
  "crypto.emptyAction": "Een cryptomunt toevoegen",
  "crypto.code": "Code",
  "crypto.name": "Naam",
  "crypto.quantity": "Aantal",
  "crypto.currency": "Valuta",
  "crypto.purchasePrice": "Aankoopprijs",
  "crypto.currentValue": "Huidige waarde",
  "crypto.symbol": "Symbool",
  "crypto.image": "Afbeelding",
  "crypto.imageHint": "Sleep hier een afbeelding naartoe of kies een bestand. Maximale grootte: 500 × 500.",
  "crypto.imagePreview": "Voorbeeld van de afbeelding van de cryptomunt",
  "crypto.refreshNotFound": "De cryptomunt is niet gevonden of de huidige waarde is niet beschikbaar.",
  "crypto.lookupIdle": "Voer een code in om de cryptomunt te zoeken.",
  "crypto.lookupSearching": "Cryptomunten zoeken...",
  "crypto.lookupReady": "Kies een cryptomunt om de gegevens in te vullen.",
  "crypto.lookupEmpty": "Geen overeenkomende cryptomunt gevonden.",
  "crypto.lookupUnavailable": "De cryptodienst is tijdelijk niet beschikbaar.",
  "crypto.missingFields": "Sommige velden zijn niet ingevuld:",
  "crypto.missingQuantity": "Het aantal is niet ingevuld",
  "crypto.missingCurrentValue": "De huidige waarde is niet ingevuld",
  "crypto.confirmIncomplete": "Wilt u toch doorgaan?",
  "crypto.continueIncomplete": "Doorgaan",
};
