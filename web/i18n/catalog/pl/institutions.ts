// Texts of the interface in Polish: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Nieokreślone",
  "institutions.add": "Nowa instytucja",
  "institutions.edit": "Dodaj lub edytuj instytucję",
  "institutions.addTitle": "Dodaj instytucję",
  "institutions.editTitle": "Edytuj instytucję",
  "institutions.name": "Nazwa instytucji",
  "institutions.description": "Opis",
  "institutions.address": "Adres",
  "institutions.country": "Kraj",
  "institutions.image": "Wizerunek",
  "institutions.imageBrowse": "Przeglądaj",
  "institutions.imageError": "Nie udało się wczytać obrazu. Użyj prawidłowego pliku graficznego.",
  "institutions.imageHint": "Upuść tutaj obraz lub wybierz plik. Maksymalny rozmiar: 500 × 500.",
  "institutions.imagePreview": "Podgląd obrazu instytucji",
  "institutions.imageRemove": "Usuń obraz",
  "institutions.notes": "Notatki",
  "institutions.defaultName": "Instytucja bez nazwy",
  "institutions.searchDepositary": "Szukaj instytucji",
  "institutions.createNewDepositary": "Utwórz nową instytucję",
  "institutions.quickCreateDepositary": "Utwórz „{name}”",
  "institutions.noDepositaryResults": "Żadna instytucja nie pasuje do tego wyszukiwania.",
  "institutions.depositaryTipIntro": "Instytucja lub podmiot, w którym prowadzone są Twoje rachunki.",
  "institutions.depositaryTipPurpose": "Może to być bank, dom maklerski, ubezpieczyciel, platforma lub należąca do Ciebie spółka.",
  "institutions.depositaryTipExamples": "Przykłady: bank, broker internetowy, towarzystwo ubezpieczeniowe, giełda kryptowalut, rodzinna spółka holdingowa.",
  "institutions.tipTitle": "Czym jest instytucja?",
  "institutions.generalSummary": "Nazwa, opis i wizerunek",
};
