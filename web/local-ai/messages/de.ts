import type { LocaleLocalAiTexts } from "./types";

export const germanLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokaler KI-Assistent",
    show: "Assistenten anzeigen",
    hide: "Assistenten ausblenden",
    send: "Senden",
    stop: "Stoppen",
    jumpToResponse: "Zurück zur Antwort",
    activityTimeline: "Fortschritt der Anfrage",
    stateAnalyzing: "Ihre Anfrage wird analysiert",
    stateConsulting: "Portfoliodaten werden abgefragt",
    configureModel: "Einstellungen",
    modelSettingsTitle: "Einstellungen für {model}",
    gpuLayersTitle: "Platzierung der GPU-Schichten",
    gpuMaximum: "Maximale GPU — empfohlen",
    gpuMaximumHint: "Fordert an, dass alle Modellschichten auf der Grafikkarte platziert werden.",
    cpuOnly: "Nur CPU",
    cpuOnlyHint: "Führt das Modell nur auf dem Prozessor aus: langsamer, aber ohne Grafikspeicher.",
    gpuCustom: "Benutzerdefiniert",
    gpuCustomHint: "Wählen Sie, wie viele Modellschichten auf der Grafikkarte platziert werden.",
    gpuLayersField: "Schichten auf der GPU (ngl)",
    gpuLayersHelp: "Ein höherer Wert belegt mehr Grafikspeicher. Zulässig sind Werte von 0 bis 999.",
    gpuLayersInvalid: "Geben Sie eine ganze Zahl von 0 bis 999 ein.",
    determineAutomatically: "Automatisch ermitteln",
    calibrationTitle: "Stabiler Wert wird ermittelt",
    calibrationSearching: "Modellstart mit {backend} wird getestet.",
    calibrationVerifying: "Der gewählte Wert wird mit einer minimalen lokalen Inferenz überprüft.",
    calibrationCurrent: "Aktuell getestet: ngl = {value}",
    calibrationCancel: "Kalibrierung abbrechen",
    calibrationResult: "Stabiler Wert gefunden: ngl = {value}.",
    calibrationUnavailable:
      "Wegen Speicherknappheit auf der GPU konnte kein stabiler Wert ermittelt werden. Ihre aktuelle Einstellung wurde beibehalten; Sie können es erneut versuchen oder einen Wert manuell eingeben.",
    calibrationEvidenceMissing:
      "Die Kalibrierung war nicht eindeutig, weil die Engine den erforderlichen Nachweis der GPU-Auslagerung nicht geliefert hat. Ihre aktuelle Einstellung wurde beibehalten; Sie können es erneut versuchen oder einen Wert manuell eingeben.",
    calibrationStartFailed:
      "Die Kalibrierung war nicht eindeutig, weil die temporäre Engine nicht korrekt starten konnte. Ihre aktuelle Einstellung wurde beibehalten.",
    calibrationTimeout:
      "Die Kalibrierung war nicht eindeutig, weil das Modell nicht rechtzeitig bereit war. Ihre aktuelle Einstellung wurde beibehalten.",
    calibrationInferenceFailed:
      "Die Kalibrierung war nicht eindeutig, weil die minimale Prüfanfrage fehlgeschlagen ist. Ihre aktuelle Einstellung wurde beibehalten.",
    calibrationResponseInvalid:
      "Die Kalibrierung war nicht eindeutig, weil die Antwort auf die minimale Prüfanfrage ungültig war. Ihre aktuelle Einstellung wurde beibehalten.",
    calibrationFailed:
      "Die automatische Kalibrierung der GPU-Schichten konnte nicht abgeschlossen werden. Ihre aktuelle Einstellung wurde beibehalten.",
    diagnosticLogging: "Diagnoseprotokolle erstellen",
    diagnosticLoggingHint:
      "Zeichnet technische Ereignisse der lokalen KI-Engine auf. Diese lokalen Protokolle können Teile Ihrer Unterhaltungen und Vermögensdaten enthalten.",
    example4: "Welcher Anteil meines Vermögens ist schnell verfügbar?",
    resizePanel: "Größe des Assistentenbereichs ändern",
    copyQuestion: "Frage kopieren",
    copied: "Kopiert",
    stateGenerating: "Antwort wird vorbereitet…",
    stateAwaitingConfirmation: "Warten auf Ihre Bestätigung",
    dataNotConsulted:
      "Das lokale Modell hat die benötigten Portfoliodaten nicht abgefragt. Es wurde keine Antwort erstellt, um keine Werte zu erfinden.",
    changeAppliedBeforeFailure: "Die bestätigte Änderung wurde auf das Portfolio angewendet ({tools}).",
    changeNotMade: "Die Änderung wurde nicht vorgenommen ({tools}): Die Anwendung hat sie abgelehnt. Was auch immer die Antwort sagt, das Portfolio ist unverändert.",
    responseTooLarge: "Die Antwort des lokalen Modells war viel zu lang (über 100.000 Zeichen) und wurde nicht angezeigt. Stellen Sie die Frage noch einmal genauer.",
  },
  backend: {
    backendTitle: "Rechen-Backend",
    backendAutomatic: "Automatisch (empfohlen)",
    backendUnknown: "Verfügbarkeit unbestätigt",
    backendUnavailable: "Nicht verfügbar",
    backendLayerSettings: "GPU-Einstellungen für",
    backendManualFailed:
      "Das gewählte Backend konnte dieses Modell nicht ausführen. Sie können in den Modelleinstellungen „Automatisch“ wählen.",
  },
  capabilityUnavailable: "Dieses lokale Modell unterstützt eine für diese Anfrage erforderliche Fähigkeit nicht.",
  modelValidationInProgress: "Überprüfung läuft…",
  report: {
    example1: "Wie steht es um mein Vermögensportfolio?",
    example2: "Wo ist mein Vermögen am stärksten konzentriert?",
    example3: "Welche Anlage hat die beste Performance?",
    example4: "Welcher Anteil meines Vermögens ist schnell verfügbar?",
    responseRunning: "Antwort wird erstellt…",
    responseReady: "Eine Antwort ist bereit",
    responseFailed: "Die Anfrage konnte nicht abgeschlossen werden",
    diagnosticReport: "Diagnosebericht erstellen",
    diagnosticReportTitle: "Diagnosebericht",
    diagnosticReportWarning:
      "Der Bericht enthält die Unterhaltung mit dem Assistenten, angehängte Bilder, technische Modellinformationen und, sofern vorhanden, die Protokolle der lokalen KI. Er kann Informationen über Ihr Vermögensportfolio enthalten. Der Bericht wird lokal gespeichert und nie automatisch übertragen.",
    doNotShowAgain: "Diese Meldung nicht mehr anzeigen",
    createReport: "Bericht erstellen",
    cancelReport: "Abbrechen",
    reportSaved: "Diagnosebericht gespeichert.",
    reportFailed: "Der Diagnosebericht konnte nicht gespeichert werden.",
  },
};
