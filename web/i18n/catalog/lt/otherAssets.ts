// Texts of the interface in Lithuanian: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Kitas turtas",
  "otherAssets.add": "Pridėti kitą turtą",
  "otherAssets.edit": "Redaguoti kitą turtą",
  "otherAssets.delete": "Ištrinti kitą turtą",
  "otherAssets.empty": "Kito turto dar nėra.",
  "otherAssets.emptyAction": "Pridėti kitą turtą",
  "otherAssets.name": "Pavadinimas",
  "otherAssets.type": "Tipas",
  "otherAssets.description": "Aprašymas",
  "otherAssets.purchaseDate": "Įsigijimo data",
  "otherAssets.quantity": "Kiekis",
  "otherAssets.currency": "Valiuta",
  "otherAssets.purchasePrice": "Vieneto įsigijimo kaina",
  "otherAssets.currentValue": "Dabartinė vieneto kaina",
  "otherAssets.image": "Vaizdas",
  "otherAssets.imageHint": "Nuvilkite paveikslėlį čia arba pasirinkite failą. Didžiausias dydis: 500 × 500.",
  "otherAssets.imagePreview": "Turto paveikslėlio peržiūra",
  "otherAssets.missingFields": "Kai kurie laukai neužpildyti:",
  "otherAssets.missingQuantity": "Kiekis neįvestas",
  "otherAssets.missingCurrentValue": "Dabartinė vieneto kaina neįvesta",
  "otherAssets.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "otherAssets.continueIncomplete": "Tęsti",
};
