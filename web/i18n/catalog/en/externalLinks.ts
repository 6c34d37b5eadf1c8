// Texts of the interface in English: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Unable to open link",
  "externalLinks.openErrorMessage": "Nestkeep could not open this link with a compatible application: {url}",
};
