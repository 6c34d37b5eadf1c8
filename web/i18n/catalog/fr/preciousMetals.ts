// Texts of the interface in French: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Métaux précieux",
  "preciousMetals.add": "Ajouter un métal précieux",
  "preciousMetals.edit": "Modifier le métal précieux",
  "preciousMetals.delete": "Supprimer le métal précieux",
  "preciousMetals.empty": "Aucun métal précieux pour le moment.",
  "preciousMetals.emptyAction": "Ajouter un métal précieux",
  "preciousMetals.name": "Nom",
  "preciousMetals.metal": "Métal",
  "preciousMetals.format": "Format",
  "preciousMetals.description": "Description",
  "preciousMetals.weight": "Poids",
  "preciousMetals.weightUnit": "Unité",
  "preciousMetals.purity": "Pureté",
  "preciousMetals.quantity": "Quantité",
  "preciousMetals.currency": "Devise",
  "preciousMetals.purchasePricePerUnit": "Prix d’achat unitaire",
  "preciousMetals.image": "Image",
  "preciousMetals.imageHint": "Déposez une image ici ou choisissez un fichier. Taille maximale : 500 × 500.",
  "preciousMetals.imagePreview": "Aperçu de l’image du métal précieux",
  "preciousMetals.lookupSearching": "Recherche de métaux précieux...",
  "preciousMetals.lookupReady": "Choisissez un métal précieux pour renseigner ses informations.",
  "preciousMetals.lookupEmpty": "Aucun métal précieux correspondant trouvé.",
  "preciousMetals.lookupUnavailable": "Le catalogue des métaux précieux est temporairement indisponible.",
  "preciousMetals.missingFields": "Certains champs ne sont pas renseignés :",
  "preciousMetals.missingWeight": "Le poids unitaire n’est pas renseigné",
  "preciousMetals.missingQuantity": "La quantité n’est pas renseignée",
  "preciousMetals.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "preciousMetals.continueIncomplete": "Continuer",
};
