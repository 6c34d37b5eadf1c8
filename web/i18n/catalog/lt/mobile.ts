// Texts of the interface in Lithuanian: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Meniu",
  "mobile.back": "Atgal",
  "mobile.primaryActions": "Pagrindiniai veiksmai",
  "mobile.fileActions": "Failas",
  "mobile.portfolioActions": "Portfelis",
  "mobile.passiveIncomeShort": "Pajamos",
  "mobile.more": "Daugiau",
  "mobile.backDiscardChanges": "Atmesti šios formos pakeitimus?",
  "mobile.updatedFromProvider": "Atnaujinta iš {provider}",
};
