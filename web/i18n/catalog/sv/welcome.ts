// Texts of the interface in Swedish: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Alla rättigheter förbehållna.",
  "welcome.createText": "Skapa en ny förmögenhetsfil på din enhet.",
  "welcome.androidMemoryText": "Skapa en portfölj som sparas i appens privata lagring på den här enheten.",
  "welcome.androidDurableFileText": "Skapa en portfölj och välj dess beständiga .nestkeep-fil. Nestkeep sparar en automatisk arbetskopia för användning offline.",
  "welcome.androidPrivateDocument": "Nestkeep-fil på Android",
  "welcome.createTitle": "Skapa en ny portfölj",
  "welcome.dataLocal": "Dina data förblir under din kontroll.",
  "welcome.local": "100 % lokalt",
  "welcome.newPortfolio": "Ny portfölj",
  "welcome.openFile": "Öppna en fil",
  "welcome.openText": "Öppna en befintlig förmögenhetsfil (.nestkeep).",
  "welcome.openTitle": "Öppna en portfölj",
  "welcome.promiseStart": "Förvalta din förmögenhet lokalt och med fullständig ",
  "welcome.promiseStrong": "integritet.",
  "welcome.subtitle": "Öppna en befintlig portfölj eller skapa en ny för att komma igång.",
  "welcome.title": "Välkommen till Nestkeep",
  "welcome.updateAvailable": "Uppdatering tillgänglig",
  "welcome.updateDownload": "Öppna uppdateringen",
  "welcome.version": "Version",
};
