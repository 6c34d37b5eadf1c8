// Texts of the interface in Portuguese: settings dialog.

import type { MessageTable } from "../types";

export const settingsTexts: MessageTable = {
  "settings.action": "Definições",
  "settings.title": "Definições",
  "settings.general": "Geral",
  "settings.androidProtectPreview": "Proteger a pré-visualização da aplicação",
  "settings.androidProtectPreviewHint": "Impede o Android de mostrar uma pré-visualização da carteira enquanto o Nestkeep está em segundo plano.",
};
