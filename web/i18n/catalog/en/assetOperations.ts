// Texts of the interface in English: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operations",
  "assetOperations.deposit": "Deposit",
  "assetOperations.withdrawal": "Withdrawal",
  "assetOperations.transfer": "Transfer",
  "assetOperations.currency": "Currency",
  "assetOperations.amountDeposited": "Amount deposited",
  "assetOperations.amountWithdrawn": "Amount withdrawn",
  "assetOperations.transferAmount": "Amount",
  "assetOperations.currentBalance": "Current balance",
  "assetOperations.balanceAfterDeposit": "Balance after deposit",
  "assetOperations.balanceAfterWithdrawal": "Balance after withdrawal",
  "assetOperations.depositBalanceAdjustmentHint": "You can adjust the balance after deposit to account for interest, fees, or other unrecorded changes.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "You can adjust the balance after withdrawal to account for interest, fees, or other unrecorded changes.",
  "assetOperations.asset": "Asset",
  "assetOperations.source": "Source",
  "assetOperations.destination": "Destination",
  "assetOperations.searchAsset": "Search assets",
  "assetOperations.noAssetSelected": "No asset selected",
  "assetOperations.missingExchangeRate": "The exchange rate required for this operation is unavailable.",
  "assetOperations.missingExchangeRatePair": "The {from} to {to} exchange rate required for this transfer is unavailable.",
};
