// Texts of the interface in Romanian: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Toate drepturile rezervate.",
  "welcome.createText": "Creați un nou fișier de avere pe dispozitivul dumneavoastră.",
  "welcome.androidMemoryText": "Creați un portofoliu păstrat în spațiul de stocare privat al aplicației pe acest dispozitiv.",
  "welcome.androidDurableFileText": "Creați un portofoliu și alegeți fișierul său .nestkeep permanent. Nestkeep păstrează o copie de lucru automată pentru utilizare offline.",
  "welcome.androidPrivateDocument": "Fișier Nestkeep pe Android",
  "welcome.createTitle": "Creați un portofoliu nou",
  "welcome.dataLocal": "Datele dumneavoastră rămân sub controlul dumneavoastră.",
  "welcome.local": "100% local",
  "welcome.newPortfolio": "Portofoliu nou",
  "welcome.openFile": "Deschideți un fișier",
  "welcome.openText": "Deschideți un fișier de avere existent (.nestkeep).",
  "welcome.openTitle": "Deschideți un portofoliu",
  "welcome.promiseStart": "Gestionați-vă averea local și cu deplină ",
  "welcome.promiseStrong": "confidențialitate.",
  "welcome.subtitle": "Deschideți un portofoliu existent sau creați unul nou pentru a începe.",
  "welcome.title": "Bun venit în Nestkeep",
  "welcome.updateAvailable": "Actualizare disponibilă",
  "welcome.updateDownload": "Deschideți actualizarea",
  "welcome.version": "Versiunea",
};
