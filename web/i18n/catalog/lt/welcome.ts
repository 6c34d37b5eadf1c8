// Texts of the interface in Lithuanian: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Visos teisės saugomos.",
  "welcome.createText": "Sukurkite naują turto failą savo įrenginyje.",
  "welcome.androidMemoryText": "Sukurkite portfelį, saugomą privačioje programos atmintyje šiame įrenginyje.",
  "welcome.androidDurableFileText": "Sukurkite portfelį ir pasirinkite jo nuolatinį .nestkeep failą. Nestkeep saugo automatinę darbinę kopiją naudojimui neprisijungus.",
  "welcome.androidPrivateDocument": "Nestkeep failas „Android“ įrenginyje",
  "welcome.createTitle": "Sukurti naują portfelį",
  "welcome.dataLocal": "Jūsų duomenys lieka jūsų kontroliuojami.",
  "welcome.local": "100 % vietinė",
  "welcome.newPortfolio": "Naujas portfelis",
  "welcome.openFile": "Atidaryti failą",
  "welcome.openText": "Atidarykite esamą turto failą (.nestkeep).",
  "welcome.openTitle": "Atidaryti portfelį",
  "welcome.promiseStart": "Valdykite savo turtą vietoje ir užtikrindami visišką ",
  "welcome.promiseStrong": "privatumą.",
  "welcome.subtitle": "Norėdami pradėti, atidarykite esamą portfelį arba sukurkite naują.",
  "welcome.title": "Sveiki atvykę į Nestkeep",
  "welcome.updateAvailable": "Yra naujinys",
  "welcome.updateDownload": "Atidaryti naujinį",
  "welcome.version": "Versija",
};
