// Texts of the interface in Lithuanian: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Failo šifravimas",
  "file.encryption.unencrypted": "Nešifruotas failas",
  "file.encryption.encrypted": "Šifruotas failas",
  "file.encryption.unlockAction": "Atrakinti",
  "file.encryption.enableAction": "Šifruoti failą",
  "file.encryption.changeAction": "Keisti slaptažodį",
  "file.encryption.disableAction": "Pašalinti šifravimą",
  "file.encryption.password": "Slaptažodis",
  "file.encryption.currentPassword": "Dabartinis slaptažodis",
  "file.encryption.newPassword": "Naujas slaptažodis",
  "file.encryption.confirmPassword": "Patvirtinkite slaptažodį",
};
