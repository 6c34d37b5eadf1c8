// Texts of the interface in Czech: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Operace",
  "assetOperations.deposit": "Vklad",
  "assetOperations.withdrawal": "Výběr",
  "assetOperations.transfer": "Převod",
  "assetOperations.currency": "Měna",
  "assetOperations.amountDeposited": "Vložená částka",
  "assetOperations.amountWithdrawn": "Vybraná částka",
  "assetOperations.transferAmount": "Částka",
  "assetOperations.currentBalance": "Aktuální zůstatek",
  "assetOperations.balanceAfterDeposit": "Zůstatek po vkladu",
  "assetOperations.balanceAfterWithdrawal": "Zůstatek po výběru",
  "assetOperations.depositBalanceAdjustmentHint": "Zůstatek po vkladu můžete upravit tak, aby zohledňoval úroky, poplatky nebo jiné nezaznamenané změny.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Zůstatek po výběru můžete upravit tak, aby zohledňoval úroky, poplatky nebo jiné nezaznamenané změny.",
  "assetOperations.asset": "Aktivum",
  "assetOperations.source": "Zdroj",
  "assetOperations.destination": "Cíl",
  "assetOperations.searchAsset": "Hledat aktiva",
  "assetOperations.noAssetSelected": "Není vybráno žádné aktivum",
  "assetOperations.missingExchangeRate": "Směnný kurz potřebný pro tuto operaci není k dispozici.",
  "assetOperations.missingExchangeRatePair": "Směnný kurz z {from} na {to} potřebný pro tento převod není k dispozici.",
};
