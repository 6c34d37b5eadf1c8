// Texts of the interface in Croatian: failure to open an external link.

import type { MessageTable } from "../types";

export const externalLinksTexts: MessageTable = {
  "externalLinks.openErrorTitle": "Poveznicu nije moguće otvoriti",
  "externalLinks.openErrorMessage": "Nestkeep ne može otvoriti ovu poveznicu kompatibilnom aplikacijom: {url}",
};
