// Texts of the interface in French: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Actions et fonds",
  "securities.add": "Ajouter une ligne",
  "securities.edit": "Modifier la ligne",
  "securities.delete": "Supprimer la ligne",
  "securities.empty": "Aucune action ni aucun fonds pour le moment.",
  "securities.emptyAction": "Ajouter une action ou un fonds",
  "securities.symbol": "Ticker / symbole",
  "securities.importTicker": "Ticker d’import",
  "securities.name": "Nom",
  "securities.quantity": "Quantité",
  "securities.purchasePrice": "Prix d’achat",
  "securities.currentValue": "Valeur actuelle",
  "securities.netDividendsReceived": "Total des dividendes nets perçus",
  "securities.yieldRate": "Rendement annuel (%)",
  "securities.currency": "Devise",
  "securities.refresh": "Actualiser",
  "securities.refreshNotFound": "Le ticker est introuvable ou la valeur actuelle est indisponible.",
  "securities.riskIndicator": "Indicateur synthétique de risque",
  "securities.lookupIdle": "Saisissez un ticker pour rechercher l’actif.",
  "securities.lookupSearching": "Recherche de l’actif...",
  "securities.lookupReady": "Choisissez un résultat pour renseigner le nom et la valeur actuelle.",
  "securities.lookupEmpty": "Aucun résultat. Vous pouvez saisir les informations manuellement.",
  "securities.lookupUnavailable": "Recherche indisponible hors ligne ou service injoignable.",
  "securities.missingFields": "Certains champs ne sont pas renseignés :",
  "securities.missingQuantity": "La quantité n’est pas renseignée",
  "securities.missingCurrentValue": "La valeur actuelle n’est pas renseignée",
  "securities.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "securities.continueIncomplete": "Continuer",
};
