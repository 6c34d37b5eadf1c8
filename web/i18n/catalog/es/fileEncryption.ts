// Texts of the interface in Spanish: file encryption.

import type { MessageTable } from "../types";

export const fileEncryptionMessages: MessageTable = {
  "file.encryption.section": "Cifrado del archivo",
  "file.encryption.unencrypted": "Archivo sin cifrar",
  "file.encryption.encrypted": "Archivo cifrado",
  "file.encryption.unlockAction": "Desbloquear",
  "file.encryption.enableAction": "Cifrar el archivo",
  "file.encryption.changeAction": "Cambiar la contraseña",
  "file.encryption.disableAction": "Quitar el cifrado",
  "file.encryption.password": "Contraseña",
  "file.encryption.currentPassword": "Contraseña actual",
  "file.encryption.newPassword": "Nueva contraseña",
  "file.encryption.confirmPassword": "Confirmar la contraseña",
};
