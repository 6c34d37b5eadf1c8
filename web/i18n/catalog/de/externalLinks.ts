// Texts of the interface in German: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Link kann nicht geöffnet werden",
  "externalLinks.openErrorMessage": "Nestkeep konnte diesen Link mit keiner passenden Anwendung öffnen: {url}",
};
