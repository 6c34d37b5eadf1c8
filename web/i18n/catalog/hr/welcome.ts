// Texts of the interface in Croatian: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Sva prava pridržana.",
  "welcome.createText": "Stvorite novu datoteku imovine na svojem uređaju.",
  "welcome.androidMemoryText": "Stvorite portfelj koji se čuva u privatnoj memoriji aplikacije na ovom uređaju.",
  "welcome.androidDurableFileText": "Stvorite portfelj i odaberite njegovu trajnu datoteku .nestkeep. Nestkeep čuva automatsku radnu kopiju za izvanmrežno korištenje.",
  "welcome.androidPrivateDocument": "Datoteka Nestkeep na Androidu",
  "welcome.createTitle": "Stvori novi portfelj",
  "welcome.dataLocal": "Vaši podaci ostaju pod Vašom kontrolom.",
  "welcome.local": "100 % lokalno",
  "welcome.newPortfolio": "Novi portfelj",
  "welcome.openFile": "Otvori datoteku",
  "welcome.openText": "Otvorite postojeću datoteku imovine (.nestkeep).",
  "welcome.openTitle": "Otvori portfelj",
  "welcome.promiseStart": "Upravljajte svojom imovinom lokalno i uz potpunu ",
  "welcome.promiseStrong": "privatnost.",
  "welcome.subtitle": "Otvorite postojeći portfelj ili stvorite novi za početak.",
  "welcome.title": "Dobro došli u Nestkeep",
  "welcome.updateAvailable": "Dostupno je ažuriranje",
  "welcome.updateDownload": "Otvori ažuriranje",
  "welcome.version": "Verzija",
};
