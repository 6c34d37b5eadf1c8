// Texts of the interface in Croatian: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Datoteka",
  "ribbon.group.add": "Dodaj",
  "ribbon.group.monitoring": "Praćenje",
  "ribbon.organize": "Organiziraj",
  "ribbon.asset": "Imovina",
  "ribbon.liability": "Obveza",
  "ribbon.goal": "Cilj",
  "ribbon.refreshPrices": "Osvježi cijene",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Uređivanje",
  "ribbon.group.portfolio": "Portfelj",
  "ribbon.group.preferences": "Preferencije",
  "ribbon.group.privacy": "Privatnost",
  "ribbon.group.grouping": "Grupiranje",
  "ribbon.group.gettingStarted": "Prvi koraci",
  "ribbon.group.updates": "Ažuriranja",
  "ribbon.group.support": "Podrška",
  "ribbon.group.application": "Aplikacija",
  "ribbon.collapse": "Sažmi vrpcu",
  "ribbon.expand": "Proširi vrpcu",
  "ribbon.tabs": "Kartice vrpce",
  "ribbon.home": "Početna",
  "ribbon.view": "Prikaz",
  "ribbon.help": "Pomoć",
  "ribbon.properties": "Svojstva",
  "ribbon.operations": "Transakcije",
};
