import type { LocaleLocalAiTexts } from "./types";

export const swedishLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokal AI-assistent",
    show: "Visa assistenten",
    hide: "Dölj assistenten",
    send: "Skicka",
    stop: "Stoppa",
    jumpToResponse: "Tillbaka till svaret",
    activityTimeline: "Förfrågans förlopp",
    stateAnalyzing: "Analyserar din förfrågan",
    stateConsulting: "Hämtar portföljdata",
    configureModel: "Inställningar",
    modelSettingsTitle: "Inställningar för {model}",
    gpuLayersTitle: "Placering av GPU-lager",
    gpuMaximum: "Maximal GPU — rekommenderas",
    gpuMaximumHint: "Begär att alla modellens lager placeras på grafikkortet.",
    cpuOnly: "Endast CPU",
    cpuOnlyHint: "Kör modellen enbart på processorn: långsammare, men utan grafikminne.",
    gpuCustom: "Anpassad",
    gpuCustomHint: "Välj hur många av modellens lager som placeras på grafikkortet.",
    gpuLayersField: "Lager på GPU:n (ngl)",
    gpuLayersHelp: "Ett högre värde använder mer grafikminne. Tillåtna värden är 0 till 999.",
    gpuLayersInvalid: "Ange ett heltal från 0 till 999.",
    determineAutomatically: "Bestäm automatiskt",
    calibrationTitle: "Ett stabilt värde bestäms",
    calibrationSearching: "Testar modellens start med {backend}.",
    calibrationVerifying: "Kontrollerar det valda värdet med en minimal lokal inferens.",
    calibrationCurrent: "Testar nu ngl = {value}",
    calibrationCancel: "Avbryt kalibreringen",
    calibrationResult: "Stabilt värde hittat: ngl = {value}.",
    calibrationUnavailable:
      "Brist på GPU-minne hindrade att ett stabilt värde kunde bestämmas. Din nuvarande inställning behölls; du kan försöka igen eller ange ett värde manuellt.",
    calibrationEvidenceMissing:
      "Kalibreringen gav inget resultat eftersom motorn inte lämnade det nödvändiga beviset på GPU-avlastning. Din nuvarande inställning behölls; du kan försöka igen eller ange ett värde manuellt.",
    calibrationStartFailed:
      "Kalibreringen gav inget resultat eftersom den tillfälliga motorn inte kunde starta korrekt. Din nuvarande inställning behölls.",
    calibrationTimeout:
      "Kalibreringen gav inget resultat eftersom modellen inte blev redo i tid. Din nuvarande inställning behölls.",
    calibrationInferenceFailed:
      "Kalibreringen gav inget resultat eftersom den minimala kontrollförfrågan misslyckades. Din nuvarande inställning behölls.",
    calibrationResponseInvalid:
      "Kalibreringen gav inget resultat eftersom det minimala kontrollsvaret var ogiltigt. Din nuvarande inställning behölls.",
    calibrationFailed:
      "Den automatiska kalibreringen av GPU-lager kunde inte slutföras. Din nuvarande inställning behölls.",
    diagnosticLogging: "Skapa diagnostikloggar",
    diagnosticLoggingHint:
      "Registrerar tekniska händelser från den lokala AI-motorn. Dessa lokala loggar kan innehålla delar av dina samtal och förmögenhetsdata.",
    example4: "Hur stor del av min förmögenhet kan frigöras snabbt?",
    resizePanel: "Ändra storlek på assistentpanelen",
    copyQuestion: "Kopiera frågan",
    copied: "Kopierat",
    stateGenerating: "Förbereder ditt svar…",
    stateAwaitingConfirmation: "Väntar på din bekräftelse",
    dataNotConsulted:
      "Den lokala modellen hämtade inte de portföljdata som behövdes. Inget svar skapades för att inte hitta på värden.",
    changeAppliedBeforeFailure: "Den bekräftade ändringen har tillämpats på portföljen ({tools}).",
    changeNotMade: "Ändringen gjordes inte ({tools}): programmet avvisade den. Vad svaret än säger är portföljen oförändrad.",
    responseTooLarge: "Den lokala modellens svar var alldeles för långt (över 100 000 tecken) och visades inte. Fråga igen, mer precist.",
  },
  backend: {
    backendTitle: "Beräkningsbackend",
    backendAutomatic: "Automatiskt (rekommenderas)",
    backendUnknown: "Tillgänglighet obekräftad",
    backendUnavailable: "Inte tillgänglig",
    backendLayerSettings: "GPU-inställningar för",
    backendManualFailed:
      "Den valda backenden kunde inte köra den här modellen. Du kan välja Automatiskt i modellinställningarna.",
  },
  capabilityUnavailable: "Den här lokala modellen stöder inte en funktion som krävs för förfrågan.",
  modelValidationInProgress: "Kontroll pågår…",
  report: {
    example1: "Hur ser min förmögenhetsportfölj ut?",
    example2: "Var är min förmögenhet mest koncentrerad?",
    example3: "Vilken tillgång har bäst avkastning?",
    example4: "Hur stor del av min förmögenhet kan frigöras snabbt?",
    responseRunning: "Svaret skapas…",
    responseReady: "Ett svar är klart",
    responseFailed: "Förfrågan kunde inte slutföras",
    diagnosticReport: "Skapa en diagnostikrapport",
    diagnosticReportTitle: "Diagnostikrapport",
    diagnosticReportWarning:
      "Rapporten innehåller samtalet med assistenten, bifogade bilder, teknisk modellinformation och, när de finns, loggarna från den lokala AI:n. Den kan innehålla uppgifter om din förmögenhetsportfölj. Rapporten sparas lokalt och skickas aldrig automatiskt.",
    doNotShowAgain: "Visa inte det här meddelandet igen",
    createReport: "Skapa rapport",
    cancelReport: "Avbryt",
    reportSaved: "Diagnostikrapporten sparades.",
    reportFailed: "Diagnostikrapporten kunde inte sparas.",
  },
};
