// Texts of the interface in French: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Fichier",
  "ribbon.group.add": "Ajouter",
  "ribbon.group.monitoring": "Suivi",
  "ribbon.organize": "Organiser",
  "ribbon.asset": "Actif",
  "ribbon.liability": "Passif",
  "ribbon.goal": "Objectif",
  "ribbon.refreshPrices": "Actualiser les cours",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Édition",
  "ribbon.group.portfolio": "Portefeuille",
  "ribbon.group.preferences": "Préférences",
  "ribbon.group.privacy": "Confidentialité",
  "ribbon.group.grouping": "Regroupement",
  "ribbon.group.gettingStarted": "Bien démarrer",
  "ribbon.group.updates": "Mises à jour",
  "ribbon.group.support": "Assistance",
  "ribbon.group.application": "Application",
  "ribbon.collapse": "Réduire le ruban",
  "ribbon.expand": "Développer le ruban",
  "ribbon.tabs": "Onglets du ruban",
  "ribbon.home": "Accueil",
  "ribbon.view": "Affichage",
  "ribbon.help": "Aide",
  "ribbon.properties": "Propriétés",
  "ribbon.operations": "Opérations",
};
