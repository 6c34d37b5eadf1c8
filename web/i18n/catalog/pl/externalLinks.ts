// Texts of the interface in Polish: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Nie można otworzyć łącza",
  "externalLinks.openErrorMessage": "Nestkeep nie mógł otworzyć tego łącza w zgodnej aplikacji: {url}",
};
