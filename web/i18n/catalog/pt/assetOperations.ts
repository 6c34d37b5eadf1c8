// Texts of the interface in Portuguese: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operações",
  "assetOperations.deposit": "Depósito",
  "assetOperations.withdrawal": "Levantamento",
  "assetOperations.transfer": "Transferência",
  "assetOperations.currency": "Moeda",
  "assetOperations.amountDeposited": "Montante depositado",
  "assetOperations.amountWithdrawn": "Montante levantado",
  "assetOperations.transferAmount": "Montante",
  "assetOperations.currentBalance": "Saldo atual",
  "assetOperations.balanceAfterDeposit": "Saldo após o depósito",
  "assetOperations.balanceAfterWithdrawal": "Saldo após o levantamento",
  "assetOperations.depositBalanceAdjustmentHint": "Pode ajustar o saldo após o depósito para ter em conta juros, comissões ou outras alterações não registadas.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Pode ajustar o saldo após o levantamento para ter em conta juros, comissões ou outras alterações não registadas.",
  "assetOperations.asset": "Ativo",
  "assetOperations.source": "Origem",
  "assetOperations.destination": "Destino",
  "assetOperations.searchAsset": "Pesquisar ativos",
  "assetOperations.noAssetSelected": "Nenhum ativo selecionado",
  "assetOperations.missingExchangeRate": "A taxa de câmbio necessária para esta operação não está disponível.",
  "assetOperations.missingExchangeRatePair": "A taxa de câmbio de {from} para {to} necessária para esta transferência não está disponível.",
};
