// Texts of the interface in German: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Datei",
  "ribbon.group.add": "Hinzufügen",
  "ribbon.group.monitoring": "Überwachung",
  "ribbon.organize": "Organisieren",
  "ribbon.asset": "Vermögenswert",
  "ribbon.liability": "Verbindlichkeit",
  "ribbon.goal": "Ziel",
  "ribbon.refreshPrices": "Kurse aktualisieren",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Bearbeiten",
  "ribbon.group.portfolio": "Portfolio",
  "ribbon.group.preferences": "Einstellungen",
  "ribbon.group.privacy": "Datenschutz",
  "ribbon.group.grouping": "Gruppierung",
  "ribbon.group.gettingStarted": "Erste Schritte",
  "ribbon.group.updates": "Updates",
  "ribbon.group.support": "Support",
  "ribbon.group.application": "Anwendung",
  "ribbon.collapse": "Menüband einklappen",
  "ribbon.expand": "Menüband ausklappen",
  "ribbon.tabs": "Registerkarten des Menübands",
  "ribbon.home": "Start",
  "ribbon.view": "Ansicht",
  "ribbon.help": "Hilfe",
  "ribbon.properties": "Eigenschaften",
  "ribbon.operations": "Buchungen",
};
