// Texts of the interface in Italian: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Tutti i diritti riservati.",
  "welcome.createText": "Crea un nuovo file del patrimonio sul tuo dispositivo.",
  "welcome.androidMemoryText": "Crea un portafoglio conservato nella memoria privata dell’app su questo dispositivo.",
  "welcome.androidDurableFileText": "Crea un portafoglio e scegli il suo file .nestkeep permanente. Nestkeep conserva una copia di lavoro automatica per l’uso offline.",
  "welcome.androidPrivateDocument": "File Nestkeep su Android",
  "welcome.createTitle": "Crea un nuovo portafoglio",
  "welcome.dataLocal": "I tuoi dati restano sotto il tuo controllo.",
  "welcome.local": "100% locale",
  "welcome.newPortfolio": "Nuovo portafoglio",
  "welcome.openFile": "Apri un file",
  "welcome.openText": "Apri un file del patrimonio esistente (.nestkeep).",
  "welcome.openTitle": "Apri un portafoglio",
  "welcome.promiseStart": "Gestisci il tuo patrimonio in locale e in totale ",
  "welcome.promiseStrong": "riservatezza.",
  "welcome.subtitle": "Apri un portafoglio esistente o creane uno nuovo per iniziare.",
  "welcome.title": "Benvenuto in Nestkeep",
  "welcome.updateAvailable": "Aggiornamento disponibile",
  "welcome.updateDownload": "Apri l’aggiornamento",
  "welcome.version": "Versione",
};
