// Texts of the interface in Lithuanian: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operacijos",
  "assetOperations.deposit": "Įmoka",
  "assetOperations.withdrawal": "Išėmimas",
  "assetOperations.transfer": "Pervedimas",
  "assetOperations.currency": "Valiuta",
  "assetOperations.amountDeposited": "Įmokėta suma",
  "assetOperations.amountWithdrawn": "Išimta suma",
  "assetOperations.transferAmount": "Suma",
  "assetOperations.currentBalance": "Dabartinis likutis",
  "assetOperations.balanceAfterDeposit": "Likutis po įmokos",
  "assetOperations.balanceAfterWithdrawal": "Likutis po išėmimo",
  "assetOperations.depositBalanceAdjustmentHint": "Likutį po įmokos galite pakoreguoti, kad būtų įvertintos palūkanos, mokesčiai ar kiti neužregistruoti pokyčiai.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Likutį po išėmimo galite pakoreguoti, kad būtų įvertintos palūkanos, mokesčiai ar kiti neužregistruoti pokyčiai.",
  "assetOperations.asset": "Turtas",
  "assetOperations.source": "Šaltinis",
  "assetOperations.destination": "Paskirtis",
  "assetOperations.searchAsset": "Ieškoti turto",
  "assetOperations.noAssetSelected": "Turtas nepasirinktas",
  "assetOperations.missingExchangeRate": "Šiai operacijai reikalingas valiutos kursas neprieinamas.",
  "assetOperations.missingExchangeRatePair": "Šiam pervedimui reikalingas valiutos kursas iš {from} į {to} neprieinamas.",
};
