// Texts of the interface in French: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "À propos...",
  "about.title": "À propos de Nestkeep",
  "about.version": "Version",
  "about.logoAlt": "Logo de Corvane Software",
  "about.developedBy": "Développé par",
  "about.localPromise": "100 % local · Vos données restent sous votre contrôle",
  "about.localSubtitle": "Gestion de patrimoine locale et privée",
  "about.officialSite": "Site officiel",
};
