// Texts of the interface in Swedish: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Transaktioner",
  "assetOperations.deposit": "Insättning",
  "assetOperations.withdrawal": "Uttag",
  "assetOperations.transfer": "Överföring",
  "assetOperations.currency": "Valuta",
  "assetOperations.amountDeposited": "Insatt belopp",
  "assetOperations.amountWithdrawn": "Uttaget belopp",
  "assetOperations.transferAmount": "Belopp",
  "assetOperations.currentBalance": "Aktuellt saldo",
  "assetOperations.balanceAfterDeposit": "Saldo efter insättning",
  "assetOperations.balanceAfterWithdrawal": "Saldo efter uttag",
  "assetOperations.depositBalanceAdjustmentHint": "Du kan justera saldot efter insättningen för att ta hänsyn till ränta, avgifter eller andra ändringar som inte registrerats.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Du kan justera saldot efter uttaget för att ta hänsyn till ränta, avgifter eller andra ändringar som inte registrerats.",
  "assetOperations.asset": "Tillgång",
  "assetOperations.source": "Källa",
  "assetOperations.destination": "Mål",
  "assetOperations.searchAsset": "Sök tillgångar",
  "assetOperations.noAssetSelected": "Ingen tillgång vald",
  "assetOperations.missingExchangeRate": "Växelkursen som krävs för transaktionen är inte tillgänglig.",
  "assetOperations.missingExchangeRatePair": "Växelkursen från {from} till {to} som krävs för överföringen är inte tillgänglig.",
};
