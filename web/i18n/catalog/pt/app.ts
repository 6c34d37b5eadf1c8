// Texts of the interface in Portuguese: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "O seu património, no seu dispositivo",
  "app.pageRestartedTitle": "A janela foi reiniciada",
  "app.pageRestartedMessage": "O conteúdo da janela parou inesperadamente e foi recarregado. As alterações feitas desde a última gravação foram perdidas.",
  "app.pageRestartedReopened": "O documento foi reaberto tal como foi gravado pela última vez.",
  "app.pageRestartedNotReopened": "O documento não foi reaberto porque a janela parou novamente pouco depois do reinício anterior. Pode reabri-lo a partir dos ficheiros recentes.",
};
