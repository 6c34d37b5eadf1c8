// Texts of the interface in Croatian: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Provjeri ažuriranja",
  "update.title": "Ažuriranje aplikacije Nestkeep",
  "update.checking": "Provjera ažuriranja...",
  "update.checkingHint": "Nestkeep se povezuje sa sigurnom uslugom ažuriranja.",
  "update.upToDate": "Nestkeep je ažuran",
  "update.currentVersion": "Trenutačna verzija:",
  "update.newVersion": "Nova verzija:",
  "update.available": "Dostupna je nova verzija",
  "update.published": "Objavljeno",
  "update.notes": "Novosti",
  "update.unsavedWarning": "Vaše će se promjene spremiti prije instalacije.",
  "update.downloading": "Preuzimanje ažuriranja...",
  "update.preparing": "Priprema preuzimanja",
  "update.installing": "Instaliranje ažuriranja...",
  "update.restarting": "Aplikacija će se automatski ponovno pokrenuti.",
  "update.error": "Ažuriranje nije bilo moguće provjeriti ni instalirati",
  "update.errorHint": "Provjerite internetsku vezu, a zatim pokušajte ponovno.",
  "update.later": "Kasnije",
  "update.install": "Preuzmi i instaliraj",
  "update.saveAndInstall": "Spremi i instaliraj",
  "update.retry": "Pokušaj ponovno",
};
