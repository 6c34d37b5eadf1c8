// Texts of the interface in German: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Über...",
  "about.title": "Über Nestkeep",
  "about.version": "Version",
  "about.logoAlt": "Logo von Corvane Software",
  "about.developedBy": "Entwickelt von",
  "about.localPromise": "100 % lokal · Ihre Daten bleiben unter Ihrer Kontrolle",
  "about.localSubtitle": "Lokale und private Vermögensverwaltung",
  "about.officialSite": "Offizielle Website",
};
