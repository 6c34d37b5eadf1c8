// Texts of the interface in Lithuanian: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Taurieji metalai",
  "preciousMetals.add": "Pridėti taurųjį metalą",
  "preciousMetals.edit": "Redaguoti taurųjį metalą",
  "preciousMetals.delete": "Ištrinti tauriuosius metalus",
  "preciousMetals.empty": "Tauriųjų metalų dar nėra.",
  "preciousMetals.emptyAction": "Pridėti taurųjį metalą",
  "preciousMetals.name": "Pavadinimas",
  "preciousMetals.metal": "Metalas",
  "preciousMetals.format": "Forma",
  "preciousMetals.description": "Aprašymas",
  "preciousMetals.weight": "Svoris",
  "preciousMetals.weightUnit": "Vienetas",
  "preciousMetals.purity": "Praba",
  "preciousMetals.quantity": "Kiekis",
  "preciousMetals.currency": "Valiuta",
  "preciousMetals.purchasePricePerUnit": "Vieneto įsigijimo kaina",
  "preciousMetals.image": "Paveikslėlis",
  "preciousMetals.imageHint": "Nuvilkite paveikslėlį čia arba pasirinkite failą. Didžiausias dydis: 500 × 500.",
  "preciousMetals.imagePreview": "Tauriojo metalo paveikslėlio peržiūra",
  "preciousMetals.lookupSearching": "Ieškoma tauriųjų metalų...",
  "preciousMetals.lookupReady": "Pasirinkite tauriųjų metalų gaminį, kad būtų užpildyti jo duomenys.",
  "preciousMetals.lookupEmpty": "Atitinkančių tauriųjų metalų nerasta.",
  "preciousMetals.lookupUnavailable": "Tauriųjų metalų katalogas laikinai neprieinamas.",
  "preciousMetals.missingFields": "Kai kurie laukai neužpildyti:",
  "preciousMetals.missingWeight": "Vieneto svoris neįvestas",
  "preciousMetals.missingQuantity": "Kiekis neįvestas",
  "preciousMetals.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "preciousMetals.continueIncomplete": "Tęsti",
};
