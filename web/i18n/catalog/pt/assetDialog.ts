// Texts of the interface in Portuguese: titles of the asset dialogs, by family, for adding and editing.

import type { MessageTable } from "../types";

export const assetDialogTexts: MessageTable = {
  "assetDialog.add.realEstate": "Adicionar imóvel",
  "assetDialog.add.savings": "Adicionar conta poupança",
  "assetDialog.add.cashInvestments": "Adicionar aplicação de liquidez",
  "assetDialog.add.otherAssets": "Adicionar outro ativo",
  "assetDialog.add.scpi": "Adicionar SCPI",
  "assetDialog.add.securities": "Adicionar título",
  "assetDialog.add.crypto": "Adicionar criptomoeda",
  "assetDialog.add.preciousMetals": "Adicionar metal precioso",
  "assetDialog.edit.realEstate": "Editar imóvel",
  "assetDialog.edit.savings": "Editar conta poupança",
  "assetDialog.edit.cashInvestments": "Editar aplicação de liquidez",
  "assetDialog.edit.otherAssets": "Editar outro ativo",
  "assetDialog.edit.scpi": "Editar SCPI",
  "assetDialog.edit.securities": "Editar título",
  "assetDialog.edit.crypto": "Editar criptomoeda",
  "assetDialog.edit.preciousMetals": "Editar metal precioso",
};
