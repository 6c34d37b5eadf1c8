// Texts of the interface in German: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kryptowährungen",
  "crypto.add": "Kryptowährung hinzufügen",
  "crypto.edit": "Kryptowährung bearbeiten",
  "crypto.delete": "Kryptowährung löschen",
  "crypto.empty": "Noch keine Kryptowährungen.",
  "crypto.emptyAction": "Eine Kryptowährung hinzufügen",
  "crypto.code": "Code",
  "crypto.name": "Name",
  "crypto.quantity": "Menge",
  "crypto.currency": "Währung",
  "crypto.purchasePrice": "Kaufpreis",
  "crypto.currentValue": "Aktueller Wert",
  "crypto.symbol": "Symbol",
  "crypto.image": "Bild",
  "crypto.imageHint": "Legen Sie hier ein Bild ab oder wählen Sie eine Datei. Maximale Größe: 500 × 500.",
  "crypto.imagePreview": "Vorschau des Kryptowährungsbilds",
  "crypto.refreshNotFound": "Die Kryptowährung wurde nicht gefunden oder ihr aktueller Wert ist nicht verfügbar.",
  "crypto.lookupIdle": "Geben Sie einen Code ein, um nach der Kryptowährung zu suchen.",
  "crypto.lookupSearching": "Kryptowährungen werden gesucht...",
  "crypto.lookupReady": "Wählen Sie eine Kryptowährung, um ihre Angaben zu übernehmen.",
  "crypto.lookupEmpty": "Keine passende Kryptowährung gefunden.",
  "crypto.lookupUnavailable": "Der Kryptowährungsdienst ist vorübergehend nicht verfügbar.",
  "crypto.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "crypto.missingQuantity": "Die Menge ist nicht ausgefüllt",
  "crypto.missingCurrentValue": "Der aktuelle Wert ist nicht ausgefüllt",
  "crypto.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "crypto.continueIncomplete": "Fortfahren",
};
