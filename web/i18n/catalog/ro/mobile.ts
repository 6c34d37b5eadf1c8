// Texts of the interface in Romanian: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Meniu",
  "mobile.back": "Înapoi",
  "mobile.primaryActions": "Acțiuni principale",
  "mobile.fileActions": "Fișier",
  "mobile.portfolioActions": "Portofoliu",
  "mobile.passiveIncomeShort": "Venit",
  "mobile.more": "Mai mult",
  "mobile.backDiscardChanges": "Renunțați la modificările din acest formular?",
  "mobile.updatedFromProvider": "Actualizat din {provider}",
};
