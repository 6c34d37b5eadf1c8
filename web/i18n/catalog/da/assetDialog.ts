// Texts of the interface in Danish: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Tilføj fast ejendom",
  "assetDialog.add.savings": "Tilføj opsparingskonto",
  "assetDialog.add.cashInvestments": "Tilføj kontantinvestering",
  "assetDialog.add.otherAssets": "Tilføj andet aktiv",
  "assetDialog.add.scpi": "Tilføj SCPI",
  "assetDialog.add.securities": "Tilføj værdipapir",
  "assetDialog.add.crypto": "Tilføj kryptovaluta",
  "assetDialog.add.preciousMetals": "Tilføj ædelmetal",
  "assetDialog.edit.realEstate": "Rediger fast ejendom",
  "assetDialog.edit.savings": "Rediger opsparingskonto",
  "assetDialog.edit.cashInvestments": "Rediger kontantinvestering",
  "assetDialog.edit.otherAssets": "Rediger andet aktiv",
  "assetDialog.edit.scpi": "Rediger SCPI",
  "assetDialog.edit.securities": "Rediger værdipapir",
  "assetDialog.edit.crypto": "Rediger kryptovaluta",
  "assetDialog.edit.preciousMetals": "Rediger ædelmetal",
};
