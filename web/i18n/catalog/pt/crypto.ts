// Texts of the interface in Portuguese: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Criptomoedas",
  "crypto.add": "Adicionar criptomoeda",
  "crypto.edit": "Editar criptomoeda",
  "crypto.delete": "Eliminar criptomoeda",
  "crypto.empty": "Ainda não há criptomoedas.",
  "crypto.emptyAction": "Adicionar uma criptomoeda",
  "crypto.code": "Código",
  "crypto.name": "Nome",
  "crypto.quantity": "Quantidade",
  "crypto.currency": "Moeda",
  "crypto.purchasePrice": "Preço de compra",
  "crypto.currentValue": "Valor atual",
  "crypto.symbol": "Símbolo",
  "crypto.image": "Imagem",
  "crypto.imageHint": "Largue uma imagem aqui ou escolha um ficheiro. Tamanho máximo: 500 × 500.",
  "crypto.imagePreview": "Pré-visualização da imagem da criptomoeda",
  "crypto.refreshNotFound": "A criptomoeda não foi encontrada ou o respetivo valor atual não está disponível.",
  "crypto.lookupIdle": "Introduza um código para pesquisar a criptomoeda.",
  "crypto.lookupSearching": "A pesquisar criptomoedas...",
  "crypto.lookupReady": "Escolha uma criptomoeda para preencher os respetivos dados.",
  "crypto.lookupEmpty": "Nenhuma criptomoeda correspondente encontrada.",
  "crypto.lookupUnavailable": "O serviço de criptomoedas está temporariamente indisponível.",
  "crypto.missingFields": "Alguns campos não estão preenchidos:",
  "crypto.missingQuantity": "A quantidade não está preenchida",
  "crypto.missingCurrentValue": "O valor atual não está preenchido",
  "crypto.confirmIncomplete": "Pretende continuar mesmo assim?",
  "crypto.continueIncomplete": "Continuar",
};
