// Texts of the interface in Danish: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Linket kan ikke åbnes",
  "externalLinks.openErrorMessage": "Nestkeep kunne ikke åbne linket med et kompatibelt program: {url}",
};
