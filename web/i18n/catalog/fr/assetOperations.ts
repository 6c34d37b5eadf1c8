// Texts of the interface in French: deposit, withdrawal and transfer dialog.

import type { MessageTable } from "../types";

export const assetOperationsTexts: MessageTable = {
  "assetOperations.operations": "Opérations",
  "assetOperations.deposit": "Versement",
  "assetOperations.withdrawal": "Retrait",
  "assetOperations.transfer": "Transfert",
  "assetOperations.currency": "Devise",
  "assetOperations.amountDeposited": "Montant versé",
  "assetOperations.amountWithdrawn": "Montant retiré",
  "assetOperations.transferAmount": "Montant",
  "assetOperations.currentBalance": "Solde actuel",
  "assetOperations.balanceAfterDeposit": "Solde après versement",
  "assetOperations.balanceAfterWithdrawal": "Solde après retrait",
  "assetOperations.depositBalanceAdjustmentHint": "Vous pouvez ajuster le solde après versement pour tenir compte des intérêts, frais ou autres variations non enregistrées.",
  "assetOperations.withdrawalBalanceAdjustmentHint": "Vous pouvez ajuster le solde après retrait pour tenir compte des intérêts, frais ou autres variations non enregistrées.",
  "assetOperations.asset": "Actif",
  "assetOperations.source": "Source",
  "assetOperations.destination": "Destination",
  "assetOperations.searchAsset": "Rechercher des actifs",
  "assetOperations.noAssetSelected": "Aucun actif sélectionné",
  "assetOperations.missingExchangeRate": "Le taux de change nécessaire à cette opération est indisponible.",
  "assetOperations.missingExchangeRatePair": "Le taux de change {from} vers {to} nécessaire à ce transfert est indisponible.",
};
