// Texts of the interface in Swedish: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kryptovalutor",
  "crypto.add": "Lägg till kryptovaluta",
  "crypto.edit": "Redigera kryptovaluta",
  "crypto.delete": "Ta bort kryptovaluta",
  "crypto.empty": "Inga kryptovalutor ännu.",
  "crypto.emptyAction": "Lägg till en kryptovaluta",
  "crypto.code": "Kod",
  "crypto.name": "Namn",
  "crypto.quantity": "Antal",
  "crypto.currency": "Valuta",
  "crypto.purchasePrice": "Köppris",
  "crypto.currentValue": "Aktuellt värde",
  "crypto.symbol": "Symbol",
  "crypto.image": "Bild",
  "crypto.imageHint": "Släpp en bild här eller välj en fil. Maximal storlek: 500 × 500.",
  "crypto.imagePreview": "Förhandsvisning av kryptovalutans bild",
  "crypto.refreshNotFound": "Kryptovalutan hittades inte eller så är dess aktuella värde inte tillgängligt.",
  "crypto.lookupIdle": "Ange en kod för att söka efter kryptovalutan.",
  "crypto.lookupSearching": "Söker kryptovalutor...",
  "crypto.lookupReady": "Välj en kryptovaluta för att fylla i uppgifterna.",
  "crypto.lookupEmpty": "Ingen matchande kryptovaluta hittades.",
  "crypto.lookupUnavailable": "Kryptovalutatjänsten är tillfälligt otillgänglig.",
  "crypto.missingFields": "Vissa fält är inte ifyllda:",
  "crypto.missingQuantity": "Antalet är inte ifyllt",
  "crypto.missingCurrentValue": "Det aktuella värdet är inte ifyllt",
  "crypto.confirmIncomplete": "Vill du fortsätta ändå?",
  "crypto.continueIncomplete": "Fortsätt",
};
