// Texts of the interface in Danish: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Filer",
  "ribbon.group.add": "Tilføj",
  "ribbon.group.monitoring": "Overvågning",
  "ribbon.organize": "Organiser",
  "ribbon.asset": "Aktiv",
  "ribbon.liability": "Gæld",
  "ribbon.goal": "Mål",
  "ribbon.refreshPrices": "Opdater kurser",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Rediger",
  "ribbon.group.portfolio": "Portefølje",
  "ribbon.group.preferences": "Præferencer",
  "ribbon.group.privacy": "Privatliv",
  "ribbon.group.grouping": "Gruppering",
  "ribbon.group.gettingStarted": "Kom godt i gang",
  "ribbon.group.updates": "Opdateringer",
  "ribbon.group.support": "Support",
  "ribbon.group.application": "Program",
  "ribbon.collapse": "Skjul båndet",
  "ribbon.expand": "Vis båndet",
  "ribbon.tabs": "Fanerne på båndet",
  "ribbon.home": "Hjem",
  "ribbon.view": "Vis",
  "ribbon.help": "Hjælp",
  "ribbon.properties": "Egenskaber",
  "ribbon.operations": "Posteringer",
};
