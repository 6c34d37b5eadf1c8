// Texts of the interface in Dutch: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Over...",
  "about.title": "Over Nestkeep",
  "about.version": "Versie",
  "about.logoAlt": "Logo van Corvane Software",
  "about.developedBy": "Ontwikkeld door",
  "about.localPromise": "100% lokaal · Uw gegevens blijven onder uw controle",
  "about.localSubtitle": "Lokaal en privé vermogensbeheer",
  "about.officialSite": "Officiële website",
};
