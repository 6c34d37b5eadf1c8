// Texts of the interface in Italian: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Crittografia del file",
  "file.encryption.unencrypted": "File non crittografato",
  "file.encryption.encrypted": "File crittografato",
  "file.encryption.unlockAction": "Sblocca",
  "file.encryption.enableAction": "Crittografa il file",
  "file.encryption.changeAction": "Cambia la password",
  "file.encryption.disableAction": "Rimuovi la crittografia",
  "file.encryption.password": "Password",
  "file.encryption.currentPassword": "Password attuale",
  "file.encryption.newPassword": "Nuova password",
  "file.encryption.confirmPassword": "Conferma la password",
};
