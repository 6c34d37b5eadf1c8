// Texts of the interface in German: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Buchungen",
  "assetOperations.deposit": "Einzahlung",
  "assetOperations.withdrawal": "Entnahme",
  "assetOperations.transfer": "Übertrag",
  "assetOperations.currency": "Währung",
  "assetOperations.amountDeposited": "Eingezahlter Betrag",
  "assetOperations.amountWithdrawn": "Entnommener Betrag",
  "assetOperations.transferAmount": "Betrag",
  "assetOperations.currentBalance": "Aktueller Saldo",
  "assetOperations.balanceAfterDeposit": "Saldo nach Einzahlung",
  "assetOperations.balanceAfterWithdrawal": "Saldo nach Entnahme",
  "assetOperations.depositBalanceAdjustmentHint": "Sie können den Saldo nach der Einzahlung anpassen, um Zinsen, Gebühren oder andere nicht erfasste Änderungen zu berücksichtigen.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Sie können den Saldo nach der Entnahme anpassen, um Zinsen, Gebühren oder andere nicht erfasste Änderungen zu berücksichtigen.",
  "assetOperations.asset": "Vermögenswert",
  "assetOperations.source": "Quelle",
  "assetOperations.destination": "Ziel",
  "assetOperations.searchAsset": "Vermögenswerte durchsuchen",
  "assetOperations.noAssetSelected": "Kein Vermögenswert ausgewählt",
  "assetOperations.missingExchangeRate": "Der für diesen Vorgang benötigte Wechselkurs ist nicht verfügbar.",
  "assetOperations.missingExchangeRatePair": "Der für diesen Übertrag benötigte Wechselkurs von {from} zu {to} ist nicht verfügbar.",
};
