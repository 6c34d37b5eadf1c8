// Texts of the interface in Italian: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Altre attività",
  "otherAssets.add": "Aggiungi altra attività",
  "otherAssets.edit": "Modifica altra attività",
  "otherAssets.delete": "Elimina altra attività",
  "otherAssets.empty": "Ancora nessun’altra attività.",
  "otherAssets.emptyAction": "Aggiungi un’altra attività",
  "otherAssets.name": "Nome",
  "otherAssets.type": "Tipo",
  "otherAssets.description": "Descrizione",
  "otherAssets.purchaseDate": "Data di acquisto",
  "otherAssets.quantity": "Quantità",
  "otherAssets.currency": "Valuta",
  "otherAssets.purchasePrice": "Prezzo di acquisto unitario",
  "otherAssets.currentValue": "Prezzo unitario attuale",
  "otherAssets.image": "Rappresentazione",
  "otherAssets.imageHint": "Trascina qui un’immagine o scegli un file. Dimensione massima: 500 × 500.",
  "otherAssets.imagePreview": "Anteprima dell’immagine dell’attività",
  "otherAssets.missingFields": "Alcuni campi non sono compilati:",
  "otherAssets.missingQuantity": "La quantità non è compilata",
  "otherAssets.missingCurrentValue": "Il prezzo unitario attuale non è compilato",
  "otherAssets.confirmIncomplete": "Vuoi continuare comunque?",
  "otherAssets.continueIncomplete": "Continua",
};
