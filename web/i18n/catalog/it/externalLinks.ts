// Texts of the interface in Italian: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Impossibile aprire il link",
  "externalLinks.openErrorMessage": "Nestkeep non è riuscito ad aprire questo link con un’applicazione compatibile: {url}",
};
