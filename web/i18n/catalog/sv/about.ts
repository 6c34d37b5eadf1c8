// Texts of the interface in Swedish: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Om...",
  "about.title": "Om Nestkeep",
  "about.version": "Version",
  "about.logoAlt": "Corvane Softwares logotyp",
  "about.developedBy": "Utvecklad av",
  "about.localPromise": "100 % lokalt · Dina data förblir under din kontroll",
  "about.localSubtitle": "Lokal och privat förmögenhetsförvaltning",
  "about.officialSite": "Officiell webbplats",
};
