// Texts of the interface in Portuguese: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Não é possível abrir a ligação",
  "externalLinks.openErrorMessage": "O Nestkeep não conseguiu abrir esta ligação com uma aplicação compatível: {url}",
};
