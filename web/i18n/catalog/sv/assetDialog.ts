// Texts of the interface in Swedish: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Lägg till fastighet",
  "assetDialog.add.savings": "Lägg till sparkonto",
  "assetDialog.add.cashInvestments": "Lägg till kontantplacering",
  "assetDialog.add.otherAssets": "Lägg till annan tillgång",
  "assetDialog.add.scpi": "Lägg till SCPI",
  "assetDialog.add.securities": "Lägg till värdepapper",
  "assetDialog.add.crypto": "Lägg till kryptovaluta",
  "assetDialog.add.preciousMetals": "Lägg till ädelmetall",
  "assetDialog.edit.realEstate": "Redigera fastighet",
  "assetDialog.edit.savings": "Redigera sparkonto",
  "assetDialog.edit.cashInvestments": "Redigera kontantplacering",
  "assetDialog.edit.otherAssets": "Redigera annan tillgång",
  "assetDialog.edit.scpi": "Redigera SCPI",
  "assetDialog.edit.securities": "Redigera värdepapper",
  "assetDialog.edit.crypto": "Redigera kryptovaluta",
  "assetDialog.edit.preciousMetals": "Redigera ädelmetall",
};
