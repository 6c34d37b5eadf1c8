// Texts of the interface in Portuguese: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Empréstimos pessoais e crédito ao consumo.",
  "assetFamilyDescription.savings": "Contas bancárias e cadernetas de poupança para acompanhar a liquidez disponível.",
  "assetFamilyDescription.cashInvestments": "Aplicações de curto prazo ou remuneradas para a liquidez investida.",
  "assetFamilyDescription.realEstate": "Imóveis, habitações, lugares de estacionamento ou espaços de que é proprietário.",
  "assetFamilyDescription.scpi": "Unidades de SCPI detidas diretamente ou através de uma conta de investimento.",
  "assetFamilyDescription.securities": "Ações, ETF, fundos e outros títulos financeiros.",
  "assetFamilyDescription.crypto": "Criptomoedas e ativos digitais acompanhados por quantidade.",
  "assetFamilyDescription.preciousMetals": "Ouro, prata e outros metais preciosos físicos.",
  "assetFamilyDescription.otherAssets": "Objetos de valor, coleções, private equity ou ativos específicos.",
  "assetFamilyDescription.realEstateLoans": "Créditos à habitação e empréstimos ligados ao seu património.",
};
