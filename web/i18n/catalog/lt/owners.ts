// Texts of the interface in Lithuanian: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Savininkas:",
  "owners.confirmDelete": "Ištrinti šį savininką?",
  "owners.dialogTitle": "Savininkas",
  "owners.general": "Bendroji informacija",
  "owners.generalSummary": "Tapatybė, tipas ir paveikslėlis",
  "owners.location": "Vieta",
  "owners.locationSummary": "Adresas ir šalis",
  "owners.details": "Išsami informacija",
  "owners.detailsSummary": "Pastabos",
  "owners.name": "Vardas",
  "owners.description": "Aprašymas",
  "owners.type": "Tipas",
  "owners.individual": "Fizinis asmuo",
  "owners.company": "Įmonė",
  "owners.image": "Reprezentatyvus paveikslėlis",
  "owners.chooseImage": "Pasirinkti paveikslėlį",
  "owners.address": "Adresas",
  "owners.country": "Šalis",
  "owners.notes": "Pastabos",
  "owners.add": "Pridėti savininką",
  "owners.edit": "Redaguoti savininką",
  "owners.delete": "Ištrinti savininką",
  "owners.primary": "Pagrindinis savininkas",
  "owners.makePrimary": "Nustatyti kaip pagrindinį savininką",
  "owners.empty": "Savininkų dar nėra.",
  "owners.cannotDeletePrimary": "Prieš ištrindami šį savininką, pasirinkite kitą pagrindinį savininką.",
};
