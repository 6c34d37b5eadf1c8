// Texts of the interface in Italian: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Cerca aggiornamenti",
  "update.title": "Aggiornamento di Nestkeep",
  "update.checking": "Ricerca di un aggiornamento...",
  "update.checkingHint": "Nestkeep sta contattando il servizio di aggiornamento sicuro.",
  "update.upToDate": "Nestkeep è aggiornato",
  "update.currentVersion": "Versione attuale:",
  "update.newVersion": "Nuova versione:",
  "update.available": "È disponibile una nuova versione",
  "update.published": "Pubblicata il",
  "update.notes": "Novità",
  "update.unsavedWarning": "Le modifiche verranno salvate prima dell’installazione.",
  "update.downloading": "Download dell’aggiornamento...",
  "update.preparing": "Preparazione del download",
  "update.installing": "Installazione dell’aggiornamento...",
  "update.restarting": "L’applicazione si riavvierà automaticamente.",
  "update.error": "Impossibile verificare o installare l’aggiornamento",
  "update.errorHint": "Verifica la connessione a Internet, quindi riprova.",
  "update.later": "Più tardi",
  "update.install": "Scarica e installa",
  "update.saveAndInstall": "Salva e installa",
  "update.retry": "Riprova",
};
