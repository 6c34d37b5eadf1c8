// Texts of the interface in Romanian: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Linkul nu poate fi deschis",
  "externalLinks.openErrorMessage": "Nestkeep nu a putut deschide acest link cu o aplicație compatibilă: {url}",
};
