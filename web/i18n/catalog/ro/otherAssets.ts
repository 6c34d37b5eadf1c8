// Texts of the interface in Romanian: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Alte active",
  "otherAssets.add": "Adăugați alt activ",
  "otherAssets.edit": "Editați alt activ",
  "otherAssets.delete": "Ștergeți alt activ",
  "otherAssets.empty": "Încă nu există alte active.",
  "otherAssets.emptyAction": "Adăugați alt activ",
  "otherAssets.name": "Nume",
  "otherAssets.type": "Tip",
  "otherAssets.description": "Descriere",
  "otherAssets.purchaseDate": "Data achiziției",
  "otherAssets.quantity": "Cantitate",
  "otherAssets.currency": "Monedă",
  "otherAssets.purchasePrice": "Preț unitar de achiziție",
  "otherAssets.currentValue": "Preț unitar curent",
  "otherAssets.image": "Reprezentare",
  "otherAssets.imageHint": "Trageți aici o imagine sau alegeți un fișier. Dimensiune maximă: 500 × 500.",
  "otherAssets.imagePreview": "Previzualizarea imaginii activului",
  "otherAssets.missingFields": "Unele câmpuri nu sunt completate:",
  "otherAssets.missingQuantity": "Cantitatea nu este completată",
  "otherAssets.missingCurrentValue": "Prețul unitar curent nu este completat",
  "otherAssets.confirmIncomplete": "Doriți totuși să continuați?",
  "otherAssets.continueIncomplete": "Continuați",
};
