// Texts of the interface in Italian: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Non definito",
  "institutions.add": "Nuovo istituto",
  "institutions.edit": "Aggiungi o modifica istituto",
  "institutions.addTitle": "Aggiungi istituto",
  "institutions.editTitle": "Modifica istituto",
  "institutions.name": "Nome dell’istituto",
  "institutions.description": "Descrizione",
  "institutions.address": "Indirizzo",
  "institutions.country": "Paese",
  "institutions.image": "Rappresentazione",
  "institutions.imageBrowse": "Sfoglia",
  "institutions.imageError": "Impossibile caricare l’immagine. Usa un file immagine valido.",
  "institutions.imageHint": "Trascina qui un’immagine o scegli un file. Dimensione massima: 500 × 500.",
  "institutions.imagePreview": "Anteprima dell’immagine dell’istituto",
  "institutions.imageRemove": "Rimuovi immagine",
  "institutions.notes": "Note",
  "institutions.defaultName": "Istituto senza nome",
  "institutions.searchDepositary": "Cerca istituti",
  "institutions.createNewDepositary": "Crea un nuovo istituto",
  "institutions.quickCreateDepositary": "Crea “{name}”",
  "institutions.noDepositaryResults": "Nessun istituto corrisponde a questa ricerca.",
  "institutions.depositaryTipIntro": "L’istituto o la struttura presso cui sono tenuti i tuoi conti.",
  "institutions.depositaryTipPurpose": "Può essere una banca, un broker, un assicuratore, una piattaforma o una società di tua proprietà.",
  "institutions.depositaryTipExamples": "Esempi: banca, broker online, compagnia assicurativa, exchange di criptovalute, holding di famiglia.",
  "institutions.tipTitle": "Che cos’è un istituto?",
  "institutions.generalSummary": "Nome, descrizione e rappresentazione",
};
