// Texts of the interface in Dutch: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Niet bepaald",
  "institutions.add": "Nieuwe instelling",
  "institutions.edit": "Instelling toevoegen of bewerken",
  "institutions.addTitle": "Instelling toevoegen",
  "institutions.editTitle": "Instelling bewerken",
  "institutions.name": "Naam van de instelling",
  "institutions.description": "Beschrijving",
  "institutions.address": "Adres",
  "institutions.country": "Land",
  "institutions.image": "Weergave",
  "institutions.imageBrowse": "Bladeren",
  "institutions.imageError": "De afbeelding kon niet worden geladen. Gebruik een geldig afbeeldingsbestand.",
  "institutions.imageHint": "Sleep hier een afbeelding naartoe of kies een bestand. Maximale grootte: 500 × 500.",
  "institutions.imagePreview": "Voorbeeld van de afbeelding van de instelling",
  "institutions.imageRemove": "Afbeelding verwijderen",
  "institutions.notes": "Notities",
  "institutions.defaultName": "Naamloze instelling",
  "institutions.searchDepositary": "Instellingen zoeken",
  "institutions.createNewDepositary": "Nieuwe instelling aanmaken",
  "institutions.quickCreateDepositary": "“{name}” aanmaken",
  "institutions.noDepositaryResults": "Geen instelling komt overeen met deze zoekopdracht.",
  "institutions.depositaryTipIntro": "De instelling of structuur waar uw rekeningen worden aangehouden.",
  "institutions.depositaryTipPurpose": "Dit kan een bank, een broker, een verzekeraar, een platform of een vennootschap in uw bezit zijn.",
  "institutions.depositaryTipExamples": "Voorbeelden: bank, onlinebroker, verzekeringsmaatschappij, cryptobeurs, familieholding.",
  "institutions.tipTitle": "Wat is een instelling?",
  "institutions.generalSummary": "Naam, beschrijving en weergave",
};
