// Texts of the interface in Spanish: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "Archivo",
  "ribbon.group.add": "Añadir",
  "ribbon.group.monitoring": "Seguimiento",
  "ribbon.organize": "Organizar",
  "ribbon.asset": "Activo",
  "ribbon.liability": "Pasivo",
  "ribbon.goal": "Objetivo",
  "ribbon.refreshPrices": "Actualizar precios",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Edición",
  "ribbon.group.portfolio": "Cartera",
  "ribbon.group.preferences": "Preferencias",
  "ribbon.group.privacy": "Privacidad",
  "ribbon.group.grouping": "Agrupación",
  "ribbon.group.gettingStarted": "Primeros pasos",
  "ribbon.group.updates": "Actualizaciones",
  "ribbon.group.support": "Soporte",
  "ribbon.group.application": "Aplicación",
  "ribbon.collapse": "Contraer la cinta de opciones",
  "ribbon.expand": "Expandir la cinta de opciones",
  "ribbon.tabs": "Pestañas de la cinta de opciones",
  "ribbon.home": "Inicio",
  "ribbon.view": "Vista",
  "ribbon.help": "Ayuda",
  "ribbon.properties": "Propiedades",
  "ribbon.operations": "Operaciones",
};
