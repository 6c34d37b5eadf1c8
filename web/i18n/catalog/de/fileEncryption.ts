// Texts of the interface in German: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Dateiverschlüsselung",
  "file.encryption.unencrypted": "Unverschlüsselte Datei",
  "file.encryption.encrypted": "Verschlüsselte Datei",
  "file.encryption.unlockAction": "Entsperren",
  "file.encryption.enableAction": "Datei verschlüsseln",
  "file.encryption.changeAction": "Passwort ändern",
  "file.encryption.disableAction": "Verschlüsselung entfernen",
  "file.encryption.password": "Passwort",
  "file.encryption.currentPassword": "Aktuelles Passwort",
  "file.encryption.newPassword": "Neues Passwort",
  "file.encryption.confirmPassword": "Passwort bestätigen",
};
