// Texts of the interface in Danish: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kryptovalutaer",
  "crypto.add": "Tilføj kryptovaluta",
  "crypto.edit": "Rediger kryptovaluta",
  "crypto.delete": "Slet kryptovaluta",
  "crypto.empty": "Ingen kryptovalutaer endnu.",
  "crypto.emptyAction": "Tilføj en kryptovaluta",
  "crypto.code": "Kode",
  "crypto.name": "Navn",
  "crypto.quantity": "Antal",
  "crypto.currency": "Valuta",
  "crypto.purchasePrice": "Købspris",
  "crypto.currentValue": "Aktuel værdi",
  "crypto.symbol": "Symbol",
  "crypto.image": "Billede",
  "crypto.imageHint": "Slip et billede her, eller vælg en fil. Maksimal størrelse: 500 × 500.",
  "crypto.imagePreview": "Forhåndsvisning af kryptovalutaens billede",
  "crypto.refreshNotFound": "Kryptovalutaen blev ikke fundet, eller dens aktuelle værdi er ikke tilgængelig.",
  "crypto.lookupIdle": "Indtast en kode for at søge efter kryptovalutaen.",
  "crypto.lookupSearching": "Søger efter kryptovalutaer...",
  "crypto.lookupReady": "Vælg en kryptovaluta for at udfylde oplysningerne.",
  "crypto.lookupEmpty": "Ingen matchende kryptovaluta fundet.",
  "crypto.lookupUnavailable": "Kryptovalutatjenesten er midlertidigt utilgængelig.",
  "crypto.missingFields": "Nogle felter er ikke udfyldt:",
  "crypto.missingQuantity": "Antallet er ikke udfyldt",
  "crypto.missingCurrentValue": "Den aktuelle værdi er ikke udfyldt",
  "crypto.confirmIncomplete": "Vil du fortsætte alligevel?",
  "crypto.continueIncomplete": "Fortsæt",
};
