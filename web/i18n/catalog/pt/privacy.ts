// Texts of the interface in Portuguese: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Ocultar os valores",
  "privacy.obfuscatedValue": "••••",
};
