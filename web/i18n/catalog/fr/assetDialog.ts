// Texts of the interface in French: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Ajouter un bien immobilier",
  "assetDialog.add.savings": "Ajouter un compte d’épargne",
  "assetDialog.add.cashInvestments": "Ajouter un placement de trésorerie",
  "assetDialog.add.otherAssets": "Ajouter un autre actif",
  "assetDialog.add.scpi": "Ajouter une SCPI",
  "assetDialog.add.securities": "Ajouter des titres",
  "assetDialog.add.crypto": "Ajouter une cryptomonnaie",
  "assetDialog.add.preciousMetals": "Ajouter un métal précieux",
  "assetDialog.edit.realEstate": "Modifier le bien immobilier",
  "assetDialog.edit.savings": "Modifier le compte d’épargne",
  "assetDialog.edit.cashInvestments": "Modifier le placement de trésorerie",
  "assetDialog.edit.otherAssets": "Modifier l’actif",
  "assetDialog.edit.scpi": "Modifier la SCPI",
  "assetDialog.edit.securities": "Modifier les titres",
  "assetDialog.edit.crypto": "Modifier la cryptomonnaie",
  "assetDialog.edit.preciousMetals": "Modifier le métal précieux",
};
