// Texts of the interface in Spanish: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operaciones",
  "assetOperations.deposit": "Aportación",
  "assetOperations.withdrawal": "Retirada",
  "assetOperations.transfer": "Traspaso",
  "assetOperations.currency": "Divisa",
  "assetOperations.amountDeposited": "Importe aportado",
  "assetOperations.amountWithdrawn": "Importe retirado",
  "assetOperations.transferAmount": "Importe",
  "assetOperations.currentBalance": "Saldo actual",
  "assetOperations.balanceAfterDeposit": "Saldo tras la aportación",
  "assetOperations.balanceAfterWithdrawal": "Saldo tras la retirada",
  "assetOperations.depositBalanceAdjustmentHint": "Puede ajustar el saldo tras la aportación para tener en cuenta intereses, comisiones u otros cambios no registrados.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Puede ajustar el saldo tras la retirada para tener en cuenta intereses, comisiones u otros cambios no registrados.",
  "assetOperations.asset": "Activo",
  "assetOperations.source": "Origen",
  "assetOperations.destination": "Destino",
  "assetOperations.searchAsset": "Buscar activos",
  "assetOperations.noAssetSelected": "Ningún activo seleccionado",
  "assetOperations.missingExchangeRate": "El tipo de cambio necesario para esta operación no está disponible.",
  "assetOperations.missingExchangeRatePair": "El tipo de cambio de {from} a {to} necesario para este traspaso no está disponible.",
};
