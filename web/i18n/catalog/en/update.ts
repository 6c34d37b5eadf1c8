// Texts of the interface in English: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Check for updates",
  "update.title": "Nestkeep update",
  "update.checking": "Checking for an update...",
  "update.checkingHint": "Nestkeep is contacting the secure update service.",
  "update.upToDate": "Nestkeep is up to date",
  "update.currentVersion": "Current version:",
  "update.newVersion": "New version:",
  "update.available": "A new version is available",
  "update.published": "Published on",
  "update.notes": "What's new",
  "update.unsavedWarning": "Your changes will be saved before installation.",
  "update.downloading": "Downloading the update...",
  "update.preparing": "Preparing download",
  "update.installing": "Installing the update...",
  "update.restarting": "The application will restart automatically.",
  "update.error": "The update could not be checked or installed",
  "update.errorHint": "Check your Internet connection, then try again.",
  "update.later": "Later",
  "update.install": "Download and install",
  "update.saveAndInstall": "Save and install",
  "update.retry": "Try again",
};
