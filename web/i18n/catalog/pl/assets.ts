// Texts of the interface in Polish: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Odśwież wartości aktywów",
  "assets.refresh": "Odśwież ceny",
  "assets.refreshStarting": "Przygotowywanie odświeżania...",
  "assets.refreshCancel": "Anuluj operację",
  "assets.refreshEstimating": "Szacowanie pozostałego czasu...",
  "assets.refreshTimeRemaining": "Szacowany pozostały czas:",
  "assets.refreshDone": "Wartości odświeżone",
  "assets.refreshCancelled": "Odświeżanie anulowane",
  "assets.refreshPartial": "Częściowe odświeżenie: niektóre usługi nie odpowiedziały. Dla tych danych zachowano poprzednie wartości.",
  "assets.notes": "Notatki",
  "assets.new": "Nowe aktywo",
  "assets.addNew": "Dodaj nowe aktywo",
  "assets.empty": "Brak jeszcze aktywów.",
  "assets.emptyAction": "Dodaj aktywo",
};
