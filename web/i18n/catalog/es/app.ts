// Texts of the interface in Spanish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Su patrimonio, en su dispositivo",
  "app.pageRestartedTitle": "La ventana se ha reiniciado",
  "app.pageRestartedMessage": "El contenido de la ventana se detuvo de forma inesperada y se ha vuelto a cargar. Los cambios realizados desde el último guardado se han perdido.",
  "app.pageRestartedReopened": "El documento se ha vuelto a abrir tal como se guardó por última vez.",
  "app.pageRestartedNotReopened": "El documento no se ha vuelto a abrir porque la ventana se detuvo de nuevo poco después del reinicio anterior. Puede volver a abrirlo desde los archivos recientes.",
};
