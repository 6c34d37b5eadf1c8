// Texts of the interface in Danish: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Posteringer",
  "assetOperations.deposit": "Indskud",
  "assetOperations.withdrawal": "Hævning",
  "assetOperations.transfer": "Overførsel",
  "assetOperations.currency": "Valuta",
  "assetOperations.amountDeposited": "Indsat beløb",
  "assetOperations.amountWithdrawn": "Hævet beløb",
  "assetOperations.transferAmount": "Beløb",
  "assetOperations.currentBalance": "Aktuel saldo",
  "assetOperations.balanceAfterDeposit": "Saldo efter indskud",
  "assetOperations.balanceAfterWithdrawal": "Saldo efter hævning",
  "assetOperations.depositBalanceAdjustmentHint": "Du kan justere saldoen efter indskuddet for at tage højde for renter, gebyrer eller andre ikke-registrerede ændringer.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Du kan justere saldoen efter hævningen for at tage højde for renter, gebyrer eller andre ikke-registrerede ændringer.",
  "assetOperations.asset": "Aktiv",
  "assetOperations.source": "Kilde",
  "assetOperations.destination": "Destination",
  "assetOperations.searchAsset": "Søg i aktiver",
  "assetOperations.noAssetSelected": "Intet aktiv valgt",
  "assetOperations.missingExchangeRate": "Den valutakurs, der kræves til posteringen, er ikke tilgængelig.",
  "assetOperations.missingExchangeRatePair": "Valutakursen fra {from} til {to}, der kræves til overførslen, er ikke tilgængelig.",
};
