// Texts of the interface in Polish: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Wszelkie prawa zastrzeżone.",
  "welcome.createText": "Utwórz nowy plik majątku na swoim urządzeniu.",
  "welcome.androidMemoryText": "Utwórz portfel przechowywany w prywatnej pamięci aplikacji na tym urządzeniu.",
  "welcome.androidDurableFileText": "Utwórz portfel i wybierz jego trwały plik .nestkeep. Nestkeep przechowuje automatyczną kopię roboczą do użytku offline.",
  "welcome.androidPrivateDocument": "Plik Nestkeep na Androidzie",
  "welcome.createTitle": "Utwórz nowy portfel",
  "welcome.dataLocal": "Twoje dane pozostają pod Twoją kontrolą.",
  "welcome.local": "W 100% lokalnie",
  "welcome.newPortfolio": "Nowy portfel",
  "welcome.openFile": "Otwórz plik",
  "welcome.openText": "Otwórz istniejący plik majątku (.nestkeep).",
  "welcome.openTitle": "Otwórz portfel",
  "welcome.promiseStart": "Zarządzaj majątkiem lokalnie i z pełną ",
  "welcome.promiseStrong": "prywatnością.",
  "welcome.subtitle": "Aby rozpocząć, otwórz istniejący portfel lub utwórz nowy.",
  "welcome.title": "Witamy w Nestkeep",
  "welcome.updateAvailable": "Dostępna aktualizacja",
  "welcome.updateDownload": "Otwórz aktualizację",
  "welcome.version": "Wersja",
};
