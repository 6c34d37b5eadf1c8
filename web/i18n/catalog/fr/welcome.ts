// Texts of the interface in French: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Tous droits réservés.",
  "welcome.createText": "Créez un nouveau fichier de patrimoine sur votre appareil.",
  "welcome.androidMemoryText": "Créez un portefeuille conservé dans la mémoire privée de l’application sur cet appareil.",
  "welcome.androidDurableFileText": "Créez un portefeuille et choisissez son fichier .nestkeep durable. Nestkeep conserve une copie de travail automatique pour une utilisation hors ligne.",
  "welcome.androidPrivateDocument": "Fichier Nestkeep sur Android",
  "welcome.createTitle": "Créer un nouveau portefeuille",
  "welcome.dataLocal": "Vos données restent sous votre contrôle.",
  "welcome.local": "100 % local",
  "welcome.newPortfolio": "Nouveau portefeuille",
  "welcome.openFile": "Ouvrir un fichier",
  "welcome.openText": "Ouvrez un fichier de patrimoine existant (.nestkeep).",
  "welcome.openTitle": "Ouvrir un portefeuille",
  "welcome.promiseStart": "Gérez votre patrimoine en local et en toute ",
  "welcome.promiseStrong": "confidentialité.",
  "welcome.subtitle": "Ouvrez un portefeuille existant ou créez-en un nouveau pour commencer.",
  "welcome.title": "Bienvenue dans Nestkeep",
  "welcome.updateAvailable": "Mise à jour disponible",
  "welcome.updateDownload": "Ouvrir la mise à jour",
  "welcome.version": "Version",
};
