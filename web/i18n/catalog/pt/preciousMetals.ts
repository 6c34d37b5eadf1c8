// Texts of the interface in Portuguese: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Metais preciosos",
  "preciousMetals.add": "Adicionar metal precioso",
  "preciousMetals.edit": "Editar metal precioso",
  "preciousMetals.delete": "Eliminar metal precioso",
  "preciousMetals.empty": "Ainda não há metais preciosos.",
  "preciousMetals.emptyAction": "Adicionar um metal precioso",
  "preciousMetals.name": "Nome",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Formato",
  "preciousMetals.description": "Descrição",
  "preciousMetals.weight": "Peso",
  "preciousMetals.weightUnit": "Unidade",
  "preciousMetals.purity": "Pureza",
  "preciousMetals.quantity": "Quantidade",
  "preciousMetals.currency": "Moeda",
  "preciousMetals.purchasePricePerUnit": "Preço de compra unitário",
  "preciousMetals.image": "Imagem",
  "preciousMetals.imageHint": "Largue uma imagem aqui ou escolha um ficheiro. Tamanho máximo: 500 × 500.",
  "preciousMetals.imagePreview": "Pré-visualização da imagem do metal precioso",
  "preciousMetals.lookupSearching": "A pesquisar metais preciosos...",
  "preciousMetals.lookupReady": "Escolha um metal precioso para preencher os respetivos dados.",
  "preciousMetals.lookupEmpty": "Nenhum metal precioso correspondente encontrado.",
  "preciousMetals.lookupUnavailable": "O catálogo de metais preciosos está temporariamente indisponível.",
  "preciousMetals.missingFields": "Alguns campos não estão preenchidos:",
  "preciousMetals.missingWeight": "O peso unitário não está preenchido",
  "preciousMetals.missingQuantity": "A quantidade não está preenchida",
  "preciousMetals.confirmIncomplete": "Pretende continuar mesmo assim?",
  "preciousMetals.continueIncomplete": "Continuar",
};
