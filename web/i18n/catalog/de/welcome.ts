// Texts of the interface in German: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Alle Rechte vorbehalten.",
  "welcome.createText": "Erstellen Sie eine neue Vermögensdatei auf Ihrem Gerät.",
  "welcome.androidMemoryText": "Erstellen Sie ein Portfolio, das im privaten Speicher der App auf diesem Gerät liegt.",
  "welcome.androidDurableFileText": "Erstellen Sie ein Portfolio und wählen Sie seine dauerhafte .nestkeep-Datei. Nestkeep führt eine automatische Arbeitskopie für die Offline-Nutzung.",
  "welcome.androidPrivateDocument": "Nestkeep-Datei auf Android",
  "welcome.createTitle": "Neues Portfolio erstellen",
  "welcome.dataLocal": "Ihre Daten bleiben unter Ihrer Kontrolle.",
  "welcome.local": "100 % lokal",
  "welcome.newPortfolio": "Neues Portfolio",
  "welcome.openFile": "Datei öffnen",
  "welcome.openText": "Öffnen Sie eine vorhandene Vermögensdatei (.nestkeep).",
  "welcome.openTitle": "Portfolio öffnen",
  "welcome.promiseStart": "Verwalten Sie Ihr Vermögen lokal und mit voller ",
  "welcome.promiseStrong": "Vertraulichkeit.",
  "welcome.subtitle": "Öffnen Sie ein vorhandenes Portfolio oder erstellen Sie ein neues, um zu beginnen.",
  "welcome.title": "Willkommen bei Nestkeep",
  "welcome.updateAvailable": "Update verfügbar",
  "welcome.updateDownload": "Update öffnen",
  "welcome.version": "Version",
};
