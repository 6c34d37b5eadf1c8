// Texts of the interface in Czech: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Odkaz nelze otevřít",
  "externalLinks.openErrorMessage": "Nestkeep nemohl tento odkaz otevřít v kompatibilní aplikaci: {url}",
};
