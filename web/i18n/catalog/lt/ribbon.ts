// Texts of the interface in Lithuanian: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Failas",
  "ribbon.group.add": "Pridėti",
  "ribbon.group.monitoring": "Stebėsena",
  "ribbon.organize": "Tvarkyti",
  "ribbon.asset": "Turtas",
  "ribbon.liability": "Įsipareigojimas",
  "ribbon.goal": "Tikslas",
  "ribbon.refreshPrices": "Atnaujinti kainas",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Redagavimas",
  "ribbon.group.portfolio": "Portfelis",
  "ribbon.group.preferences": "Nuostatos",
  "ribbon.group.privacy": "Privatumas",
  "ribbon.group.grouping": "Grupavimas",
  "ribbon.group.gettingStarted": "Pirmieji žingsniai",
  "ribbon.group.updates": "Naujinimai",
  "ribbon.group.support": "Pagalba",
  "ribbon.group.application": "Programa",
  "ribbon.collapse": "Sutraukti juostelę",
  "ribbon.expand": "Išskleisti juostelę",
  "ribbon.tabs": "Juostelės skirtukai",
  "ribbon.home": "Pagrindinis",
  "ribbon.view": "Rodinys",
  "ribbon.help": "Žinynas",
  "ribbon.properties": "Ypatybės",
  "ribbon.operations": "Operacijos",
};
