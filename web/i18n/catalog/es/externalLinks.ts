// Texts of the interface in Spanish: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "No se puede abrir el enlace",
  "externalLinks.openErrorMessage": "Nestkeep no ha podido abrir este enlace con una aplicación compatible: {url}",
};
