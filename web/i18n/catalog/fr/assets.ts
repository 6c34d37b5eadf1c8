// Texts of the interface in French: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Actualiser la valeur des actifs",
  "assets.refresh": "Actualiser les cours",
  "assets.refreshStarting": "Préparation de l’actualisation...",
  "assets.refreshCancel": "Annuler l’opération",
  "assets.refreshEstimating": "Estimation du temps restant...",
  "assets.refreshTimeRemaining": "Temps restant estimé :",
  "assets.refreshDone": "Valeurs actualisées",
  "assets.refreshCancelled": "Actualisation annulée",
  "assets.refreshPartial": "Actualisation partielle : certains services n’ont pas répondu. Les valeurs précédentes ont été conservées pour les données concernées.",
  "assets.notes": "Notes",
  "assets.new": "Nouvel actif",
  "assets.addNew": "Ajouter un nouvel actif",
  "assets.empty": "Aucun actif pour le moment.",
  "assets.emptyAction": "Ajouter un actif",
};
