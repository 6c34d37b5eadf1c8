// Texts of the interface in Croatian: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Transakcije",
  "assetOperations.deposit": "Uplata",
  "assetOperations.withdrawal": "Isplata",
  "assetOperations.transfer": "Prijenos",
  "assetOperations.currency": "Valuta",
  "assetOperations.amountDeposited": "Uplaćeni iznos",
  "assetOperations.amountWithdrawn": "Isplaćeni iznos",
  "assetOperations.transferAmount": "Iznos",
  "assetOperations.currentBalance": "Trenutačno stanje",
  "assetOperations.balanceAfterDeposit": "Stanje nakon uplate",
  "assetOperations.balanceAfterWithdrawal": "Stanje nakon isplate",
  "assetOperations.depositBalanceAdjustmentHint": "Stanje nakon uplate možete prilagoditi kako biste uzeli u obzir kamate, naknade ili druge neevidentirane promjene.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Stanje nakon isplate možete prilagoditi kako biste uzeli u obzir kamate, naknade ili druge neevidentirane promjene.",
  "assetOperations.asset": "Imovina",
  "assetOperations.source": "Izvor",
  "assetOperations.destination": "Odredište",
  "assetOperations.searchAsset": "Pretraži imovinu",
  "assetOperations.noAssetSelected": "Nije odabrana imovina",
  "assetOperations.missingExchangeRate": "Tečaj potreban za ovu transakciju nije dostupan.",
  "assetOperations.missingExchangeRatePair": "Tečaj iz {from} u {to} potreban za ovaj prijenos nije dostupan.",
};
