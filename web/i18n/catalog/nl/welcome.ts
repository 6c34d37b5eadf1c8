// Texts of the interface in Dutch: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Alle rechten voorbehouden.",
  "welcome.createText": "Maak een nieuw vermogensbestand aan op uw apparaat.",
  "welcome.androidMemoryText": "Maak een portefeuille aan die in de privéopslag van de app op dit apparaat wordt bewaard.",
  "welcome.androidDurableFileText": "Maak een portefeuille aan en kies het blijvende .nestkeep-bestand. Nestkeep bewaart een automatische werkkopie voor offline gebruik.",
  "welcome.androidPrivateDocument": "Nestkeep-bestand op Android",
  "welcome.createTitle": "Nieuwe portefeuille aanmaken",
  "welcome.dataLocal": "Uw gegevens blijven onder uw controle.",
  "welcome.local": "100% lokaal",
  "welcome.newPortfolio": "Nieuwe portefeuille",
  "welcome.openFile": "Bestand openen",
  "welcome.openText": "Open een bestaand vermogensbestand (.nestkeep).",
  "welcome.openTitle": "Portefeuille openen",
  "welcome.promiseStart": "Beheer uw vermogen lokaal en met volledige ",
  "welcome.promiseStrong": "privacy.",
  "welcome.subtitle": "Open een bestaande portefeuille of maak een nieuwe aan om te beginnen.",
  "welcome.title": "Welkom bij Nestkeep",
  "welcome.updateAvailable": "Update beschikbaar",
  "welcome.updateDownload": "Update openen",
  "welcome.version": "Versie",
};
