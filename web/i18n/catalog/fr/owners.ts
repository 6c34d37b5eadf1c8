// Texts of the interface in French: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Propriétaire :",
  "owners.confirmDelete": "Supprimer ce propriétaire ?",
  "owners.dialogTitle": "Propriétaire",
  "owners.general": "Informations générales",
  "owners.generalSummary": "Identité, type et image",
  "owners.location": "Localisation",
  "owners.locationSummary": "Adresse et pays",
  "owners.details": "Détails",
  "owners.detailsSummary": "Notes",
  "owners.name": "Nom",
  "owners.description": "Description",
  "owners.type": "Type",
  "owners.individual": "Personne physique",
  "owners.company": "Société",
  "owners.image": "Image représentative",
  "owners.chooseImage": "Choisir une image",
  "owners.address": "Adresse",
  "owners.country": "Pays",
  "owners.notes": "Notes",
  "owners.add": "Ajouter un propriétaire",
  "owners.edit": "Modifier le propriétaire",
  "owners.delete": "Supprimer le propriétaire",
  "owners.primary": "Propriétaire principal",
  "owners.makePrimary": "Définir comme propriétaire principal",
  "owners.empty": "Aucun propriétaire pour le moment.",
  "owners.cannotDeletePrimary": "Choisissez un autre propriétaire principal avant de supprimer ce propriétaire.",
};
