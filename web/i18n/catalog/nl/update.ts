// Texts of the interface in Dutch: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Controleren op updates",
  "update.title": "Nestkeep-update",
  "update.checking": "Zoeken naar een update...",
  "update.checkingHint": "Nestkeep maakt verbinding met de beveiligde updatedienst.",
  "update.upToDate": "Nestkeep is up-to-date",
  "update.currentVersion": "Huidige versie:",
  "update.newVersion": "Nieuwe versie:",
  "update.available": "Er is een nieuwe versie beschikbaar",
  "update.published": "Gepubliceerd op",
  "update.notes": "Wat is er nieuw",
  "update.unsavedWarning": "Uw wijzigingen worden vóór de installatie opgeslagen.",
  "update.downloading": "Update downloaden...",
  "update.preparing": "Download voorbereiden",
  "update.installing": "Update installeren...",
  "update.restarting": "De toepassing wordt automatisch opnieuw gestart.",
  "update.error": "De update kon niet worden gecontroleerd of geïnstalleerd",
  "update.errorHint": "Controleer uw internetverbinding en probeer het opnieuw.",
  "update.later": "Later",
  "update.install": "Downloaden en installeren",
  "update.saveAndInstall": "Opslaan en installeren",
  "update.retry": "Opnieuw proberen",
};
