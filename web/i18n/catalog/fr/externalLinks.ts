// Texts of the interface in French: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Impossible d’ouvrir le lien",
  "externalLinks.openErrorMessage": "Nestkeep n’a pas pu ouvrir ce lien avec une application compatible : {url}",
};
