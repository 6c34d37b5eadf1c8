// Texts of the interface in Danish: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Andre aktiver",
  "otherAssets.add": "Tilføj andet aktiv",
  "otherAssets.edit": "Rediger andet aktiv",
  "otherAssets.delete": "Slet andet aktiv",
  "otherAssets.empty": "Ingen andre aktiver endnu.",
  "otherAssets.emptyAction": "Tilføj et andet aktiv",
  "otherAssets.name": "Navn",
  "otherAssets.type": "Type",
  "otherAssets.description": "Beskrivelse",
  "otherAssets.purchaseDate": "Købsdato",
  "otherAssets.quantity": "Antal",
  "otherAssets.currency": "Valuta",
  "otherAssets.purchasePrice": "Købspris pr. stk.",
  "otherAssets.currentValue": "Aktuel pris pr. stk.",
  "otherAssets.image": "Billede",
  "otherAssets.imageHint": "Slip et billede her, eller vælg en fil. Maksimal størrelse: 500 × 500.",
  "otherAssets.imagePreview": "Forhåndsvisning af aktivets billede",
  "otherAssets.missingFields": "Nogle felter er ikke udfyldt:",
  "otherAssets.missingQuantity": "Antallet er ikke udfyldt",
  "otherAssets.missingCurrentValue": "Den aktuelle pris pr. stk. er ikke udfyldt",
  "otherAssets.confirmIncomplete": "Vil du fortsætte alligevel?",
  "otherAssets.continueIncomplete": "Fortsæt",
};
