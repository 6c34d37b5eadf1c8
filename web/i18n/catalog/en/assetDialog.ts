// Texts of the interface in English: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Add real estate asset",
  "assetDialog.add.savings": "Add savings account asset",
  "assetDialog.add.cashInvestments": "Add cash investment asset",
  "assetDialog.add.otherAssets": "Add other asset",
  "assetDialog.add.scpi": "Add SCPI asset",
  "assetDialog.add.securities": "Add securities asset",
  "assetDialog.add.crypto": "Add cryptocurrency asset",
  "assetDialog.add.preciousMetals": "Add precious metal asset",
  "assetDialog.edit.realEstate": "Edit real estate asset",
  "assetDialog.edit.savings": "Edit savings account asset",
  "assetDialog.edit.cashInvestments": "Edit cash investment asset",
  "assetDialog.edit.otherAssets": "Edit other asset",
  "assetDialog.edit.scpi": "Edit SCPI asset",
  "assetDialog.edit.securities": "Edit securities asset",
  "assetDialog.edit.crypto": "Edit cryptocurrency asset",
  "assetDialog.edit.preciousMetals": "Edit precious metal asset",
};
