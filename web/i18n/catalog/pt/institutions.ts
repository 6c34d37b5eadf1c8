// Texts of the interface in Portuguese: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Não definido",
  "institutions.add": "Nova instituição",
  "institutions.edit": "Adicionar ou editar instituição",
  "institutions.addTitle": "Adicionar instituição",
  "institutions.editTitle": "Editar instituição",
  "institutions.name": "Nome da instituição",
  "institutions.description": "Descrição",
  "institutions.address": "Morada",
  "institutions.country": "País",
  "institutions.image": "Representação",
  "institutions.imageBrowse": "Procurar",
  "institutions.imageError": "Não foi possível carregar a imagem. Utilize um ficheiro de imagem válido.",
  "institutions.imageHint": "Largue uma imagem aqui ou escolha um ficheiro. Tamanho máximo: 500 × 500.",
  "institutions.imagePreview": "Pré-visualização da imagem da instituição",
  "institutions.imageRemove": "Remover imagem",
  "institutions.notes": "Notas",
  "institutions.defaultName": "Instituição sem nome",
  "institutions.searchDepositary": "Pesquisar instituições",
  "institutions.createNewDepositary": "Criar uma nova instituição",
  "institutions.quickCreateDepositary": "Criar «{name}»",
  "institutions.noDepositaryResults": "Nenhuma instituição corresponde a esta pesquisa.",
  "institutions.depositaryTipIntro": "A instituição ou estrutura onde as suas contas são mantidas.",
  "institutions.depositaryTipPurpose": "Pode ser um banco, uma corretora, uma seguradora, uma plataforma ou uma sociedade de que é titular.",
  "institutions.depositaryTipExamples": "Exemplos: banco, corretora online, companhia de seguros, plataforma de criptomoedas, sociedade familiar.",
  "institutions.tipTitle": "O que é uma instituição?",
  "institutions.generalSummary": "Nome, descrição e representação",
};
