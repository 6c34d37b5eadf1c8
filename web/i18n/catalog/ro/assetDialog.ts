// Texts of the interface in Romanian: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Adăugați o proprietate imobiliară",
  "assetDialog.add.savings": "Adăugați un cont de economii",
  "assetDialog.add.cashInvestments": "Adăugați o plasare de lichidități",
  "assetDialog.add.otherAssets": "Adăugați alt activ",
  "assetDialog.add.scpi": "Adăugați SCPI",
  "assetDialog.add.securities": "Adăugați un titlu financiar",
  "assetDialog.add.crypto": "Adăugați o criptomonedă",
  "assetDialog.add.preciousMetals": "Adăugați un metal prețios",
  "assetDialog.edit.realEstate": "Editați proprietatea imobiliară",
  "assetDialog.edit.savings": "Editați contul de economii",
  "assetDialog.edit.cashInvestments": "Editați plasarea de lichidități",
  "assetDialog.edit.otherAssets": "Editați alt activ",
  "assetDialog.edit.scpi": "Editați SCPI",
  "assetDialog.edit.securities": "Editați titlul financiar",
  "assetDialog.edit.crypto": "Editați criptomoneda",
  "assetDialog.edit.preciousMetals": "Editați metalul prețios",
};
