// Texts of the interface in Portuguese: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Voltar",
  "mobile.primaryActions": "Ações principais",
  "mobile.fileActions": "Ficheiro",
  "mobile.portfolioActions": "Carteira",
  "mobile.passiveIncomeShort": "Rendimento",
  "mobile.more": "Mais",
  "mobile.backDiscardChanges": "Descartar as alterações deste formulário?",
  "mobile.updatedFromProvider": "Atualizado a partir de {provider}",
};
