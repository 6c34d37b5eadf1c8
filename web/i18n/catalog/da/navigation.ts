// Texts of the interface in Danish: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Afsnitsnavigation",
  "navigation.collapse": "Skjul navigationen",
  "navigation.expand": "Vis navigationen",
};
