// Texts of the interface in Croatian: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Plemeniti metali",
  "preciousMetals.add": "Dodaj plemeniti metal",
  "preciousMetals.edit": "Uredi plemeniti metal",
  "preciousMetals.delete": "Izbriši plemeniti metal",
  "preciousMetals.empty": "Još nema plemenitih metala.",
  "preciousMetals.emptyAction": "Dodajte plemeniti metal",
  "preciousMetals.name": "Naziv",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Oblik",
  "preciousMetals.description": "Opis",
  "preciousMetals.weight": "Težina",
  "preciousMetals.weightUnit": "Jedinica",
  "preciousMetals.purity": "Čistoća",
  "preciousMetals.quantity": "Količina",
  "preciousMetals.currency": "Valuta",
  "preciousMetals.purchasePricePerUnit": "Jedinična kupovna cijena",
  "preciousMetals.image": "Slika",
  "preciousMetals.imageHint": "Ispustite sliku ovdje ili odaberite datoteku. Najveća veličina: 500 × 500.",
  "preciousMetals.imagePreview": "Pregled slike plemenitog metala",
  "preciousMetals.lookupSearching": "Pretraživanje plemenitih metala...",
  "preciousMetals.lookupReady": "Odaberite plemeniti metal kako biste ispunili njegove podatke.",
  "preciousMetals.lookupEmpty": "Nije pronađen odgovarajući plemeniti metal.",
  "preciousMetals.lookupUnavailable": "Katalog plemenitih metala privremeno nije dostupan.",
  "preciousMetals.missingFields": "Neka polja nisu ispunjena:",
  "preciousMetals.missingWeight": "Jedinična težina nije unesena",
  "preciousMetals.missingQuantity": "Količina nije unesena",
  "preciousMetals.confirmIncomplete": "Želite li ipak nastaviti?",
  "preciousMetals.continueIncomplete": "Nastavi",
};
