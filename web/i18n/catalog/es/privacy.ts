// Texts of the interface in Spanish: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Ocultar los importes",
  "privacy.obfuscatedValue": "••••",
};
