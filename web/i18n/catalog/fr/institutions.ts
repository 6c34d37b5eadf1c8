// Texts of the interface in French: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Non défini",
  "institutions.add": "Nouvel établissement",
  "institutions.edit": "Ajouter ou modifier un établissement",
  "institutions.addTitle": "Ajouter un établissement",
  "institutions.editTitle": "Modifier l’établissement",
  "institutions.name": "Nom de l’établissement",
  "institutions.description": "Description",
  "institutions.address": "Adresse",
  "institutions.country": "Pays",
  "institutions.image": "Représentation",
  "institutions.imageBrowse": "Parcourir",
  "institutions.imageError": "L’image n’a pas pu être chargée. Utilisez un fichier image valide.",
  "institutions.imageHint": "Déposez une image ici ou choisissez un fichier. Taille maximale : 500 × 500.",
  "institutions.imagePreview": "Aperçu de l’image de l’établissement",
  "institutions.imageRemove": "Supprimer l’image",
  "institutions.notes": "Notes",
  "institutions.defaultName": "Établissement sans nom",
  "institutions.searchDepositary": "Rechercher des établissements",
  "institutions.createNewDepositary": "Créer un nouvel établissement",
  "institutions.quickCreateDepositary": "Créer « {name} »",
  "institutions.noDepositaryResults": "Aucun établissement ne correspond à cette recherche.",
  "institutions.depositaryTipIntro": "L’établissement ou la structure qui détient vos supports.",
  "institutions.depositaryTipPurpose": "Il peut s’agir d’une banque, d’un courtier, d’un assureur, d’une plateforme ou d’une société que vous détenez.",
  "institutions.depositaryTipExamples": "Exemples : banque, courtier en ligne, compagnie d’assurance, plateforme crypto, SCI familiale.",
  "institutions.tipTitle": "Qu’est-ce qu’un établissement ?",
  "institutions.generalSummary": "Nom, description et représentation",
};
