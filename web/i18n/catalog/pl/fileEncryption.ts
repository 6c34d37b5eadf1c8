// Texts of the interface in Polish: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Szyfrowanie pliku",
  "file.encryption.unencrypted": "Plik niezaszyfrowany",
  "file.encryption.encrypted": "Plik zaszyfrowany",
  "file.encryption.unlockAction": "Odblokuj",
  "file.encryption.enableAction": "Zaszyfruj plik",
  "file.encryption.changeAction": "Zmień hasło",
  "file.encryption.disableAction": "Usuń szyfrowanie",
  "file.encryption.password": "Hasło",
  "file.encryption.currentPassword": "Bieżące hasło",
  "file.encryption.newPassword": "Nowe hasło",
  "file.encryption.confirmPassword": "Potwierdź hasło",
};
