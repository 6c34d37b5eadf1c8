// Texts of the interface in Portuguese: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Encriptação do ficheiro",
  "file.encryption.unencrypted": "Ficheiro não encriptado",
  "file.encryption.encrypted": "Ficheiro encriptado",
  "file.encryption.unlockAction": "Desbloquear",
  "file.encryption.enableAction": "Encriptar o ficheiro",
  "file.encryption.changeAction": "Alterar a palavra-passe",
  "file.encryption.disableAction": "Remover a encriptação",
  "file.encryption.password": "Palavra-passe",
  "file.encryption.currentPassword": "Palavra-passe atual",
  "file.encryption.newPassword": "Nova palavra-passe",
  "file.encryption.confirmPassword": "Confirmar a palavra-passe",
};
