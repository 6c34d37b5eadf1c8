// Texts of the interface in Czech: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Váš majetek ve vašem zařízení",
  "app.pageRestartedTitle": "Okno bylo znovu spuštěno",
  "app.pageRestartedMessage": "Obsah okna se neočekávaně zastavil a byl znovu načten. Změny provedené od posledního uložení jsou ztraceny.",
  "app.pageRestartedReopened": "Dokument byl znovu otevřen ve stavu posledního uložení.",
  "app.pageRestartedNotReopened": "Dokument nebyl znovu otevřen, protože se okno krátce po předchozím restartu znovu zastavilo. Můžete jej znovu otevřít ze seznamu nedávných souborů.",
};
