// Texts of the interface in German: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menü",
  "mobile.back": "Zurück",
  "mobile.primaryActions": "Hauptaktionen",
  "mobile.fileActions": "Datei",
  "mobile.portfolioActions": "Portfolio",
  "mobile.passiveIncomeShort": "Einkommen",
  "mobile.more": "Mehr",
  "mobile.backDiscardChanges": "Die Änderungen in diesem Formular verwerfen?",
  "mobile.updatedFromProvider": "Aktualisiert über {provider}",
};
