// Texts of the interface in Danish: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Om...",
  "about.title": "Om Nestkeep",
  "about.version": "Version",
  "about.logoAlt": "Corvane Softwares logo",
  "about.developedBy": "Udviklet af",
  "about.localPromise": "100 % lokalt · Dine data forbliver under din kontrol",
  "about.localSubtitle": "Lokal og privat formueforvaltning",
  "about.officialSite": "Officielt websted",
};
