// Texts of the interface in French: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Masquer les montants",
  "privacy.obfuscatedValue": "••••",
};
