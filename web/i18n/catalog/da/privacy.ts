// Texts of the interface in Danish: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Skjul værdier",
  "privacy.obfuscatedValue": "••••",
};
