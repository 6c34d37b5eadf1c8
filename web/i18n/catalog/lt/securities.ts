// Texts of the interface in Lithuanian: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Akcijos ir fondai",
  "securities.add": "Pridėti poziciją",
  "securities.edit": "Redaguoti poziciją",
  "securities.delete": "Ištrinti poziciją",
  "securities.empty": "Akcijų ar fondų dar nėra.",
  "securities.emptyAction": "Pridėti akciją ar fondą",
  "securities.symbol": "Žymuo / simbolis",
  "securities.importTicker": "Importo žymuo",
  "securities.name": "Pavadinimas",
  "securities.quantity": "Kiekis",
  "securities.purchasePrice": "Įsigijimo kaina",
  "securities.currentValue": "Dabartinė vertė",
  "securities.netDividendsReceived": "Iš viso gauti grynieji dividendai",
  "securities.yieldRate": "Metinis pajamingumas (%)",
  "securities.currency": "Valiuta",
  "securities.refresh": "Atnaujinti",
  "securities.refreshNotFound": "Žymuo nerastas arba dabartinė vertė neprieinama.",
  "securities.riskIndicator": "Apibendrintas rizikos rodiklis",
  "securities.lookupIdle": "Įveskite žymenį, kad ieškotumėte vertybinio popieriaus.",
  "securities.lookupSearching": "Ieškoma vertybinio popieriaus...",
  "securities.lookupReady": "Pasirinkite rezultatą, kad būtų užpildyti pavadinimas ir dabartinė vertė.",
  "securities.lookupEmpty": "Atitikmenų nerasta. Informaciją galite įvesti rankiniu būdu.",
  "securities.lookupUnavailable": "Paieška neprieinama neprisijungus arba paslauga nepasiekiama.",
  "securities.missingFields": "Kai kurie laukai neužpildyti:",
  "securities.missingQuantity": "Kiekis neįvestas",
  "securities.missingCurrentValue": "Dabartinė vertė neįvesta",
  "securities.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "securities.continueIncomplete": "Tęsti",
};
