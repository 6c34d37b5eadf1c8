// Texts of the interface in Romanian: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Criptomonede",
  "crypto.add": "Adăugați o criptomonedă",
  "crypto.edit": "Editați criptomoneda",
  "crypto.delete": "Ștergeți criptomoneda",
  "crypto.empty": "Încă nu există criptomonede.",
  "crypto.emptyAction": "Adăugați o criptomonedă",
  "crypto.code": "Cod",
  "crypto.name": "Nume",
  "crypto.quantity": "Cantitate",
  "crypto.currency": "Monedă",
  "crypto.purchasePrice": "Preț de achiziție",
  "crypto.currentValue": "Valoare curentă",
  "crypto.symbol": "Simbol",
  "crypto.image": "Imagine",
  "crypto.imageHint": "Trageți aici o imagine sau alegeți un fișier. Dimensiune maximă: 500 × 500.",
  "crypto.imagePreview": "Previzualizarea imaginii criptomonedei",
  "crypto.refreshNotFound": "Criptomoneda nu a fost găsită sau valoarea sa curentă nu este disponibilă.",
  "crypto.lookupIdle": "Introduceți un cod pentru a căuta criptomoneda.",
  "crypto.lookupSearching": "Se caută criptomonede...",
  "crypto.lookupReady": "Alegeți o criptomonedă pentru a-i completa datele.",
  "crypto.lookupEmpty": "Nu s-a găsit nicio criptomonedă corespunzătoare.",
  "crypto.lookupUnavailable": "Serviciul de criptomonede este temporar indisponibil.",
  "crypto.missingFields": "Unele câmpuri nu sunt completate:",
  "crypto.missingQuantity": "Cantitatea nu este completată",
  "crypto.missingCurrentValue": "Valoarea curentă nu este completată",
  "crypto.confirmIncomplete": "Doriți totuși să continuați?",
  "crypto.continueIncomplete": "Continuați",
};
