// Texts of the interface in German: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Werte verbergen",
  "privacy.obfuscatedValue": "••••",
};
