// Texts of the interface in Lithuanian: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Pridėti nekilnojamąjį turtą",
  "assetDialog.add.savings": "Pridėti taupomąją sąskaitą",
  "assetDialog.add.cashInvestments": "Pridėti grynųjų pinigų investiciją",
  "assetDialog.add.otherAssets": "Pridėti kitą turtą",
  "assetDialog.add.scpi": "Pridėti SCPI",
  "assetDialog.add.securities": "Pridėti vertybinį popierių",
  "assetDialog.add.crypto": "Pridėti kriptovaliutą",
  "assetDialog.add.preciousMetals": "Pridėti taurųjį metalą",
  "assetDialog.edit.realEstate": "Redaguoti nekilnojamąjį turtą",
  "assetDialog.edit.savings": "Redaguoti taupomąją sąskaitą",
  "assetDialog.edit.cashInvestments": "Redaguoti grynųjų pinigų investiciją",
  "assetDialog.edit.otherAssets": "Redaguoti kitą turtą",
  "assetDialog.edit.scpi": "Redaguoti SCPI",
  "assetDialog.edit.securities": "Redaguoti vertybinį popierių",
  "assetDialog.edit.crypto": "Redaguoti kriptovaliutą",
  "assetDialog.edit.preciousMetals": "Redaguoti taurųjį metalą",
};
