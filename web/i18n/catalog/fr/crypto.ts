// Texts of the interface in French: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Cryptomonnaies",
  "crypto.add": "Ajouter une cryptomonnaie",
  "crypto.edit": "Modifier la cryptomonnaie",
  "crypto.delete": "Supprimer la cryptomonnaie",
  "crypto.empty": "Aucune cryptomonnaie pour le moment.",
  "crypto.emptyAction": "Ajouter une cryptomonnaie",
  "crypto.code": "Code",
  "crypto.name": "Nom",
  "crypto.quantity": "Quantité",
  "crypto.currency": "Devise",
  "crypto.purchasePrice": "Prix d’achat",
  "crypto.currentValue": "Valeur actuelle",
  "crypto.symbol": "Symbole",
  "crypto.image": "Image",
  "crypto.imageHint": "Déposez une image ici ou choisissez un fichier. Taille maximale : 500 × 500.",
  "crypto.imagePreview": "Aperçu de l’image de la cryptomonnaie",
  "crypto.refreshNotFound": "La cryptomonnaie est introuvable ou sa valeur actuelle est indisponible.",
  "crypto.lookupIdle": "Saisissez un code pour rechercher la cryptomonnaie.",
  "crypto.lookupSearching": "Recherche de cryptomonnaies...",
  "crypto.lookupReady": "Choisissez une cryptomonnaie pour renseigner ses informations.",
  "crypto.lookupEmpty": "Aucune cryptomonnaie correspondante trouvée.",
  "crypto.lookupUnavailable": "Le service des cryptomonnaies est temporairement indisponible.",
  "crypto.missingFields": "Certains champs ne sont pas renseignés :",
  "crypto.missingQuantity": "La quantité n’est pas renseignée",
  "crypto.missingCurrentValue": "La valeur actuelle n’est pas renseignée",
  "crypto.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "crypto.continueIncomplete": "Continuer",
};
