// Texts of the interface in Portuguese: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Escolha uma imagem no seu dispositivo. Tamanho máximo: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Escolha uma imagem no seu dispositivo. Será reduzida automaticamente para Full HD, no máximo.",
};
