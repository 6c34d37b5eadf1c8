// Texts of the interface in Romanian: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Fișier",
  "ribbon.group.add": "Adăugare",
  "ribbon.group.monitoring": "Monitorizare",
  "ribbon.organize": "Organizați",
  "ribbon.asset": "Activ",
  "ribbon.liability": "Datorie",
  "ribbon.goal": "Obiectiv",
  "ribbon.refreshPrices": "Actualizați prețurile",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Editare",
  "ribbon.group.portfolio": "Portofoliu",
  "ribbon.group.preferences": "Preferințe",
  "ribbon.group.privacy": "Confidențialitate",
  "ribbon.group.grouping": "Grupare",
  "ribbon.group.gettingStarted": "Primii pași",
  "ribbon.group.updates": "Actualizări",
  "ribbon.group.support": "Asistență",
  "ribbon.group.application": "Aplicație",
  "ribbon.collapse": "Restrângeți panglica",
  "ribbon.expand": "Extindeți panglica",
  "ribbon.tabs": "Filele panglicii",
  "ribbon.home": "Pornire",
  "ribbon.view": "Vizualizare",
  "ribbon.help": "Ajutor",
  "ribbon.properties": "Proprietăți",
  "ribbon.operations": "Operațiuni",
};
