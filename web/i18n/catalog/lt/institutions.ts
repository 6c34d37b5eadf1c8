// Texts of the interface in Lithuanian: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Neapibrėžta",
  "institutions.add": "Nauja institucija",
  "institutions.edit": "Pridėti arba redaguoti instituciją",
  "institutions.addTitle": "Pridėti instituciją",
  "institutions.editTitle": "Redaguoti instituciją",
  "institutions.name": "Institucijos pavadinimas",
  "institutions.description": "Aprašymas",
  "institutions.address": "Adresas",
  "institutions.country": "Šalis",
  "institutions.image": "Vaizdas",
  "institutions.imageBrowse": "Naršyti",
  "institutions.imageError": "Nepavyko įkelti paveikslėlio. Naudokite tinkamą paveikslėlio failą.",
  "institutions.imageHint": "Nuvilkite paveikslėlį čia arba pasirinkite failą. Didžiausias dydis: 500 × 500.",
  "institutions.imagePreview": "Institucijos paveikslėlio peržiūra",
  "institutions.imageRemove": "Pašalinti paveikslėlį",
  "institutions.notes": "Pastabos",
  "institutions.defaultName": "Institucija be pavadinimo",
  "institutions.searchDepositary": "Ieškoti institucijų",
  "institutions.createNewDepositary": "Sukurti naują instituciją",
  "institutions.quickCreateDepositary": "Sukurti „{name}“",
  "institutions.noDepositaryResults": "Šios paieškos neatitinka jokia institucija.",
  "institutions.depositaryTipIntro": "Institucija ar struktūra, kurioje laikomos jūsų sąskaitos.",
  "institutions.depositaryTipPurpose": "Tai gali būti bankas, brokeris, draudikas, platforma ar jums priklausanti įmonė.",
  "institutions.depositaryTipExamples": "Pavyzdžiai: bankas, internetinis brokeris, draudimo bendrovė, kriptovaliutų birža, šeimos valdoma įmonė.",
  "institutions.tipTitle": "Kas yra institucija?",
  "institutions.generalSummary": "Pavadinimas, aprašymas ir vaizdas",
};
