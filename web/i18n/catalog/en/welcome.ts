// Texts of the interface in English: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. All rights reserved.",
  "welcome.createText": "Create a new wealth file on your device.",
  "welcome.androidMemoryText": "Create a portfolio kept in the app’s private storage on this device.",
  "welcome.androidDurableFileText": "Create a portfolio and choose its durable .nestkeep file. Nestkeep keeps an automatic working copy for offline use.",
  "welcome.androidPrivateDocument": "Nestkeep file on Android",
  "welcome.createTitle": "Create a new portfolio",
  "welcome.dataLocal": "Your data remains under your control.",
  "welcome.local": "100% local",
  "welcome.newPortfolio": "New portfolio",
  "welcome.openFile": "Open a file",
  "welcome.openText": "Open an existing wealth file (.nestkeep).",
  "welcome.openTitle": "Open a portfolio",
  "welcome.promiseStart": "Manage your wealth locally and with full ",
  "welcome.promiseStrong": "privacy.",
  "welcome.subtitle": "Open an existing portfolio or create a new one to get started.",
  "welcome.title": "Welcome to Nestkeep",
  "welcome.updateAvailable": "Update available",
  "welcome.updateDownload": "Open update",
  "welcome.version": "Version",
};
