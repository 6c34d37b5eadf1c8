// Texts of the interface in Lithuanian: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kriptovaliutos",
  "crypto.add": "Pridėti kriptovaliutą",
  "crypto.edit": "Redaguoti kriptovaliutą",
  "crypto.delete": "Ištrinti kriptovaliutą",
  "crypto.empty": "Kriptovaliutų dar nėra.",
  "crypto.emptyAction": "Pridėti kriptovaliutą",
  "crypto.code": "Kodas",
  "crypto.name": "Pavadinimas",
  "crypto.quantity": "Kiekis",
  "crypto.currency": "Valiuta",
  "crypto.purchasePrice": "Įsigijimo kaina",
  "crypto.currentValue": "Dabartinė vertė",
  "crypto.symbol": "Simbolis",
  "crypto.image": "Paveikslėlis",
  "crypto.imageHint": "Nuvilkite paveikslėlį čia arba pasirinkite failą. Didžiausias dydis: 500 × 500.",
  "crypto.imagePreview": "Kriptovaliutos paveikslėlio peržiūra",
  "crypto.refreshNotFound": "Kriptovaliuta nerasta arba jos dabartinė vertė neprieinama.",
  "crypto.lookupIdle": "Įveskite kodą, kad ieškotumėte kriptovaliutos.",
  "crypto.lookupSearching": "Ieškoma kriptovaliutų...",
  "crypto.lookupReady": "Pasirinkite kriptovaliutą, kad būtų užpildyti jos duomenys.",
  "crypto.lookupEmpty": "Atitinkančių kriptovaliutų nerasta.",
  "crypto.lookupUnavailable": "Kriptovaliutų paslauga laikinai neprieinama.",
  "crypto.missingFields": "Kai kurie laukai neužpildyti:",
  "crypto.missingQuantity": "Kiekis neįvestas",
  "crypto.missingCurrentValue": "Dabartinė vertė neįvesta",
  "crypto.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "crypto.continueIncomplete": "Tęsti",
};
