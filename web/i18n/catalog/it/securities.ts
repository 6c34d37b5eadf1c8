// Texts of the interface in Italian: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Azioni e fondi",
  "securities.add": "Aggiungi titolo",
  "securities.edit": "Modifica titolo",
  "securities.delete": "Elimina titolo",
  "securities.empty": "Ancora nessuna azione o fondo.",
  "securities.emptyAction": "Aggiungi un’azione o un fondo",
  "securities.symbol": "Ticker / simbolo",
  "securities.importTicker": "Ticker di importazione",
  "securities.name": "Nome",
  "securities.quantity": "Quantità",
  "securities.purchasePrice": "Prezzo di acquisto",
  "securities.currentValue": "Valore attuale",
  "securities.netDividendsReceived": "Totale dividendi netti percepiti",
  "securities.yieldRate": "Rendimento annuo (%)",
  "securities.currency": "Valuta",
  "securities.refresh": "Aggiorna",
  "securities.refreshNotFound": "Il ticker non è stato trovato o il valore attuale non è disponibile.",
  "securities.riskIndicator": "Indicatore sintetico di rischio",
  "securities.lookupIdle": "Inserisci un ticker per cercare il titolo.",
  "securities.lookupSearching": "Ricerca del titolo...",
  "securities.lookupReady": "Scegli un risultato per compilare nome e valore attuale.",
  "securities.lookupEmpty": "Nessun risultato trovato. Puoi inserire i dati manualmente.",
  "securities.lookupUnavailable": "Ricerca non disponibile offline o servizio non raggiungibile.",
  "securities.missingFields": "Alcuni campi non sono compilati:",
  "securities.missingQuantity": "La quantità non è compilata",
  "securities.missingCurrentValue": "Il valore attuale non è compilato",
  "securities.confirmIncomplete": "Vuoi continuare comunque?",
  "securities.continueIncomplete": "Continua",
};
