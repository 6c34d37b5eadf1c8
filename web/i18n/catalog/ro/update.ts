// Texts of the interface in Romanian: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Căutați actualizări",
  "update.title": "Actualizare Nestkeep",
  "update.checking": "Se caută o actualizare...",
  "update.checkingHint": "Nestkeep contactează serviciul securizat de actualizare.",
  "update.upToDate": "Nestkeep este actualizat",
  "update.currentVersion": "Versiunea curentă:",
  "update.newVersion": "Versiune nouă:",
  "update.available": "Este disponibilă o versiune nouă",
  "update.published": "Publicată pe",
  "update.notes": "Noutăți",
  "update.unsavedWarning": "Modificările dumneavoastră vor fi salvate înainte de instalare.",
  "update.downloading": "Se descarcă actualizarea...",
  "update.preparing": "Se pregătește descărcarea",
  "update.installing": "Se instalează actualizarea...",
  "update.restarting": "Aplicația va reporni automat.",
  "update.error": "Actualizarea nu a putut fi verificată sau instalată",
  "update.errorHint": "Verificați conexiunea la internet, apoi încercați din nou.",
  "update.later": "Mai târziu",
  "update.install": "Descărcați și instalați",
  "update.saveAndInstall": "Salvați și instalați",
  "update.retry": "Încercați din nou",
};
