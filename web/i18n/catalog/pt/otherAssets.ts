// Texts of the interface in Portuguese: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Outros ativos",
  "otherAssets.add": "Adicionar outro ativo",
  "otherAssets.edit": "Editar outro ativo",
  "otherAssets.delete": "Eliminar outro ativo",
  "otherAssets.empty": "Ainda não há outros ativos.",
  "otherAssets.emptyAction": "Adicionar outro ativo",
  "otherAssets.name": "Nome",
  "otherAssets.type": "Tipo",
  "otherAssets.description": "Descrição",
  "otherAssets.purchaseDate": "Data de compra",
  "otherAssets.quantity": "Quantidade",
  "otherAssets.currency": "Moeda",
  "otherAssets.purchasePrice": "Preço de compra unitário",
  "otherAssets.currentValue": "Preço unitário atual",
  "otherAssets.image": "Representação",
  "otherAssets.imageHint": "Largue uma imagem aqui ou escolha um ficheiro. Tamanho máximo: 500 × 500.",
  "otherAssets.imagePreview": "Pré-visualização da imagem do ativo",
  "otherAssets.missingFields": "Alguns campos não estão preenchidos:",
  "otherAssets.missingQuantity": "A quantidade não está preenchida",
  "otherAssets.missingCurrentValue": "O preço unitário atual não está preenchido",
  "otherAssets.confirmIncomplete": "Pretende continuar mesmo assim?",
  "otherAssets.continueIncomplete": "Continuar",
};
