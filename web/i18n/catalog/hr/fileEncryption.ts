// Texts of the interface in Croatian: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Šifriranje datoteke",
  "file.encryption.unencrypted": "Nešifrirana datoteka",
  "file.encryption.encrypted": "Šifrirana datoteka",
  "file.encryption.unlockAction": "Otključaj",
  "file.encryption.enableAction": "Šifriraj datoteku",
  "file.encryption.changeAction": "Promijeni lozinku",
  "file.encryption.disableAction": "Ukloni šifriranje",
  "file.encryption.password": "Lozinka",
  "file.encryption.currentPassword": "Trenutačna lozinka",
  "file.encryption.newPassword": "Nova lozinka",
  "file.encryption.confirmPassword": "Potvrdite lozinku",
};
