// Texts of the interface in French: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Votre patrimoine, sur votre appareil",
  "app.pageRestartedTitle": "La fenêtre a été redémarrée",
  "app.pageRestartedMessage": "Le contenu de la fenêtre s’est arrêté de manière inattendue et a été rechargé. Les modifications faites depuis le dernier enregistrement sont perdues.",
  "app.pageRestartedReopened": "Le document a été rouvert tel qu’il était au dernier enregistrement.",
  "app.pageRestartedNotReopened": "Le document n’a pas été rouvert, car la fenêtre s’est de nouveau arrêtée peu après le redémarrage précédent. Vous pouvez le rouvrir depuis les fichiers récents.",
};
