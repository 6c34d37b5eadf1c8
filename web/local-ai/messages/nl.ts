import type { LocaleLocalAiTexts } from "./types";

export const dutchLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokale AI-assistent",
    show: "Assistent tonen",
    hide: "Assistent verbergen",
    send: "Verzenden",
    stop: "Stoppen",
    jumpToResponse: "Terug naar het antwoord",
    activityTimeline: "Voortgang van de aanvraag",
    stateAnalyzing: "Uw vraag wordt geanalyseerd",
    stateConsulting: "Portefeuillegegevens worden geraadpleegd",
    configureModel: "Instellingen",
    modelSettingsTitle: "Instellingen voor {model}",
    gpuLayersTitle: "Plaatsing van GPU-lagen",
    gpuMaximum: "Maximale GPU — aanbevolen",
    gpuMaximumHint: "Vraagt om alle lagen van het model op de grafische kaart te plaatsen.",
    cpuOnly: "Alleen CPU",
    cpuOnlyHint: "Voert het model alleen op de processor uit: trager, maar zonder grafisch geheugen.",
    gpuCustom: "Aangepast",
    gpuCustomHint: "Kies hoeveel lagen van het model op de grafische kaart worden geplaatst.",
    gpuLayersField: "Lagen op de GPU (ngl)",
    gpuLayersHelp: "Een hogere waarde gebruikt meer grafisch geheugen. Toegestane waarden liggen tussen 0 en 999.",
    gpuLayersInvalid: "Voer een geheel getal van 0 tot 999 in.",
    determineAutomatically: "Automatisch bepalen",
    calibrationTitle: "Een stabiele waarde bepalen",
    calibrationSearching: "Het starten van het model met {backend} wordt getest.",
    calibrationVerifying: "De gekozen waarde wordt gecontroleerd met een minimale lokale inferentie.",
    calibrationCurrent: "Nu getest: ngl = {value}",
    calibrationCancel: "Kalibratie annuleren",
    calibrationResult: "Stabiele waarde gevonden: ngl = {value}.",
    calibrationUnavailable:
      "Door geheugendruk op de GPU kon geen stabiele waarde worden bepaald. Uw huidige instelling is behouden; u kunt het opnieuw proberen of handmatig een waarde invoeren.",
    calibrationEvidenceMissing:
      "De kalibratie was niet sluitend omdat de engine het vereiste bewijs van GPU-offload niet leverde. Uw huidige instelling is behouden; u kunt het opnieuw proberen of handmatig een waarde invoeren.",
    calibrationStartFailed:
      "De kalibratie was niet sluitend omdat de tijdelijke engine niet correct kon starten. Uw huidige instelling is behouden.",
    calibrationTimeout:
      "De kalibratie was niet sluitend omdat het model niet op tijd gereed was. Uw huidige instelling is behouden.",
    calibrationInferenceFailed:
      "De kalibratie was niet sluitend omdat de minimale controleaanvraag is mislukt. Uw huidige instelling is behouden.",
    calibrationResponseInvalid:
      "De kalibratie was niet sluitend omdat het minimale controleantwoord ongeldig was. Uw huidige instelling is behouden.",
    calibrationFailed:
      "De automatische kalibratie van de GPU-lagen kon niet worden voltooid. Uw huidige instelling is behouden.",
    diagnosticLogging: "Diagnoselogboeken maken",
    diagnosticLoggingHint:
      "Legt technische gebeurtenissen van de lokale AI-engine vast. Deze lokale logboeken kunnen delen van uw gesprekken en vermogensgegevens bevatten.",
    example4: "Welk deel van mijn vermogen kan ik snel vrijmaken?",
    resizePanel: "Grootte van het assistentpaneel wijzigen",
    copyQuestion: "Vraag kopiëren",
    copied: "Gekopieerd",
    stateGenerating: "Antwoord wordt voorbereid…",
    stateAwaitingConfirmation: "Wachten op uw bevestiging",
    dataNotConsulted:
      "Het lokale model heeft de benodigde portefeuillegegevens niet geraadpleegd. Er is geen antwoord gemaakt om geen waarden te verzinnen.",
    changeAppliedBeforeFailure: "De bevestigde wijziging is op de portefeuille toegepast ({tools}).",
    changeNotMade: "De wijziging is niet doorgevoerd ({tools}): de toepassing heeft haar geweigerd. Wat het antwoord ook zegt, de portefeuille is ongewijzigd.",
    responseTooLarge: "Het antwoord van het lokale model was veel te lang (meer dan 100.000 tekens) en is niet getoond. Stel de vraag opnieuw, preciezer.",
  },
  backend: {
    backendTitle: "Rekenbackend",
    backendAutomatic: "Automatisch (aanbevolen)",
    backendUnknown: "Beschikbaarheid niet bevestigd",
    backendUnavailable: "Niet beschikbaar",
    backendLayerSettings: "GPU-instellingen voor",
    backendManualFailed:
      "De gekozen backend kon dit model niet uitvoeren. U kunt Automatisch kiezen in de modelinstellingen.",
  },
  capabilityUnavailable: "Dit lokale model ondersteunt een functie niet die voor deze aanvraag nodig is.",
  modelValidationInProgress: "Controle bezig…",
  report: {
    example1: "Hoe staat mijn vermogensportefeuille ervoor?",
    example2: "Waar is mijn vermogen het sterkst geconcentreerd?",
    example3: "Welke belegging presteert het best?",
    example4: "Welk deel van mijn vermogen kan ik snel vrijmaken?",
    responseRunning: "Antwoord wordt gegenereerd…",
    responseReady: "Er is een antwoord klaar",
    responseFailed: "De aanvraag kon niet worden voltooid",
    diagnosticReport: "Een diagnoserapport maken",
    diagnosticReportTitle: "Diagnoserapport",
    diagnosticReportWarning:
      "Het rapport bevat het gesprek met de assistent, bijgevoegde afbeeldingen, technische modelinformatie en, indien beschikbaar, de logboeken van de lokale AI. Het kan informatie over uw vermogensportefeuille bevatten. Het rapport wordt lokaal opgeslagen en nooit automatisch verzonden.",
    doNotShowAgain: "Dit bericht niet meer tonen",
    createReport: "Rapport maken",
    cancelReport: "Annuleren",
    reportSaved: "Diagnoserapport opgeslagen.",
    reportFailed: "Het diagnoserapport kon niet worden opgeslagen.",
  },
};
