// Texts of the interface in Spanish: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Acerca de...",
  "about.title": "Acerca de Nestkeep",
  "about.version": "Versión",
  "about.logoAlt": "Logotipo de Corvane Software",
  "about.developedBy": "Desarrollado por",
  "about.localPromise": "100 % local · Sus datos permanecen bajo su control",
  "about.localSubtitle": "Gestión patrimonial local y privada",
  "about.officialSite": "Sitio web oficial",
};
