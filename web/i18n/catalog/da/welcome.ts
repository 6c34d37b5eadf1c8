// Texts of the interface in Danish: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Alle rettigheder forbeholdes.",
  "welcome.createText": "Opret en ny formuefil på din enhed.",
  "welcome.androidMemoryText": "Opret en portefølje, der gemmes i appens private lager på denne enhed.",
  "welcome.androidDurableFileText": "Opret en portefølje, og vælg dens varige .nestkeep-fil. Nestkeep gemmer en automatisk arbejdskopi til brug offline.",
  "welcome.androidPrivateDocument": "Nestkeep-fil på Android",
  "welcome.createTitle": "Opret en ny portefølje",
  "welcome.dataLocal": "Dine data forbliver under din kontrol.",
  "welcome.local": "100 % lokalt",
  "welcome.newPortfolio": "Ny portefølje",
  "welcome.openFile": "Åbn en fil",
  "welcome.openText": "Åbn en eksisterende formuefil (.nestkeep).",
  "welcome.openTitle": "Åbn en portefølje",
  "welcome.promiseStart": "Forvalt din formue lokalt og med fuldt ",
  "welcome.promiseStrong": "privatliv.",
  "welcome.subtitle": "Åbn en eksisterende portefølje, eller opret en ny for at komme i gang.",
  "welcome.title": "Velkommen til Nestkeep",
  "welcome.updateAvailable": "Opdatering tilgængelig",
  "welcome.updateDownload": "Åbn opdateringen",
  "welcome.version": "Version",
};
