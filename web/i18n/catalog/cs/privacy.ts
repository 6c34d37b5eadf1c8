// Texts of the interface in Czech: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Skrýt hodnoty",
  "privacy.obfuscatedValue": "••••",
};
