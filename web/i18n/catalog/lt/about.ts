// Texts of the interface in Lithuanian: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Apie...",
  "about.title": "Apie Nestkeep",
  "about.version": "Versija",
  "about.logoAlt": "Corvane Software logotipas",
  "about.developedBy": "Sukūrė",
  "about.localPromise": "100 % vietinė · Jūsų duomenys lieka jūsų kontroliuojami",
  "about.localSubtitle": "Vietinis ir privatus turto valdymas",
  "about.officialSite": "Oficiali svetainė",
};
