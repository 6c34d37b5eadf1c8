// Texts of the interface in German: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Sonstige Vermögenswerte",
  "otherAssets.add": "Sonstigen Vermögenswert hinzufügen",
  "otherAssets.edit": "Sonstigen Vermögenswert bearbeiten",
  "otherAssets.delete": "Sonstigen Vermögenswert löschen",
  "otherAssets.empty": "Noch keine sonstigen Vermögenswerte.",
  "otherAssets.emptyAction": "Sonstigen Vermögenswert hinzufügen",
  "otherAssets.name": "Name",
  "otherAssets.type": "Art",
  "otherAssets.description": "Beschreibung",
  "otherAssets.purchaseDate": "Kaufdatum",
  "otherAssets.quantity": "Menge",
  "otherAssets.currency": "Währung",
  "otherAssets.purchasePrice": "Kaufpreis pro Stück",
  "otherAssets.currentValue": "Aktueller Stückpreis",
  "otherAssets.image": "Darstellung",
  "otherAssets.imageHint": "Legen Sie hier ein Bild ab oder wählen Sie eine Datei. Maximale Größe: 500 × 500.",
  "otherAssets.imagePreview": "Vorschau des Bilds",
  "otherAssets.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "otherAssets.missingQuantity": "Die Menge ist nicht ausgefüllt",
  "otherAssets.missingCurrentValue": "Der aktuelle Stückpreis ist nicht ausgefüllt",
  "otherAssets.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "otherAssets.continueIncomplete": "Fortfahren",
};
