// Texts of the interface in Swedish: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Arkiv",
  "ribbon.group.add": "Lägg till",
  "ribbon.group.monitoring": "Bevakning",
  "ribbon.organize": "Organisera",
  "ribbon.asset": "Tillgång",
  "ribbon.liability": "Skuld",
  "ribbon.goal": "Mål",
  "ribbon.refreshPrices": "Uppdatera kurser",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Redigera",
  "ribbon.group.portfolio": "Portfölj",
  "ribbon.group.preferences": "Inställningar",
  "ribbon.group.privacy": "Sekretess",
  "ribbon.group.grouping": "Gruppering",
  "ribbon.group.gettingStarted": "Kom igång",
  "ribbon.group.updates": "Uppdateringar",
  "ribbon.group.support": "Support",
  "ribbon.group.application": "Program",
  "ribbon.collapse": "Fäll ihop menyfliksområdet",
  "ribbon.expand": "Fäll ut menyfliksområdet",
  "ribbon.tabs": "Flikar i menyfliksområdet",
  "ribbon.home": "Start",
  "ribbon.view": "Visa",
  "ribbon.help": "Hjälp",
  "ribbon.properties": "Egenskaper",
  "ribbon.operations": "Transaktioner",
};
