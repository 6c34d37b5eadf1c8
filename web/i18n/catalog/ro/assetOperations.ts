// Texts of the interface in Romanian: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operațiuni",
  "assetOperations.deposit": "Depunere",
  "assetOperations.withdrawal": "Retragere",
  "assetOperations.transfer": "Transfer",
  "assetOperations.currency": "Monedă",
  "assetOperations.amountDeposited": "Suma depusă",
  "assetOperations.amountWithdrawn": "Suma retrasă",
  "assetOperations.transferAmount": "Sumă",
  "assetOperations.currentBalance": "Sold curent",
  "assetOperations.balanceAfterDeposit": "Sold după depunere",
  "assetOperations.balanceAfterWithdrawal": "Sold după retragere",
  "assetOperations.depositBalanceAdjustmentHint": "Puteți ajusta soldul după depunere pentru a ține cont de dobânzi, comisioane sau alte modificări neînregistrate.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Puteți ajusta soldul după retragere pentru a ține cont de dobânzi, comisioane sau alte modificări neînregistrate.",
  "assetOperations.asset": "Activ",
  "assetOperations.source": "Sursă",
  "assetOperations.destination": "Destinație",
  "assetOperations.searchAsset": "Căutați active",
  "assetOperations.noAssetSelected": "Niciun activ selectat",
  "assetOperations.missingExchangeRate": "Cursul de schimb necesar pentru această operațiune nu este disponibil.",
  "assetOperations.missingExchangeRatePair": "Cursul de schimb din {from} în {to} necesar pentru acest transfer nu este disponibil.",
};
