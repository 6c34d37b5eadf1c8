// Texts of the interface in Czech: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Přidat nemovitost",
  "assetDialog.add.savings": "Přidat spořicí účet",
  "assetDialog.add.cashInvestments": "Přidat peněžní investici",
  "assetDialog.add.otherAssets": "Přidat jiné aktivum",
  "assetDialog.add.scpi": "Přidat SCPI",
  "assetDialog.add.securities": "Přidat cenný papír",
  "assetDialog.add.crypto": "Přidat kryptoměnu",
  "assetDialog.add.preciousMetals": "Přidat drahý kov",
  "assetDialog.edit.realEstate": "Upravit nemovitost",
  "assetDialog.edit.savings": "Upravit spořicí účet",
  "assetDialog.edit.cashInvestments": "Upravit peněžní investici",
  "assetDialog.edit.otherAssets": "Upravit jiné aktivum",
  "assetDialog.edit.scpi": "Upravit SCPI",
  "assetDialog.edit.securities": "Upravit cenný papír",
  "assetDialog.edit.crypto": "Upravit kryptoměnu",
  "assetDialog.edit.preciousMetals": "Upravit drahý kov",
};
