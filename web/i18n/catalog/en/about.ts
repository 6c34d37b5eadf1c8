// Texts of the interface in English: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "About...",
  "about.title": "About Nestkeep",
  "about.version": "Version",
  "about.logoAlt": "Corvane Software logo",
  "about.developedBy": "Developed by",
  "about.localPromise": "100% local · Your data remains under your control",
  "about.localSubtitle": "Local and private wealth management",
  "about.officialSite": "Official website",
};
