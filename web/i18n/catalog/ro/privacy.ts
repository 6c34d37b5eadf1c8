// Texts of the interface in Romanian: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Ascundeți valorile",
  "privacy.obfuscatedValue": "••••",
};
