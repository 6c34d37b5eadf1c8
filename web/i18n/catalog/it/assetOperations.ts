// Texts of the interface in Italian: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operazioni",
  "assetOperations.deposit": "Versamento",
  "assetOperations.withdrawal": "Prelievo",
  "assetOperations.transfer": "Trasferimento",
  "assetOperations.currency": "Valuta",
  "assetOperations.amountDeposited": "Importo versato",
  "assetOperations.amountWithdrawn": "Importo prelevato",
  "assetOperations.transferAmount": "Importo",
  "assetOperations.currentBalance": "Saldo attuale",
  "assetOperations.balanceAfterDeposit": "Saldo dopo il versamento",
  "assetOperations.balanceAfterWithdrawal": "Saldo dopo il prelievo",
  "assetOperations.depositBalanceAdjustmentHint": "Puoi modificare il saldo dopo il versamento per tenere conto di interessi, commissioni o altre variazioni non registrate.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Puoi modificare il saldo dopo il prelievo per tenere conto di interessi, commissioni o altre variazioni non registrate.",
  "assetOperations.asset": "Attività",
  "assetOperations.source": "Origine",
  "assetOperations.destination": "Destinazione",
  "assetOperations.searchAsset": "Cerca attività",
  "assetOperations.noAssetSelected": "Nessuna attività selezionata",
  "assetOperations.missingExchangeRate": "Il tasso di cambio necessario per questa operazione non è disponibile.",
  "assetOperations.missingExchangeRatePair": "Il tasso di cambio da {from} a {to} necessario per questo trasferimento non è disponibile.",
};
