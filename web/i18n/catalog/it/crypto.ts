// Texts of the interface in Italian: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Criptovalute",
  "crypto.add": "Aggiungi criptovaluta",
  "crypto.edit": "Modifica criptovaluta",
  "crypto.delete": "Elimina criptovaluta",
  "crypto.empty": "Ancora nessuna criptovaluta.",
  "crypto.emptyAction": "Aggiungi una criptovaluta",
  "crypto.code": "Codice",
  "crypto.name": "Nome",
  "crypto.quantity": "Quantità",
  "crypto.currency": "Valuta",
  "crypto.purchasePrice": "Prezzo di acquisto",
  "crypto.currentValue": "Valore attuale",
  "crypto.symbol": "Simbolo",
  "crypto.image": "Immagine",
  "crypto.imageHint": "Trascina qui un’immagine o scegli un file. Dimensione massima: 500 × 500.",
  "crypto.imagePreview": "Anteprima dell’immagine della criptovaluta",
  "crypto.refreshNotFound": "La criptovaluta non è stata trovata o il suo valore attuale non è disponibile.",
  "crypto.lookupIdle": "Inserisci un codice per cercare la criptovaluta.",
  "crypto.lookupSearching": "Ricerca delle criptovalute...",
  "crypto.lookupReady": "Scegli una criptovaluta per compilarne i dati.",
  "crypto.lookupEmpty": "Nessuna criptovaluta corrispondente trovata.",
  "crypto.lookupUnavailable": "Il servizio delle criptovalute non è temporaneamente disponibile.",
  "crypto.missingFields": "Alcuni campi non sono compilati:",
  "crypto.missingQuantity": "La quantità non è compilata",
  "crypto.missingCurrentValue": "Il valore attuale non è compilato",
  "crypto.confirmIncomplete": "Vuoi continuare comunque?",
  "crypto.continueIncomplete": "Continua",
};
