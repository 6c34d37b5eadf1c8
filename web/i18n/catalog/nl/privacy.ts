// Texts of the interface in Dutch: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Waarden verbergen",
  "privacy.obfuscatedValue": "••••",
};
