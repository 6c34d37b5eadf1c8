// Texts of the interface in Polish: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Ukryj wartości",
  "privacy.obfuscatedValue": "••••",
};
