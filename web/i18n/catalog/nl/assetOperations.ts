// Texts of the interface in Dutch: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Transacties",
  "assetOperations.deposit": "Storting",
  "assetOperations.withdrawal": "Opname",
  "assetOperations.transfer": "Overboeking",
  "assetOperations.currency": "Valuta",
  "assetOperations.amountDeposited": "Gestort bedrag",
  "assetOperations.amountWithdrawn": "Opgenomen bedrag",
  "assetOperations.transferAmount": "Bedrag",
  "assetOperations.currentBalance": "Huidig saldo",
  "assetOperations.balanceAfterDeposit": "Saldo na storting",
  "assetOperations.balanceAfterWithdrawal": "Saldo na opname",
  "assetOperations.depositBalanceAdjustmentHint": "U kunt het saldo na de storting aanpassen om rekening te houden met rente, kosten of andere niet-geregistreerde wijzigingen.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "U kunt het saldo na de opname aanpassen om rekening te houden met rente, kosten of andere niet-geregistreerde wijzigingen.",
  "assetOperations.asset": "Bezitting",
  "assetOperations.source": "Bron",
  "assetOperations.destination": "Bestemming",
  "assetOperations.searchAsset": "Bezittingen zoeken",
  "assetOperations.noAssetSelected": "Geen bezitting geselecteerd",
  "assetOperations.missingExchangeRate": "De wisselkoers die voor deze transactie nodig is, is niet beschikbaar.",
  "assetOperations.missingExchangeRatePair": "De wisselkoers van {from} naar {to} die voor deze overboeking nodig is, is niet beschikbaar.",
};
