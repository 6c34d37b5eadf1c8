// Texts of the interface in Polish: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operacje",
  "assetOperations.deposit": "Wpłata",
  "assetOperations.withdrawal": "Wypłata",
  "assetOperations.transfer": "Przelew",
  "assetOperations.currency": "Waluta",
  "assetOperations.amountDeposited": "Wpłacona kwota",
  "assetOperations.amountWithdrawn": "Wypłacona kwota",
  "assetOperations.transferAmount": "Kwota",
  "assetOperations.currentBalance": "Bieżące saldo",
  "assetOperations.balanceAfterDeposit": "Saldo po wpłacie",
  "assetOperations.balanceAfterWithdrawal": "Saldo po wypłacie",
  "assetOperations.depositBalanceAdjustmentHint": "Możesz skorygować saldo po wpłacie, aby uwzględnić odsetki, opłaty lub inne niezarejestrowane zmiany.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Możesz skorygować saldo po wypłacie, aby uwzględnić odsetki, opłaty lub inne niezarejestrowane zmiany.",
  "assetOperations.asset": "Aktywo",
  "assetOperations.source": "Źródło",
  "assetOperations.destination": "Cel",
  "assetOperations.searchAsset": "Szukaj aktywów",
  "assetOperations.noAssetSelected": "Nie wybrano aktywa",
  "assetOperations.missingExchangeRate": "Kurs wymiany wymagany do tej operacji jest niedostępny.",
  "assetOperations.missingExchangeRatePair": "Kurs wymiany z {from} na {to} wymagany do tego przelewu jest niedostępny.",
};
