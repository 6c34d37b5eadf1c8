// Texts of the interface in French: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Retour",
  "mobile.primaryActions": "Actions principales",
  "mobile.fileActions": "Fichier",
  "mobile.portfolioActions": "Portefeuille",
  "mobile.passiveIncomeShort": "Revenus",
  "mobile.more": "Plus",
  "mobile.backDiscardChanges": "Abandonner les modifications de ce formulaire ?",
  "mobile.updatedFromProvider": "Mis à jour depuis {provider}",
};
