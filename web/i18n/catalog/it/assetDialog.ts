// Texts of the interface in Italian: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Aggiungi immobile",
  "assetDialog.add.savings": "Aggiungi conto di risparmio",
  "assetDialog.add.cashInvestments": "Aggiungi investimento di liquidità",
  "assetDialog.add.otherAssets": "Aggiungi altra attività",
  "assetDialog.add.scpi": "Aggiungi SCPI",
  "assetDialog.add.securities": "Aggiungi titolo",
  "assetDialog.add.crypto": "Aggiungi criptovaluta",
  "assetDialog.add.preciousMetals": "Aggiungi metallo prezioso",
  "assetDialog.edit.realEstate": "Modifica immobile",
  "assetDialog.edit.savings": "Modifica conto di risparmio",
  "assetDialog.edit.cashInvestments": "Modifica investimento di liquidità",
  "assetDialog.edit.otherAssets": "Modifica altra attività",
  "assetDialog.edit.scpi": "Modifica SCPI",
  "assetDialog.edit.securities": "Modifica titolo",
  "assetDialog.edit.crypto": "Modifica criptovaluta",
  "assetDialog.edit.preciousMetals": "Modifica metallo prezioso",
};
