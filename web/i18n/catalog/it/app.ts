// Texts of the interface in Italian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Il tuo patrimonio, sul tuo dispositivo",
  "app.pageRestartedTitle": "La finestra è stata riavviata",
  "app.pageRestartedMessage": "Il contenuto della finestra si è interrotto inaspettatamente ed è stato ricaricato. Le modifiche apportate dopo l’ultimo salvataggio sono andate perse.",
  "app.pageRestartedReopened": "Il documento è stato riaperto com’era all’ultimo salvataggio.",
  "app.pageRestartedNotReopened": "Il documento non è stato riaperto perché la finestra si è interrotta di nuovo poco dopo il riavvio precedente. Puoi riaprirlo dai file recenti.",
};
