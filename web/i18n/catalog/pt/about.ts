// Texts of the interface in Portuguese: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Acerca de...",
  "about.title": "Acerca do Nestkeep",
  "about.version": "Versão",
  "about.logoAlt": "Logótipo da Corvane Software",
  "about.developedBy": "Desenvolvido por",
  "about.localPromise": "100% local · Os seus dados permanecem sob o seu controlo",
  "about.localSubtitle": "Gestão de património local e privada",
  "about.officialSite": "Site oficial",
};
