import type { LocaleLocalAiTexts } from "./types";

export const danishLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokal AI-assistent",
    show: "Vis assistenten",
    hide: "Skjul assistenten",
    send: "Send",
    stop: "Stop",
    jumpToResponse: "Tilbage til svaret",
    activityTimeline: "Forespørgslens forløb",
    stateAnalyzing: "Analyserer din forespørgsel",
    stateConsulting: "Henter porteføljedata",
    configureModel: "Indstillinger",
    modelSettingsTitle: "Indstillinger for {model}",
    gpuLayersTitle: "Placering af GPU-lag",
    gpuMaximum: "Maksimal GPU — anbefales",
    gpuMaximumHint: "Beder om, at alle modellens lag placeres på grafikkortet.",
    cpuOnly: "Kun CPU",
    cpuOnlyHint: "Kører kun modellen på processoren: langsommere, men uden grafikhukommelse.",
    gpuCustom: "Tilpasset",
    gpuCustomHint: "Vælg, hvor mange af modellens lag der placeres på grafikkortet.",
    gpuLayersField: "Lag på GPU’en (ngl)",
    gpuLayersHelp: "En højere værdi bruger mere grafikhukommelse. Tilladte værdier er fra 0 til 999.",
    gpuLayersInvalid: "Indtast et heltal fra 0 til 999.",
    determineAutomatically: "Bestem automatisk",
    calibrationTitle: "En stabil værdi bestemmes",
    calibrationSearching: "Tester modellens start med {backend}.",
    calibrationVerifying: "Kontrollerer den valgte værdi med en minimal lokal inferens.",
    calibrationCurrent: "Tester nu ngl = {value}",
    calibrationCancel: "Annuller kalibreringen",
    calibrationResult: "Stabil værdi fundet: ngl = {value}.",
    calibrationUnavailable:
      "Mangel på GPU-hukommelse forhindrede, at en stabil værdi kunne bestemmes. Din nuværende indstilling blev bevaret; du kan prøve igen eller indtaste en værdi manuelt.",
    calibrationEvidenceMissing:
      "Kalibreringen gav intet resultat, fordi motoren ikke leverede det nødvendige bevis for GPU-aflastning. Din nuværende indstilling blev bevaret; du kan prøve igen eller indtaste en værdi manuelt.",
    calibrationStartFailed:
      "Kalibreringen gav intet resultat, fordi den midlertidige motor ikke kunne starte korrekt. Din nuværende indstilling blev bevaret.",
    calibrationTimeout:
      "Kalibreringen gav intet resultat, fordi modellen ikke blev klar i tide. Din nuværende indstilling blev bevaret.",
    calibrationInferenceFailed:
      "Kalibreringen gav intet resultat, fordi den minimale kontrolforespørgsel mislykkedes. Din nuværende indstilling blev bevaret.",
    calibrationResponseInvalid:
      "Kalibreringen gav intet resultat, fordi det minimale kontrolsvar var ugyldigt. Din nuværende indstilling blev bevaret.",
    calibrationFailed:
      "Den automatiske kalibrering af GPU-lag kunne ikke gennemføres. Din nuværende indstilling blev bevaret.",
    diagnosticLogging: "Opret diagnosticeringslogge",
    diagnosticLoggingHint:
      "Registrerer tekniske hændelser fra den lokale AI-motor. Disse lokale logge kan indeholde dele af dine samtaler og formuedata.",
    example4: "Hvor stor en del af min formue kan frigøres hurtigt?",
    resizePanel: "Tilpas størrelsen på assistentpanelet",
    copyQuestion: "Kopiér spørgsmålet",
    copied: "Kopieret",
    stateGenerating: "Forbereder dit svar…",
    stateAwaitingConfirmation: "Venter på din bekræftelse",
    dataNotConsulted:
      "Den lokale model hentede ikke de nødvendige porteføljedata. Der blev ikke givet noget svar for ikke at opfinde værdier.",
    changeAppliedBeforeFailure: "Den bekræftede ændring blev anvendt på porteføljen ({tools}).",
    changeNotMade: "Ændringen blev ikke foretaget ({tools}): programmet afviste den. Uanset hvad svaret siger, er porteføljen uændret.",
    responseTooLarge: "Den lokale models svar var alt for langt (over 100.000 tegn) og blev ikke vist. Spørg igen, mere præcist.",
  },
  backend: {
    backendTitle: "Beregningsbackend",
    backendAutomatic: "Automatisk (anbefales)",
    backendUnknown: "Tilgængelighed ikke bekræftet",
    backendUnavailable: "Ikke tilgængelig",
    backendLayerSettings: "GPU-indstillinger for",
    backendManualFailed:
      "Den valgte backend kunne ikke køre denne model. Du kan vælge Automatisk i modelindstillingerne.",
  },
  capabilityUnavailable: "Denne lokale model understøtter ikke en funktion, som forespørgslen kræver.",
  modelValidationInProgress: "Kontrol i gang…",
  report: {
    example1: "Hvordan ser min formueportefølje ud?",
    example2: "Hvor er min formue mest koncentreret?",
    example3: "Hvilket aktiv har det bedste afkast?",
    example4: "Hvor stor en del af min formue kan frigøres hurtigt?",
    responseRunning: "Svaret genereres…",
    responseReady: "Et svar er klar",
    responseFailed: "Forespørgslen kunne ikke gennemføres",
    diagnosticReport: "Opret en diagnosticeringsrapport",
    diagnosticReportTitle: "Diagnosticeringsrapport",
    diagnosticReportWarning:
      "Rapporten indeholder samtalen med assistenten, vedhæftede billeder, tekniske modeloplysninger og, når de findes, logge fra den lokale AI. Den kan indeholde oplysninger om din formueportefølje. Rapporten gemmes lokalt og sendes aldrig automatisk.",
    doNotShowAgain: "Vis ikke denne besked igen",
    createReport: "Opret rapport",
    cancelReport: "Annuller",
    reportSaved: "Diagnosticeringsrapporten blev gemt.",
    reportFailed: "Diagnosticeringsrapporten kunne ikke gemmes.",
  },
};
