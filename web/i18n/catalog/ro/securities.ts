// Texts of the interface in Romanian: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Acțiuni și fonduri",
  "securities.add": "Adăugați o poziție",
  "securities.edit": "Editați poziția",
  "securities.delete": "Ștergeți poziția",
  "securities.empty": "Încă nu există acțiuni sau fonduri.",
  "securities.emptyAction": "Adăugați o acțiune sau un fond",
  "securities.symbol": "Ticker / simbol",
  "securities.importTicker": "Ticker de import",
  "securities.name": "Nume",
  "securities.quantity": "Cantitate",
  "securities.purchasePrice": "Preț de achiziție",
  "securities.currentValue": "Valoare curentă",
  "securities.netDividendsReceived": "Total dividende nete încasate",
  "securities.yieldRate": "Randament anual (%)",
  "securities.currency": "Monedă",
  "securities.refresh": "Actualizați",
  "securities.refreshNotFound": "Tickerul nu a fost găsit sau valoarea curentă nu este disponibilă.",
  "securities.riskIndicator": "Indicator sintetic de risc",
  "securities.lookupIdle": "Introduceți un ticker pentru a căuta titlul.",
  "securities.lookupSearching": "Se caută titlul...",
  "securities.lookupReady": "Alegeți un rezultat pentru a completa numele și valoarea curentă.",
  "securities.lookupEmpty": "Nu s-a găsit niciun rezultat. Puteți introduce datele manual.",
  "securities.lookupUnavailable": "Căutarea nu este disponibilă offline sau serviciul nu poate fi accesat.",
  "securities.missingFields": "Unele câmpuri nu sunt completate:",
  "securities.missingQuantity": "Cantitatea nu este completată",
  "securities.missingCurrentValue": "Valoarea curentă nu este completată",
  "securities.confirmIncomplete": "Doriți totuși să continuați?",
  "securities.continueIncomplete": "Continuați",
};
