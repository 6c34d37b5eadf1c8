// Texts of the interface in Lithuanian: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Slėpti vertes",
  "privacy.obfuscatedValue": "••••",
};
