// Texts of the interface in Lithuanian: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Skyrių naršymas",
  "navigation.collapse": "Sutraukti naršymą",
  "navigation.expand": "Išskleisti naršymą",
};
