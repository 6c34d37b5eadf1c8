// Texts of the interface in Polish: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Dodaj nieruchomość",
  "assetDialog.add.savings": "Dodaj rachunek oszczędnościowy",
  "assetDialog.add.cashInvestments": "Dodaj lokatę gotówkową",
  "assetDialog.add.otherAssets": "Dodaj inne aktywo",
  "assetDialog.add.scpi": "Dodaj SCPI",
  "assetDialog.add.securities": "Dodaj papier wartościowy",
  "assetDialog.add.crypto": "Dodaj kryptowalutę",
  "assetDialog.add.preciousMetals": "Dodaj metal szlachetny",
  "assetDialog.edit.realEstate": "Edytuj nieruchomość",
  "assetDialog.edit.savings": "Edytuj rachunek oszczędnościowy",
  "assetDialog.edit.cashInvestments": "Edytuj lokatę gotówkową",
  "assetDialog.edit.otherAssets": "Edytuj inne aktywo",
  "assetDialog.edit.scpi": "Edytuj SCPI",
  "assetDialog.edit.securities": "Edytuj papier wartościowy",
  "assetDialog.edit.crypto": "Edytuj kryptowalutę",
  "assetDialog.edit.preciousMetals": "Edytuj metal szlachetny",
};
