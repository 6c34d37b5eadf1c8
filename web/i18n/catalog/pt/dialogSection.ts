// Texts of the interface in Portuguese: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Informações gerais",
  "dialogSection.generalSummary": "Conta, nome, tipo e imagem",
  "dialogSection.location": "Localização",
  "dialogSection.locationSummary": "Morada e país",
  "dialogSection.valuation": "Avaliação",
  "dialogSection.valuationSummary": "Moeda, quantidades e valores",
  "dialogSection.income": "Rendimento / rendibilidade",
  "dialogSection.incomeSummary": "Renda, juros ou rendibilidade",
  "dialogSection.details": "Detalhes",
  "dialogSection.detailsSummary": "Notas e informações adicionais",
  "dialogSection.loanGeneralSummary": "Conta, ativos associados e tipo de empréstimo",
  "dialogSection.loanValuationSummary": "Capital, prestação e calendário",
};
