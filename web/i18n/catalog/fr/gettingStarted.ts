// Texts of the interface in French: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Bien démarrer",
  "gettingStarted.welcome": "Bienvenue dans « {name} »",
  "gettingStarted.introduction": "Commencez par ajouter les principaux éléments de votre patrimoine. Vous pourrez le compléter à tout moment.",
  "gettingStarted.question": "Par où souhaitez-vous commencer ?",
  "gettingStarted.hide": "Masquer",
  "gettingStarted.show": "Afficher « Bien démarrer »",
  "gettingStarted.savings": "Comptes et épargne",
  "gettingStarted.savingsDescription": "Comptes courants, livrets d’épargne…",
  "gettingStarted.realEstate": "Immobilier",
  "gettingStarted.realEstateDescription": "Résidence principale, bien locatif…",
  "gettingStarted.investments": "Placements",
  "gettingStarted.investmentsDescription": "Actions, fonds, SCPI, cryptos…",
  "gettingStarted.otherAssets": "Autres actifs",
  "gettingStarted.otherAssetsDescription": "Métaux précieux, objets de valeur…",
};
