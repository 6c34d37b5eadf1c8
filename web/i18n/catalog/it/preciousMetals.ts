// Texts of the interface in Italian: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Metalli preziosi",
  "preciousMetals.add": "Aggiungi metallo prezioso",
  "preciousMetals.edit": "Modifica metallo prezioso",
  "preciousMetals.delete": "Elimina metallo prezioso",
  "preciousMetals.empty": "Ancora nessun metallo prezioso.",
  "preciousMetals.emptyAction": "Aggiungi un metallo prezioso",
  "preciousMetals.name": "Nome",
  "preciousMetals.metal": "Metallo",
  "preciousMetals.format": "Formato",
  "preciousMetals.description": "Descrizione",
  "preciousMetals.weight": "Peso",
  "preciousMetals.weightUnit": "Unità",
  "preciousMetals.purity": "Purezza",
  "preciousMetals.quantity": "Quantità",
  "preciousMetals.currency": "Valuta",
  "preciousMetals.purchasePricePerUnit": "Prezzo di acquisto unitario",
  "preciousMetals.image": "Immagine",
  "preciousMetals.imageHint": "Trascina qui un’immagine o scegli un file. Dimensione massima: 500 × 500.",
  "preciousMetals.imagePreview": "Anteprima dell’immagine del metallo prezioso",
  "preciousMetals.lookupSearching": "Ricerca dei metalli preziosi...",
  "preciousMetals.lookupReady": "Scegli un metallo prezioso per compilarne i dati.",
  "preciousMetals.lookupEmpty": "Nessun metallo prezioso corrispondente trovato.",
  "preciousMetals.lookupUnavailable": "Il catalogo dei metalli preziosi non è temporaneamente disponibile.",
  "preciousMetals.missingFields": "Alcuni campi non sono compilati:",
  "preciousMetals.missingWeight": "Il peso unitario non è compilato",
  "preciousMetals.missingQuantity": "La quantità non è compilata",
  "preciousMetals.confirmIncomplete": "Vuoi continuare comunque?",
  "preciousMetals.continueIncomplete": "Continua",
};
