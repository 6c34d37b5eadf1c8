// Texts of the interface in Dutch: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Overige bezittingen",
  "otherAssets.add": "Andere bezitting toevoegen",
  "otherAssets.edit": "Andere bezitting bewerken",
  "otherAssets.delete": "Andere bezitting verwijderen",
  "otherAssets.empty": "Nog geen overige bezittingen.",
  "otherAssets.emptyAction": "Een andere bezitting toevoegen",
  "otherAssets.name": "Naam",
  "otherAssets.type": "Soort",
  "otherAssets.description": "Beschrijving",
  "otherAssets.purchaseDate": "Aankoopdatum",
  "otherAssets.quantity": "Aantal",
  "otherAssets.currency": "Valuta",
  "otherAssets.purchasePrice": "Aankoopprijs per stuk",
  "otherAssets.currentValue": "Huidige prijs per stuk",
  "otherAssets.image": "Weergave",
  "otherAssets.imageHint": "Sleep hier een afbeelding naartoe of kies een bestand. Maximale grootte: 500 × 500.",
  "otherAssets.imagePreview": "Voorbeeld van de afbeelding van de bezitting",
  "otherAssets.missingFields": "Sommige velden zijn niet ingevuld:",
  "otherAssets.missingQuantity": "Het aantal is niet ingevuld",
  "otherAssets.missingCurrentValue": "De huidige prijs per stuk is niet ingevuld",
  "otherAssets.confirmIncomplete": "Wilt u toch doorgaan?",
  "otherAssets.continueIncomplete": "Doorgaan",
};
