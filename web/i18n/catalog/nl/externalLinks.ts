// Texts of the interface in Dutch: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Kan de link niet openen",
  "externalLinks.openErrorMessage": "Nestkeep kon deze link niet openen met een geschikte toepassing: {url}",
};
