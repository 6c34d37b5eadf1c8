// Texts of the interface in Dutch: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Bestandsversleuteling",
  "file.encryption.unencrypted": "Onversleuteld bestand",
  "file.encryption.encrypted": "Versleuteld bestand",
  "file.encryption.unlockAction": "Ontgrendelen",
  "file.encryption.enableAction": "Bestand versleutelen",
  "file.encryption.changeAction": "Wachtwoord wijzigen",
  "file.encryption.disableAction": "Versleuteling verwijderen",
  "file.encryption.password": "Wachtwoord",
  "file.encryption.currentPassword": "Huidig wachtwoord",
  "file.encryption.newPassword": "Nieuw wachtwoord",
  "file.encryption.confirmPassword": "Wachtwoord bevestigen",
};
