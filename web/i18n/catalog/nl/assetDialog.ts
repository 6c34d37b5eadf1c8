// Texts of the interface in Dutch: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Vastgoed toevoegen",
  "assetDialog.add.savings": "Spaarrekening toevoegen",
  "assetDialog.add.cashInvestments": "Liquiditeitsbelegging toevoegen",
  "assetDialog.add.otherAssets": "Andere bezitting toevoegen",
  "assetDialog.add.scpi": "SCPI toevoegen",
  "assetDialog.add.securities": "Effect toevoegen",
  "assetDialog.add.crypto": "Cryptomunt toevoegen",
  "assetDialog.add.preciousMetals": "Edelmetaal toevoegen",
  "assetDialog.edit.realEstate": "Vastgoed bewerken",
  "assetDialog.edit.savings": "Spaarrekening bewerken",
  "assetDialog.edit.cashInvestments": "Liquiditeitsbelegging bewerken",
  "assetDialog.edit.otherAssets": "Andere bezitting bewerken",
  "assetDialog.edit.scpi": "SCPI bewerken",
  "assetDialog.edit.securities": "Effect bewerken",
  "assetDialog.edit.crypto": "Cryptomunt bewerken",
  "assetDialog.edit.preciousMetals": "Edelmetaal bewerken",
};
