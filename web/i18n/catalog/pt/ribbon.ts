// Texts of the interface in Portuguese: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Ficheiro",
  "ribbon.group.add": "Adicionar",
  "ribbon.group.monitoring": "Acompanhamento",
  "ribbon.organize": "Organizar",
  "ribbon.asset": "Ativo",
  "ribbon.liability": "Passivo",
  "ribbon.goal": "Objetivo",
  "ribbon.refreshPrices": "Atualizar cotações",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Edição",
  "ribbon.group.portfolio": "Carteira",
  "ribbon.group.preferences": "Preferências",
  "ribbon.group.privacy": "Privacidade",
  "ribbon.group.grouping": "Agrupamento",
  "ribbon.group.gettingStarted": "Primeiros passos",
  "ribbon.group.updates": "Atualizações",
  "ribbon.group.support": "Suporte",
  "ribbon.group.application": "Aplicação",
  "ribbon.collapse": "Recolher o friso",
  "ribbon.expand": "Expandir o friso",
  "ribbon.tabs": "Separadores do friso",
  "ribbon.home": "Base",
  "ribbon.view": "Ver",
  "ribbon.help": "Ajuda",
  "ribbon.properties": "Propriedades",
  "ribbon.operations": "Operações",
};
