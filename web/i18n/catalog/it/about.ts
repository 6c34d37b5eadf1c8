// Texts of the interface in Italian: about dialog.

import type { MessageTable } from "../types";

export const aboutTexts: MessageTable = {
  "about.action": "Informazioni...",
  "about.title": "Informazioni su Nestkeep",
  "about.version": "Versione",
  "about.logoAlt": "Logo di Corvane Software",
  "about.developedBy": "Sviluppato da",
  "about.localPromise": "100% locale · I tuoi dati restano sotto il tuo controllo",
  "about.localSubtitle": "Gestione patrimoniale locale e privata",
  "about.officialSite": "Sito ufficiale",
};
