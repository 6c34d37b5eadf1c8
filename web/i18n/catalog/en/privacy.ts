// Texts of the interface in English: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Obfuscate values",
  "privacy.obfuscatedValue": "••••",
};
