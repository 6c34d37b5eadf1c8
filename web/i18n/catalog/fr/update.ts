// Texts of the interface in French: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Rechercher des mises à jour",
  "update.title": "Mise à jour de Nestkeep",
  "update.checking": "Recherche d’une mise à jour...",
  "update.checkingHint": "Nestkeep contacte le service de mise à jour sécurisé.",
  "update.upToDate": "Nestkeep est à jour",
  "update.currentVersion": "Version actuelle :",
  "update.newVersion": "Nouvelle version :",
  "update.available": "Une nouvelle version est disponible",
  "update.published": "Publiée le",
  "update.notes": "Nouveautés",
  "update.unsavedWarning": "Vos modifications seront enregistrées avant l’installation.",
  "update.downloading": "Téléchargement de la mise à jour...",
  "update.preparing": "Préparation du téléchargement",
  "update.installing": "Installation de la mise à jour...",
  "update.restarting": "L’application redémarrera automatiquement.",
  "update.error": "La mise à jour n’a pas pu être vérifiée ou installée",
  "update.errorHint": "Vérifiez votre connexion Internet, puis réessayez.",
  "update.later": "Plus tard",
  "update.install": "Télécharger et installer",
  "update.saveAndInstall": "Enregistrer et installer",
  "update.retry": "Réessayer",
};
