// Texts of the interface in Croatian: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Dodaj nekretninu",
  "assetDialog.add.savings": "Dodaj štedni račun",
  "assetDialog.add.cashInvestments": "Dodaj novčano ulaganje",
  "assetDialog.add.otherAssets": "Dodaj ostalu imovinu",
  "assetDialog.add.scpi": "Dodaj SCPI",
  "assetDialog.add.securities": "Dodaj vrijednosni papir",
  "assetDialog.add.crypto": "Dodaj kriptovalutu",
  "assetDialog.add.preciousMetals": "Dodaj plemeniti metal",
  "assetDialog.edit.realEstate": "Uredi nekretninu",
  "assetDialog.edit.savings": "Uredi štedni račun",
  "assetDialog.edit.cashInvestments": "Uredi novčano ulaganje",
  "assetDialog.edit.otherAssets": "Uredi ostalu imovinu",
  "assetDialog.edit.scpi": "Uredi SCPI",
  "assetDialog.edit.securities": "Uredi vrijednosni papir",
  "assetDialog.edit.crypto": "Uredi kriptovalutu",
  "assetDialog.edit.preciousMetals": "Uredi plemeniti metal",
};
