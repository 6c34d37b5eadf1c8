import type { LocaleLocalAiTexts } from "./types";

export const polishLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokalny asystent AI",
    show: "Pokaż asystenta",
    hide: "Ukryj asystenta",
    send: "Wyślij",
    stop: "Zatrzymaj",
    jumpToResponse: "Wróć do odpowiedzi",
    activityTimeline: "Postęp zapytania",
    stateAnalyzing: "Analizowanie Twojego zapytania",
    stateConsulting: "Sprawdzanie danych portfela",
    configureModel: "Ustawienia",
    modelSettingsTitle: "Ustawienia modelu {model}",
    gpuLayersTitle: "Rozmieszczenie warstw na GPU",
    gpuMaximum: "Maksymalnie GPU — zalecane",
    gpuMaximumHint: "Żąda umieszczenia wszystkich warstw modelu na karcie graficznej.",
    cpuOnly: "Tylko CPU",
    cpuOnlyHint: "Uruchamia model tylko na procesorze: wolniej, ale bez użycia pamięci graficznej.",
    gpuCustom: "Własne",
    gpuCustomHint: "Wybierz, ile warstw modelu zostanie umieszczonych na karcie graficznej.",
    gpuLayersField: "Warstwy na GPU (ngl)",
    gpuLayersHelp: "Wyższa wartość zużywa więcej pamięci graficznej. Dozwolone wartości to od 0 do 999.",
    gpuLayersInvalid: "Wpisz liczbę całkowitą od 0 do 999.",
    determineAutomatically: "Ustal automatycznie",
    calibrationTitle: "Ustalanie stabilnej wartości",
    calibrationSearching: "Testuję uruchomienie modelu z {backend}.",
    calibrationVerifying: "Sprawdzam wybraną wartość minimalnym lokalnym wnioskowaniem.",
    calibrationCurrent: "Testowana wartość: ngl = {value}",
    calibrationCancel: "Anuluj kalibrację",
    calibrationResult: "Znaleziono stabilną wartość: ngl = {value}.",
    calibrationUnavailable:
      "Brak pamięci GPU uniemożliwił ustalenie stabilnej wartości. Twoje obecne ustawienie zostało zachowane; możesz spróbować ponownie lub wpisać wartość ręcznie.",
    calibrationEvidenceMissing:
      "Kalibracja nie dała wyniku, ponieważ silnik nie dostarczył wymaganego dowodu przeniesienia warstw na GPU. Twoje obecne ustawienie zostało zachowane; możesz spróbować ponownie lub wpisać wartość ręcznie.",
    calibrationStartFailed:
      "Kalibracja nie dała wyniku, ponieważ tymczasowy silnik nie uruchomił się poprawnie. Twoje obecne ustawienie zostało zachowane.",
    calibrationTimeout:
      "Kalibracja nie dała wyniku, ponieważ model nie był gotowy na czas. Twoje obecne ustawienie zostało zachowane.",
    calibrationInferenceFailed:
      "Kalibracja nie dała wyniku, ponieważ minimalne zapytanie kontrolne nie powiodło się. Twoje obecne ustawienie zostało zachowane.",
    calibrationResponseInvalid:
      "Kalibracja nie dała wyniku, ponieważ minimalna odpowiedź kontrolna była nieprawidłowa. Twoje obecne ustawienie zostało zachowane.",
    calibrationFailed:
      "Nie udało się ukończyć automatycznej kalibracji warstw GPU. Twoje obecne ustawienie zostało zachowane.",
    diagnosticLogging: "Twórz dzienniki diagnostyczne",
    diagnosticLoggingHint:
      "Zapisuje zdarzenia techniczne lokalnego silnika AI. Te lokalne dzienniki mogą zawierać fragmenty Twoich rozmów i danych majątkowych.",
    example4: "Jaką część mojego majątku mogę szybko uruchomić?",
    resizePanel: "Zmień rozmiar panelu asystenta",
    copyQuestion: "Kopiuj pytanie",
    copied: "Skopiowano",
    stateGenerating: "Przygotowywanie odpowiedzi…",
    stateAwaitingConfirmation: "Oczekiwanie na Twoje potwierdzenie",
    dataNotConsulted:
      "Lokalny model nie sprawdził wymaganych danych portfela. Nie udzielono odpowiedzi, aby nie wymyślać wartości.",
    changeAppliedBeforeFailure: "Potwierdzona zmiana została wprowadzona w portfelu ({tools}).",
    changeNotMade: "Zmiana nie została wprowadzona ({tools}): aplikacja ją odrzuciła. Niezależnie od treści odpowiedzi portfel pozostał bez zmian.",
    responseTooLarge: "Odpowiedź modelu lokalnego była zdecydowanie za długa (ponad 100 000 znaków) i nie została wyświetlona. Zadaj pytanie ponownie, dokładniej.",
  },
  backend: {
    backendTitle: "Backend obliczeniowy",
    backendAutomatic: "Automatycznie (zalecane)",
    backendUnknown: "Dostępność niepotwierdzona",
    backendUnavailable: "Niedostępny",
    backendLayerSettings: "Ustawienia GPU dla",
    backendManualFailed:
      "Wybrany backend nie mógł uruchomić tego modelu. W ustawieniach modelu możesz wybrać tryb automatyczny.",
  },
  capabilityUnavailable: "Ten lokalny model nie obsługuje funkcji wymaganej do tego zapytania.",
  modelValidationInProgress: "Trwa weryfikacja…",
  report: {
    example1: "Jaka jest sytuacja mojego portfela majątku?",
    example2: "Gdzie mój majątek jest najbardziej skoncentrowany?",
    example3: "Które aktywo ma najlepsze wyniki?",
    example4: "Jaką część mojego majątku mogę szybko uruchomić?",
    responseRunning: "Trwa generowanie odpowiedzi…",
    responseReady: "Odpowiedź jest gotowa",
    responseFailed: "Nie udało się zrealizować zapytania",
    diagnosticReport: "Utwórz raport diagnostyczny",
    diagnosticReportTitle: "Raport diagnostyczny",
    diagnosticReportWarning:
      "Raport zawiera rozmowę z asystentem, załączone obrazy, informacje techniczne o modelu oraz, jeśli są dostępne, dzienniki lokalnej AI. Może zawierać informacje o Twoim portfelu majątkowym. Raport jest zapisywany lokalnie i nigdy nie jest przesyłany automatycznie.",
    doNotShowAgain: "Nie pokazuj więcej tego komunikatu",
    createReport: "Utwórz raport",
    cancelReport: "Anuluj",
    reportSaved: "Zapisano raport diagnostyczny.",
    reportFailed: "Nie udało się zapisać raportu diagnostycznego.",
  },
};
