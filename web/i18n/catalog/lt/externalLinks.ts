// Texts of the interface in Lithuanian: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Nepavyko atidaryti nuorodos",
  "externalLinks.openErrorMessage": "Nestkeep nepavyko atidaryti šios nuorodos suderinama programa: {url}",
};
