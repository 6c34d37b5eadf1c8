// Texts of the interface in Romanian: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Metale prețioase",
  "preciousMetals.add": "Adăugați un metal prețios",
  "preciousMetals.edit": "Editați metalul prețios",
  "preciousMetals.delete": "Ștergeți metalul prețios",
  "preciousMetals.empty": "Încă nu există metale prețioase.",
  "preciousMetals.emptyAction": "Adăugați un metal prețios",
  "preciousMetals.name": "Nume",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Format",
  "preciousMetals.description": "Descriere",
  "preciousMetals.weight": "Greutate",
  "preciousMetals.weightUnit": "Unitate",
  "preciousMetals.purity": "Puritate",
  "preciousMetals.quantity": "Cantitate",
  "preciousMetals.currency": "Monedă",
  "preciousMetals.purchasePricePerUnit": "Preț unitar de achiziție",
  "preciousMetals.image": "Imagine",
  "preciousMetals.imageHint": "Trageți aici o imagine sau alegeți un fișier. Dimensiune maximă: 500 × 500.",
  "preciousMetals.imagePreview": "Previzualizarea imaginii metalului prețios",
  "preciousMetals.lookupSearching": "Se caută metale prețioase...",
  "preciousMetals.lookupReady": "Alegeți un metal prețios pentru a-i completa datele.",
  "preciousMetals.lookupEmpty": "Nu s-a găsit niciun metal prețios corespunzător.",
  "preciousMetals.lookupUnavailable": "Catalogul de metale prețioase este temporar indisponibil.",
  "preciousMetals.missingFields": "Unele câmpuri nu sunt completate:",
  "preciousMetals.missingWeight": "Greutatea unitară nu este completată",
  "preciousMetals.missingQuantity": "Cantitatea nu este completată",
  "preciousMetals.confirmIncomplete": "Doriți totuși să continuați?",
  "preciousMetals.continueIncomplete": "Continuați",
};
