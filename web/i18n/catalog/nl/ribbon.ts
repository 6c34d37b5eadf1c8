// Texts of the interface in Dutch: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Bestand",
  "ribbon.group.add": "Toevoegen",
  "ribbon.group.monitoring": "Monitoring",
  "ribbon.organize": "Ordenen",
  "ribbon.asset": "Bezitting",
  "ribbon.liability": "Schuld",
  "ribbon.goal": "Doel",
  "ribbon.refreshPrices": "Koersen bijwerken",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Bewerken",
  "ribbon.group.portfolio": "Portefeuille",
  "ribbon.group.preferences": "Voorkeuren",
  "ribbon.group.privacy": "Privacy",
  "ribbon.group.grouping": "Groepering",
  "ribbon.group.gettingStarted": "Aan de slag",
  "ribbon.group.updates": "Updates",
  "ribbon.group.support": "Ondersteuning",
  "ribbon.group.application": "Toepassing",
  "ribbon.collapse": "Lint samenvouwen",
  "ribbon.expand": "Lint uitvouwen",
  "ribbon.tabs": "Linttabbladen",
  "ribbon.home": "Start",
  "ribbon.view": "Beeld",
  "ribbon.help": "Help",
  "ribbon.properties": "Eigenschappen",
  "ribbon.operations": "Transacties",
};
