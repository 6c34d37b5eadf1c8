// Texts of the interface in Swedish: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Dölj värden",
  "privacy.obfuscatedValue": "••••",
};
