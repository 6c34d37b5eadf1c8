// Texts of the interface in Portuguese: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Ações e fundos",
  "securities.add": "Adicionar posição",
  "securities.edit": "Editar posição",
  "securities.delete": "Eliminar posição",
  "securities.empty": "Ainda não há ações nem fundos.",
  "securities.emptyAction": "Adicionar uma ação ou um fundo",
  "securities.symbol": "Ticker / símbolo",
  "securities.importTicker": "Ticker de importação",
  "securities.name": "Nome",
  "securities.quantity": "Quantidade",
  "securities.purchasePrice": "Preço de compra",
  "securities.currentValue": "Valor atual",
  "securities.netDividendsReceived": "Total de dividendos líquidos recebidos",
  "securities.yieldRate": "Rendibilidade anual (%)",
  "securities.currency": "Moeda",
  "securities.refresh": "Atualizar",
  "securities.refreshNotFound": "O ticker não foi encontrado ou o valor atual não está disponível.",
  "securities.riskIndicator": "Indicador sintético de risco",
  "securities.lookupIdle": "Introduza um ticker para pesquisar o título.",
  "securities.lookupSearching": "A pesquisar o título...",
  "securities.lookupReady": "Escolha um resultado para preencher o nome e o valor atual.",
  "securities.lookupEmpty": "Nenhum resultado encontrado. Pode introduzir os dados manualmente.",
  "securities.lookupUnavailable": "Pesquisa indisponível offline ou serviço inacessível.",
  "securities.missingFields": "Alguns campos não estão preenchidos:",
  "securities.missingQuantity": "A quantidade não está preenchida",
  "securities.missingCurrentValue": "O valor atual não está preenchido",
  "securities.confirmIncomplete": "Pretende continuar mesmo assim?",
  "securities.continueIncomplete": "Continuar",
};
