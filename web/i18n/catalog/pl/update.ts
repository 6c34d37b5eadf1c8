// Texts of the interface in Polish: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Sprawdź aktualizacje",
  "update.title": "Aktualizacja Nestkeep",
  "update.checking": "Sprawdzanie dostępności aktualizacji...",
  "update.checkingHint": "Nestkeep łączy się z bezpieczną usługą aktualizacji.",
  "update.upToDate": "Nestkeep jest aktualny",
  "update.currentVersion": "Bieżąca wersja:",
  "update.newVersion": "Nowa wersja:",
  "update.available": "Dostępna jest nowa wersja",
  "update.published": "Opublikowano",
  "update.notes": "Nowości",
  "update.unsavedWarning": "Twoje zmiany zostaną zapisane przed instalacją.",
  "update.downloading": "Pobieranie aktualizacji...",
  "update.preparing": "Przygotowywanie pobierania",
  "update.installing": "Instalowanie aktualizacji...",
  "update.restarting": "Aplikacja zostanie automatycznie uruchomiona ponownie.",
  "update.error": "Nie udało się sprawdzić ani zainstalować aktualizacji",
  "update.errorHint": "Sprawdź połączenie z internetem i spróbuj ponownie.",
  "update.later": "Później",
  "update.install": "Pobierz i zainstaluj",
  "update.saveAndInstall": "Zapisz i zainstaluj",
  "update.retry": "Spróbuj ponownie",
};
