// Texts of the interface in Czech: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Soubor",
  "ribbon.group.add": "Přidat",
  "ribbon.group.monitoring": "Sledování",
  "ribbon.organize": "Uspořádat",
  "ribbon.asset": "Aktivum",
  "ribbon.liability": "Závazek",
  "ribbon.goal": "Cíl",
  "ribbon.refreshPrices": "Aktualizovat ceny",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Úpravy",
  "ribbon.group.portfolio": "Portfolio",
  "ribbon.group.preferences": "Předvolby",
  "ribbon.group.privacy": "Soukromí",
  "ribbon.group.grouping": "Seskupení",
  "ribbon.group.gettingStarted": "Začínáme",
  "ribbon.group.updates": "Aktualizace",
  "ribbon.group.support": "Podpora",
  "ribbon.group.application": "Aplikace",
  "ribbon.collapse": "Sbalit pás karet",
  "ribbon.expand": "Rozbalit pás karet",
  "ribbon.tabs": "Karty pásu karet",
  "ribbon.home": "Domů",
  "ribbon.view": "Zobrazení",
  "ribbon.help": "Nápověda",
  "ribbon.properties": "Vlastnosti",
  "ribbon.operations": "Operace",
};
