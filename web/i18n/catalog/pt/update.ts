// Texts of the interface in Portuguese: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Procurar atualizações",
  "update.title": "Atualização do Nestkeep",
  "update.checking": "A procurar uma atualização...",
  "update.checkingHint": "O Nestkeep está a contactar o serviço de atualização seguro.",
  "update.upToDate": "O Nestkeep está atualizado",
  "update.currentVersion": "Versão atual:",
  "update.newVersion": "Nova versão:",
  "update.available": "Está disponível uma nova versão",
  "update.published": "Publicada em",
  "update.notes": "Novidades",
  "update.unsavedWarning": "As suas alterações serão guardadas antes da instalação.",
  "update.downloading": "A transferir a atualização...",
  "update.preparing": "A preparar a transferência",
  "update.installing": "A instalar a atualização...",
  "update.restarting": "A aplicação será reiniciada automaticamente.",
  "update.error": "Não foi possível verificar nem instalar a atualização",
  "update.errorHint": "Verifique a sua ligação à Internet e tente novamente.",
  "update.later": "Mais tarde",
  "update.install": "Transferir e instalar",
  "update.saveAndInstall": "Guardar e instalar",
  "update.retry": "Tentar novamente",
};
