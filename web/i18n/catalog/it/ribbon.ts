// Texts of the interface in Italian: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "File",
  "ribbon.group.add": "Aggiungi",
  "ribbon.group.monitoring": "Monitoraggio",
  "ribbon.organize": "Organizza",
  "ribbon.asset": "Attività",
  "ribbon.liability": "Passività",
  "ribbon.goal": "Obiettivo",
  "ribbon.refreshPrices": "Aggiorna i prezzi",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Modifica",
  "ribbon.group.portfolio": "Portafoglio",
  "ribbon.group.preferences": "Preferenze",
  "ribbon.group.privacy": "Privacy",
  "ribbon.group.grouping": "Raggruppamento",
  "ribbon.group.gettingStarted": "Per iniziare",
  "ribbon.group.updates": "Aggiornamenti",
  "ribbon.group.support": "Assistenza",
  "ribbon.group.application": "Applicazione",
  "ribbon.collapse": "Comprimi la barra multifunzione",
  "ribbon.expand": "Espandi la barra multifunzione",
  "ribbon.tabs": "Schede della barra multifunzione",
  "ribbon.home": "Home",
  "ribbon.view": "Visualizza",
  "ribbon.help": "Guida",
  "ribbon.properties": "Proprietà",
  "ribbon.operations": "Operazioni",
};
