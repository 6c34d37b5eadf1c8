// Texts of the interface in Swedish: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Övriga tillgångar",
  "otherAssets.add": "Lägg till annan tillgång",
  "otherAssets.edit": "Redigera annan tillgång",
  "otherAssets.delete": "Ta bort annan tillgång",
  "otherAssets.empty": "Inga övriga tillgångar ännu.",
  "otherAssets.emptyAction": "Lägg till en annan tillgång",
  "otherAssets.name": "Namn",
  "otherAssets.type": "Typ",
  "otherAssets.description": "Beskrivning",
  "otherAssets.purchaseDate": "Köpdatum",
  "otherAssets.quantity": "Antal",
  "otherAssets.currency": "Valuta",
  "otherAssets.purchasePrice": "Inköpspris per styck",
  "otherAssets.currentValue": "Aktuellt pris per styck",
  "otherAssets.image": "Bild",
  "otherAssets.imageHint": "Släpp en bild här eller välj en fil. Maximal storlek: 500 × 500.",
  "otherAssets.imagePreview": "Förhandsvisning av tillgångens bild",
  "otherAssets.missingFields": "Vissa fält är inte ifyllda:",
  "otherAssets.missingQuantity": "Antalet är inte ifyllt",
  "otherAssets.missingCurrentValue": "Det aktuella priset per styck är inte ifyllt",
  "otherAssets.confirmIncomplete": "Vill du fortsätta ändå?",
  "otherAssets.continueIncomplete": "Fortsätt",
};
