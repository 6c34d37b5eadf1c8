// Texts of the interface in Danish: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Ikke angivet",
  "institutions.add": "Nyt institut",
  "institutions.edit": "Tilføj eller rediger institut",
  "institutions.addTitle": "Tilføj institut",
  "institutions.editTitle": "Rediger institut",
  "institutions.name": "Institutets navn",
  "institutions.description": "Beskrivelse",
  "institutions.address": "Adresse",
  "institutions.country": "Land",
  "institutions.image": "Billede",
  "institutions.imageBrowse": "Gennemse",
  "institutions.imageError": "Billedet kunne ikke indlæses. Brug en gyldig billedfil.",
  "institutions.imageHint": "Slip et billede her, eller vælg en fil. Maksimal størrelse: 500 × 500.",
  "institutions.imagePreview": "Forhåndsvisning af institutets billede",
  "institutions.imageRemove": "Fjern billedet",
  "institutions.notes": "Noter",
  "institutions.defaultName": "Unavngivet institut",
  "institutions.searchDepositary": "Søg i institutter",
  "institutions.createNewDepositary": "Opret et nyt institut",
  "institutions.quickCreateDepositary": "Opret “{name}”",
  "institutions.noDepositaryResults": "Intet institut matcher søgningen.",
  "institutions.depositaryTipIntro": "Institutet eller aktøren, hvor dine konti føres.",
  "institutions.depositaryTipPurpose": "Det kan være en bank, en mægler, et forsikringsselskab, en platform eller et selskab, du ejer.",
  "institutions.depositaryTipExamples": "Eksempler: bank, onlinemægler, forsikringsselskab, kryptobørs, familiens holdingselskab.",
  "institutions.tipTitle": "Hvad er et institut?",
  "institutions.generalSummary": "Navn, beskrivelse og billede",
};
