import type { LocaleLocalAiTexts } from "./types";

export const romanianLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Asistent IA local",
    show: "Afișați asistentul",
    hide: "Ascundeți asistentul",
    send: "Trimiteți",
    stop: "Opriți",
    jumpToResponse: "Reveniți la răspuns",
    activityTimeline: "Progresul cererii",
    stateAnalyzing: "Se analizează cererea dumneavoastră",
    stateConsulting: "Se consultă datele portofoliului",
    configureModel: "Setări",
    modelSettingsTitle: "Setări pentru {model}",
    gpuLayersTitle: "Plasarea straturilor pe GPU",
    gpuMaximum: "GPU maxim — recomandat",
    gpuMaximumHint: "Solicită plasarea tuturor straturilor modelului pe placa grafică.",
    cpuOnly: "Doar CPU",
    cpuOnlyHint: "Rulează modelul doar pe procesor: mai lent, dar fără memorie grafică.",
    gpuCustom: "Personalizat",
    gpuCustomHint: "Alegeți câte straturi ale modelului sunt plasate pe placa grafică.",
    gpuLayersField: "Straturi pe GPU (ngl)",
    gpuLayersHelp: "O valoare mai mare folosește mai multă memorie grafică. Valorile acceptate sunt între 0 și 999.",
    gpuLayersInvalid: "Introduceți un număr întreg între 0 și 999.",
    determineAutomatically: "Determinați automat",
    calibrationTitle: "Se determină o valoare stabilă",
    calibrationSearching: "Se testează pornirea modelului cu {backend}.",
    calibrationVerifying: "Se verifică valoarea aleasă printr-o inferență locală minimă.",
    calibrationCurrent: "Valoare testată: ngl = {value}",
    calibrationCancel: "Anulați calibrarea",
    calibrationResult: "Valoare stabilă găsită: ngl = {value}.",
    calibrationUnavailable:
      "Presiunea asupra memoriei GPU a împiedicat determinarea unei valori stabile. Setarea actuală a fost păstrată; puteți încerca din nou sau introduce manual o valoare.",
    calibrationEvidenceMissing:
      "Calibrarea nu a fost concludentă deoarece motorul nu a furnizat dovada necesară a transferului pe GPU. Setarea actuală a fost păstrată; puteți încerca din nou sau introduce manual o valoare.",
    calibrationStartFailed:
      "Calibrarea nu a fost concludentă deoarece motorul temporar nu a putut porni corect. Setarea actuală a fost păstrată.",
    calibrationTimeout:
      "Calibrarea nu a fost concludentă deoarece modelul nu a fost gata la timp. Setarea actuală a fost păstrată.",
    calibrationInferenceFailed:
      "Calibrarea nu a fost concludentă deoarece cererea minimă de verificare a eșuat. Setarea actuală a fost păstrată.",
    calibrationResponseInvalid:
      "Calibrarea nu a fost concludentă deoarece răspunsul minim de verificare nu a fost valid. Setarea actuală a fost păstrată.",
    calibrationFailed:
      "Calibrarea automată a straturilor GPU nu a putut fi finalizată. Setarea actuală a fost păstrată.",
    diagnosticLogging: "Creați jurnale de diagnosticare",
    diagnosticLoggingHint:
      "Înregistrează evenimentele tehnice ale motorului IA local. Aceste jurnale locale pot conține părți din conversațiile și datele dumneavoastră patrimoniale.",
    example4: "Ce parte din averea mea poate fi mobilizată rapid?",
    resizePanel: "Redimensionați panoul asistentului",
    copyQuestion: "Copiați întrebarea",
    copied: "Copiat",
    stateGenerating: "Se pregătește răspunsul…",
    stateAwaitingConfirmation: "Se așteaptă confirmarea dumneavoastră",
    dataNotConsulted:
      "Modelul local nu a consultat datele necesare ale portofoliului. Nu s-a generat niciun răspuns, pentru a nu inventa valori.",
    changeAppliedBeforeFailure: "Modificarea confirmată a fost aplicată portofoliului ({tools}).",
    changeNotMade: "Modificarea nu a fost făcută ({tools}): aplicația a refuzat-o. Indiferent ce spune răspunsul, portofoliul este neschimbat.",
    responseTooLarge: "Răspunsul modelului local a fost mult prea lung (peste 100.000 de caractere) și nu a fost afișat. Întrebați din nou, mai precis.",
  },
  backend: {
    backendTitle: "Backend de calcul",
    backendAutomatic: "Automat (recomandat)",
    backendUnknown: "Disponibilitate neconfirmată",
    backendUnavailable: "Indisponibil",
    backendLayerSettings: "Setări GPU pentru",
    backendManualFailed:
      "Backendul selectat nu a putut rula acest model. Puteți alege Automat în setările modelului.",
  },
  capabilityUnavailable: "Acest model local nu acceptă o funcție necesară pentru această cerere.",
  modelValidationInProgress: "Verificare în curs…",
  report: {
    example1: "Care este situația portofoliului meu de avere?",
    example2: "Unde este cel mai concentrată averea mea?",
    example3: "Care activ are cea mai bună performanță?",
    example4: "Ce parte din averea mea poate fi mobilizată rapid?",
    responseRunning: "Se generează răspunsul…",
    responseReady: "Un răspuns este gata",
    responseFailed: "Cererea nu a putut fi finalizată",
    diagnosticReport: "Creați un raport de diagnosticare",
    diagnosticReportTitle: "Raport de diagnosticare",
    diagnosticReportWarning:
      "Raportul conține conversația cu asistentul, imaginile atașate, informații tehnice despre model și, când sunt disponibile, jurnalele IA locale. Poate conține informații despre portofoliul dumneavoastră patrimonial. Raportul este salvat local și nu este transmis niciodată automat.",
    doNotShowAgain: "Nu mai afișați acest mesaj",
    createReport: "Creați raportul",
    cancelReport: "Anulați",
    reportSaved: "Raportul de diagnosticare a fost salvat.",
    reportFailed: "Raportul de diagnosticare nu a putut fi salvat.",
  },
};
