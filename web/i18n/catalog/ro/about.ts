// Texts of the interface in Romanian: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Despre...",
  "about.title": "Despre Nestkeep",
  "about.version": "Versiunea",
  "about.logoAlt": "Sigla Corvane Software",
  "about.developedBy": "Dezvoltat de",
  "about.localPromise": "100% local · Datele dumneavoastră rămân sub controlul dumneavoastră",
  "about.localSubtitle": "Gestionarea averii locală și privată",
  "about.officialSite": "Site oficial",
};
