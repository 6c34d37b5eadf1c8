import type { LocaleLocalAiTexts } from "./types";

export const italianLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Assistente IA locale",
    show: "Mostra l’assistente",
    hide: "Nascondi l’assistente",
    send: "Invia",
    stop: "Interrompi",
    jumpToResponse: "Torna alla risposta",
    activityTimeline: "Avanzamento della richiesta",
    stateAnalyzing: "Analisi della tua richiesta",
    stateConsulting: "Consultazione dei dati del portafoglio",
    configureModel: "Impostazioni",
    modelSettingsTitle: "Impostazioni di {model}",
    gpuLayersTitle: "Posizionamento dei livelli sulla GPU",
    gpuMaximum: "GPU massima — consigliata",
    gpuMaximumHint: "Richiede che tutti i livelli del modello siano posti sulla scheda grafica.",
    cpuOnly: "Solo CPU",
    cpuOnlyHint: "Esegue il modello solo sul processore: più lento, ma non usa memoria grafica.",
    gpuCustom: "Personalizzato",
    gpuCustomHint: "Scegli quanti livelli del modello vengono posti sulla scheda grafica.",
    gpuLayersField: "Livelli sulla GPU (ngl)",
    gpuLayersHelp: "Un valore più alto usa più memoria grafica. I valori ammessi vanno da 0 a 999.",
    gpuLayersInvalid: "Inserisci un numero intero da 0 a 999.",
    determineAutomatically: "Determina automaticamente",
    calibrationTitle: "Ricerca di un valore stabile",
    calibrationSearching: "Test dell’avvio del modello con {backend}.",
    calibrationVerifying: "Verifica del valore scelto con un’inferenza locale minima.",
    calibrationCurrent: "Valore in prova: ngl = {value}",
    calibrationCancel: "Annulla la calibrazione",
    calibrationResult: "Valore stabile trovato: ngl = {value}.",
    calibrationUnavailable:
      "La pressione sulla memoria della GPU ha impedito di determinare un valore stabile. L’impostazione attuale è stata mantenuta; puoi riprovare o inserire un valore manualmente.",
    calibrationEvidenceMissing:
      "La calibrazione non è stata conclusiva perché il motore non ha fornito la prova richiesta del caricamento sulla GPU. L’impostazione attuale è stata mantenuta; puoi riprovare o inserire un valore manualmente.",
    calibrationStartFailed:
      "La calibrazione non è stata conclusiva perché il motore temporaneo non è riuscito ad avviarsi correttamente. L’impostazione attuale è stata mantenuta.",
    calibrationTimeout:
      "La calibrazione non è stata conclusiva perché il modello non è stato pronto in tempo. L’impostazione attuale è stata mantenuta.",
    calibrationInferenceFailed:
      "La calibrazione non è stata conclusiva perché la richiesta minima di verifica non è riuscita. L’impostazione attuale è stata mantenuta.",
    calibrationResponseInvalid:
      "La calibrazione non è stata conclusiva perché la risposta minima di verifica non era valida. L’impostazione attuale è stata mantenuta.",
    calibrationFailed:
      "Non è stato possibile completare la calibrazione automatica dei livelli GPU. L’impostazione attuale è stata mantenuta.",
    diagnosticLogging: "Crea registri di diagnostica",
    diagnosticLoggingHint:
      "Registra gli eventi tecnici del motore IA locale. Questi registri locali possono contenere parti delle tue conversazioni e dei tuoi dati patrimoniali.",
    example4: "Quale quota del mio patrimonio posso mobilitare rapidamente?",
    resizePanel: "Ridimensiona il pannello dell’assistente",
    copyQuestion: "Copia la domanda",
    copied: "Copiato",
    stateGenerating: "Preparazione della risposta…",
    stateAwaitingConfirmation: "In attesa della tua conferma",
    dataNotConsulted:
      "Il modello locale non ha consultato i dati del portafoglio necessari. Nessuna risposta è stata prodotta per non inventare valori.",
    changeAppliedBeforeFailure: "La modifica confermata è stata applicata al portafoglio ({tools}).",
    changeNotMade: "La modifica non è stata eseguita ({tools}): l’applicazione l’ha rifiutata. Qualunque cosa dica la risposta, il portafoglio è invariato.",
    responseTooLarge: "La risposta del modello locale era decisamente troppo lunga (oltre 100.000 caratteri) e non è stata mostrata. Riformula la domanda in modo più preciso.",
  },
  backend: {
    backendTitle: "Backend di calcolo",
    backendAutomatic: "Automatico (consigliato)",
    backendUnknown: "Disponibilità non confermata",
    backendUnavailable: "Non disponibile",
    backendLayerSettings: "Impostazioni GPU per",
    backendManualFailed:
      "Il backend selezionato non è riuscito a eseguire questo modello. Puoi scegliere Automatico nelle impostazioni del modello.",
  },
  capabilityUnavailable: "Questo modello locale non supporta una funzionalità necessaria per questa richiesta.",
  modelValidationInProgress: "Verifica in corso…",
  report: {
    example1: "Qual è la situazione del mio patrimonio?",
    example2: "Dove è più concentrato il mio patrimonio?",
    example3: "Quale attività ha il rendimento migliore?",
    example4: "Quale quota del mio patrimonio posso mobilitare rapidamente?",
    responseRunning: "Generazione della risposta in corso…",
    responseReady: "Una risposta è pronta",
    responseFailed: "Non è stato possibile completare la richiesta",
    diagnosticReport: "Crea un rapporto di diagnostica",
    diagnosticReportTitle: "Rapporto di diagnostica",
    diagnosticReportWarning:
      "Il rapporto contiene la conversazione con l’assistente, le immagini allegate, informazioni tecniche sul modello e, se disponibili, i registri dell’IA locale. Può contenere informazioni sul tuo portafoglio patrimoniale. Il rapporto viene salvato localmente e non viene mai trasmesso automaticamente.",
    doNotShowAgain: "Non mostrare più questo messaggio",
    createReport: "Crea rapporto",
    cancelReport: "Annulla",
    reportSaved: "Rapporto di diagnostica salvato.",
    reportFailed: "Non è stato possibile salvare il rapporto di diagnostica.",
  },
};
