// Texts of the interface in Croatian: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Nije određeno",
  "institutions.add": "Nova institucija",
  "institutions.edit": "Dodaj ili uredi instituciju",
  "institutions.addTitle": "Dodaj instituciju",
  "institutions.editTitle": "Uredi instituciju",
  "institutions.name": "Naziv institucije",
  "institutions.description": "Opis",
  "institutions.address": "Adresa",
  "institutions.country": "Zemlja",
  "institutions.image": "Prikaz",
  "institutions.imageBrowse": "Pregledaj",
  "institutions.imageError": "Slika se nije mogla učitati. Upotrijebite valjanu slikovnu datoteku.",
  "institutions.imageHint": "Ispustite sliku ovdje ili odaberite datoteku. Najveća veličina: 500 × 500.",
  "institutions.imagePreview": "Pregled slike institucije",
  "institutions.imageRemove": "Ukloni sliku",
  "institutions.notes": "Bilješke",
  "institutions.defaultName": "Neimenovana institucija",
  "institutions.searchDepositary": "Pretraži institucije",
  "institutions.createNewDepositary": "Stvori novu instituciju",
  "institutions.quickCreateDepositary": "Stvori „{name}”",
  "institutions.noDepositaryResults": "Nijedna institucija ne odgovara ovom pretraživanju.",
  "institutions.depositaryTipIntro": "Institucija ili struktura kod koje se vode Vaši računi.",
  "institutions.depositaryTipPurpose": "To može biti banka, broker, osiguravatelj, platforma ili društvo u Vašem vlasništvu.",
  "institutions.depositaryTipExamples": "Primjeri: banka, internetski broker, osiguravajuće društvo, kripto mjenjačnica, obiteljsko društvo.",
  "institutions.tipTitle": "Što je institucija?",
  "institutions.generalSummary": "Naziv, opis i prikaz",
};
