// Texts of the interface in Czech: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "O aplikaci...",
  "about.title": "O aplikaci Nestkeep",
  "about.version": "Verze",
  "about.logoAlt": "Logo společnosti Corvane Software",
  "about.developedBy": "Vyvinula společnost",
  "about.localPromise": "100% lokálně · Vaše data zůstávají pod vaší kontrolou",
  "about.localSubtitle": "Místní a soukromá správa majetku",
  "about.officialSite": "Oficiální web",
};
