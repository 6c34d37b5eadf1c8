// Texts of the interface in Croatian: value obfuscation.

import type { MessageTable } from "../types";

export const privacyTexts: MessageTable = {
  "privacy.obfuscateValues": "Sakrij vrijednosti",
  "privacy.obfuscatedValue": "••••",
};
