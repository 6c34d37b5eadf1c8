// Texts of the interface in Italian: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Nascondi i valori",
  "privacy.obfuscatedValue": "••••",
};
