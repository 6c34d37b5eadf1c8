// Texts of the interface in Spanish: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Añadir inmueble",
  "assetDialog.add.savings": "Añadir cuenta de ahorro",
  "assetDialog.add.cashInvestments": "Añadir inversión de liquidez",
  "assetDialog.add.otherAssets": "Añadir otro activo",
  "assetDialog.add.scpi": "Añadir SCPI",
  "assetDialog.add.securities": "Añadir valor",
  "assetDialog.add.crypto": "Añadir criptomoneda",
  "assetDialog.add.preciousMetals": "Añadir metal precioso",
  "assetDialog.edit.realEstate": "Editar inmueble",
  "assetDialog.edit.savings": "Editar cuenta de ahorro",
  "assetDialog.edit.cashInvestments": "Editar inversión de liquidez",
  "assetDialog.edit.otherAssets": "Editar otro activo",
  "assetDialog.edit.scpi": "Editar SCPI",
  "assetDialog.edit.securities": "Editar valor",
  "assetDialog.edit.crypto": "Editar criptomoneda",
  "assetDialog.edit.preciousMetals": "Editar metal precioso",
};
