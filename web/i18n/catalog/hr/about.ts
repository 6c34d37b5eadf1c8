// Texts of the interface in Croatian: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "O programu...",
  "about.title": "O aplikaciji Nestkeep",
  "about.version": "Verzija",
  "about.logoAlt": "Logotip tvrtke Corvane Software",
  "about.developedBy": "Razvila je",
  "about.localPromise": "100 % lokalno · Vaši podaci ostaju pod Vašom kontrolom",
  "about.localSubtitle": "Lokalno i privatno upravljanje imovinom",
  "about.officialSite": "Službena web-stranica",
};
