// Texts of the interface in Swedish: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Det gick inte att öppna länken",
  "externalLinks.openErrorMessage": "Nestkeep kunde inte öppna länken med ett kompatibelt program: {url}",
};
