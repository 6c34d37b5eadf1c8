// Texts of the interface in German: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Edelmetalle",
  "preciousMetals.add": "Edelmetall hinzufügen",
  "preciousMetals.edit": "Edelmetall bearbeiten",
  "preciousMetals.delete": "Edelmetall löschen",
  "preciousMetals.empty": "Noch keine Edelmetalle.",
  "preciousMetals.emptyAction": "Ein Edelmetall hinzufügen",
  "preciousMetals.name": "Name",
  "preciousMetals.metal": "Metall",
  "preciousMetals.format": "Form",
  "preciousMetals.description": "Beschreibung",
  "preciousMetals.weight": "Gewicht",
  "preciousMetals.weightUnit": "Einheit",
  "preciousMetals.purity": "Feinheit",
  "preciousMetals.quantity": "Menge",
  "preciousMetals.currency": "Währung",
  "preciousMetals.purchasePricePerUnit": "Kaufpreis pro Stück",
  "preciousMetals.image": "Bild",
  "preciousMetals.imageHint": "Legen Sie hier ein Bild ab oder wählen Sie eine Datei. Maximale Größe: 500 × 500.",
  "preciousMetals.imagePreview": "Vorschau des Edelmetallbilds",
  "preciousMetals.lookupSearching": "Edelmetalle werden gesucht...",
  "preciousMetals.lookupReady": "Wählen Sie ein Edelmetall, um seine Angaben zu übernehmen.",
  "preciousMetals.lookupEmpty": "Kein passendes Edelmetall gefunden.",
  "preciousMetals.lookupUnavailable": "Der Edelmetallkatalog ist vorübergehend nicht verfügbar.",
  "preciousMetals.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "preciousMetals.missingWeight": "Das Stückgewicht ist nicht ausgefüllt",
  "preciousMetals.missingQuantity": "Die Menge ist nicht ausgefüllt",
  "preciousMetals.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "preciousMetals.continueIncomplete": "Fortfahren",
};
