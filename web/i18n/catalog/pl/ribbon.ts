// Texts of the interface in Polish: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Plik",
  "ribbon.group.add": "Dodaj",
  "ribbon.group.monitoring": "Monitorowanie",
  "ribbon.organize": "Organizuj",
  "ribbon.asset": "Aktywo",
  "ribbon.liability": "Zobowiązanie",
  "ribbon.goal": "Cel",
  "ribbon.refreshPrices": "Odśwież ceny",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Edycja",
  "ribbon.group.portfolio": "Portfel",
  "ribbon.group.preferences": "Preferencje",
  "ribbon.group.privacy": "Prywatność",
  "ribbon.group.grouping": "Grupowanie",
  "ribbon.group.gettingStarted": "Pierwsze kroki",
  "ribbon.group.updates": "Aktualizacje",
  "ribbon.group.support": "Pomoc techniczna",
  "ribbon.group.application": "Aplikacja",
  "ribbon.collapse": "Zwiń wstążkę",
  "ribbon.expand": "Rozwiń wstążkę",
  "ribbon.tabs": "Karty wstążki",
  "ribbon.home": "Narzędzia główne",
  "ribbon.view": "Widok",
  "ribbon.help": "Pomoc",
  "ribbon.properties": "Właściwości",
  "ribbon.operations": "Operacje",
};
