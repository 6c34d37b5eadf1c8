// Texts of the interface in French: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Autres actifs",
  "otherAssets.add": "Ajouter un autre actif",
  "otherAssets.edit": "Modifier l’actif",
  "otherAssets.delete": "Supprimer l’actif",
  "otherAssets.empty": "Aucun autre actif pour le moment.",
  "otherAssets.emptyAction": "Ajouter un autre actif",
  "otherAssets.name": "Nom",
  "otherAssets.type": "Type",
  "otherAssets.description": "Description",
  "otherAssets.purchaseDate": "Date d’achat",
  "otherAssets.quantity": "Quantité",
  "otherAssets.currency": "Devise",
  "otherAssets.purchasePrice": "Prix d’achat unitaire",
  "otherAssets.currentValue": "Prix unitaire actuel",
  "otherAssets.image": "Représentation",
  "otherAssets.imageHint": "Déposez une image ici ou choisissez un fichier. Taille maximale : 500 × 500.",
  "otherAssets.imagePreview": "Aperçu de l’image de l’actif",
  "otherAssets.missingFields": "Certains champs ne sont pas renseignés :",
  "otherAssets.missingQuantity": "La quantité n’est pas renseignée",
  "otherAssets.missingCurrentValue": "Le prix unitaire actuel n’est pas renseigné",
  "otherAssets.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "otherAssets.continueIncomplete": "Continuer",
};
