// Texts of the interface in German: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Immobilie hinzufügen",
  "assetDialog.add.savings": "Sparkonto hinzufügen",
  "assetDialog.add.cashInvestments": "Geldanlage hinzufügen",
  "assetDialog.add.otherAssets": "Sonstigen Vermögenswert hinzufügen",
  "assetDialog.add.scpi": "SCPI hinzufügen",
  "assetDialog.add.securities": "Wertpapier hinzufügen",
  "assetDialog.add.crypto": "Kryptowährung hinzufügen",
  "assetDialog.add.preciousMetals": "Edelmetall hinzufügen",
  "assetDialog.edit.realEstate": "Immobilie bearbeiten",
  "assetDialog.edit.savings": "Sparkonto bearbeiten",
  "assetDialog.edit.cashInvestments": "Geldanlage bearbeiten",
  "assetDialog.edit.otherAssets": "Sonstigen Vermögenswert bearbeiten",
  "assetDialog.edit.scpi": "SCPI bearbeiten",
  "assetDialog.edit.securities": "Wertpapier bearbeiten",
  "assetDialog.edit.crypto": "Kryptowährung bearbeiten",
  "assetDialog.edit.preciousMetals": "Edelmetall bearbeiten",
};
