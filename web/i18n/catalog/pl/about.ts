// Texts of the interface in Polish: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "O programie...",
  "about.title": "O programie Nestkeep",
  "about.version": "Wersja",
  "about.logoAlt": "Logo Corvane Software",
  "about.developedBy": "Opracowane przez",
  "about.localPromise": "W 100% lokalnie · Twoje dane pozostają pod Twoją kontrolą",
  "about.localSubtitle": "Lokalne i prywatne zarządzanie majątkiem",
  "about.officialSite": "Oficjalna strona internetowa",
};
