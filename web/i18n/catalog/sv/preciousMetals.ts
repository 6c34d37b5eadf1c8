// Texts of the interface in Swedish: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Ädelmetaller",
  "preciousMetals.add": "Lägg till ädelmetall",
  "preciousMetals.edit": "Redigera ädelmetall",
  "preciousMetals.delete": "Ta bort ädelmetall",
  "preciousMetals.empty": "Inga ädelmetaller ännu.",
  "preciousMetals.emptyAction": "Lägg till en ädelmetall",
  "preciousMetals.name": "Namn",
  "preciousMetals.metal": "Metall",
  "preciousMetals.format": "Form",
  "preciousMetals.description": "Beskrivning",
  "preciousMetals.weight": "Vikt",
  "preciousMetals.weightUnit": "Enhet",
  "preciousMetals.purity": "Finhet",
  "preciousMetals.quantity": "Antal",
  "preciousMetals.currency": "Valuta",
  "preciousMetals.purchasePricePerUnit": "Inköpspris per styck",
  "preciousMetals.image": "Bild",
  "preciousMetals.imageHint": "Släpp en bild här eller välj en fil. Maximal storlek: 500 × 500.",
  "preciousMetals.imagePreview": "Förhandsvisning av ädelmetallbilden",
  "preciousMetals.lookupSearching": "Söker ädelmetaller...",
  "preciousMetals.lookupReady": "Välj en ädelmetall för att fylla i uppgifterna.",
  "preciousMetals.lookupEmpty": "Ingen matchande ädelmetall hittades.",
  "preciousMetals.lookupUnavailable": "Ädelmetallkatalogen är tillfälligt otillgänglig.",
  "preciousMetals.missingFields": "Vissa fält är inte ifyllda:",
  "preciousMetals.missingWeight": "Vikten per styck är inte ifylld",
  "preciousMetals.missingQuantity": "Antalet är inte ifyllt",
  "preciousMetals.confirmIncomplete": "Vill du fortsätta ändå?",
  "preciousMetals.continueIncomplete": "Fortsätt",
};
