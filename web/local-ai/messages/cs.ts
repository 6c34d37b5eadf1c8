import type { LocaleLocalAiTexts } from "./types";

export const czechLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Místní asistent AI",
    show: "Zobrazit asistenta",
    hide: "Skrýt asistenta",
    send: "Odeslat",
    stop: "Zastavit",
    jumpToResponse: "Zpět na odpověď",
    activityTimeline: "Průběh požadavku",
    stateAnalyzing: "Analyzuji váš požadavek",
    stateConsulting: "Procházím data portfolia",
    configureModel: "Nastavení",
    modelSettingsTitle: "Nastavení pro {model}",
    gpuLayersTitle: "Umístění vrstev na GPU",
    gpuMaximum: "Maximum na GPU — doporučeno",
    gpuMaximumHint: "Požaduje umístění všech vrstev modelu na grafickou kartu.",
    cpuOnly: "Pouze CPU",
    cpuOnlyHint: "Spouští model pouze na procesoru: pomaleji, ale bez grafické paměti.",
    gpuCustom: "Vlastní",
    gpuCustomHint: "Zvolte, kolik vrstev modelu se umístí na grafickou kartu.",
    gpuLayersField: "Vrstvy na GPU (ngl)",
    gpuLayersHelp: "Vyšší hodnota využívá více grafické paměti. Povolené hodnoty jsou od 0 do 999.",
    gpuLayersInvalid: "Zadejte celé číslo od 0 do 999.",
    determineAutomatically: "Určit automaticky",
    calibrationTitle: "Určování stabilní hodnoty",
    calibrationSearching: "Testuje se spuštění modelu s {backend}.",
    calibrationVerifying: "Zvolená hodnota se ověřuje minimální místní inferencí.",
    calibrationCurrent: "Právě se testuje ngl = {value}",
    calibrationCancel: "Zrušit kalibraci",
    calibrationResult: "Nalezena stabilní hodnota: ngl = {value}.",
    calibrationUnavailable:
      "Nedostatek paměti GPU znemožnil určit stabilní hodnotu. Vaše současné nastavení bylo zachováno; můžete to zkusit znovu nebo zadat hodnotu ručně.",
    calibrationEvidenceMissing:
      "Kalibrace nebyla průkazná, protože modul nedodal požadovaný doklad o přenesení na GPU. Vaše současné nastavení bylo zachováno; můžete to zkusit znovu nebo zadat hodnotu ručně.",
    calibrationStartFailed:
      "Kalibrace nebyla průkazná, protože dočasný modul se nepodařilo správně spustit. Vaše současné nastavení bylo zachováno.",
    calibrationTimeout:
      "Kalibrace nebyla průkazná, protože model nebyl včas připraven. Vaše současné nastavení bylo zachováno.",
    calibrationInferenceFailed:
      "Kalibrace nebyla průkazná, protože minimální ověřovací požadavek selhal. Vaše současné nastavení bylo zachováno.",
    calibrationResponseInvalid:
      "Kalibrace nebyla průkazná, protože minimální ověřovací odpověď byla neplatná. Vaše současné nastavení bylo zachováno.",
    calibrationFailed:
      "Automatickou kalibraci vrstev GPU se nepodařilo dokončit. Vaše současné nastavení bylo zachováno.",
    diagnosticLogging: "Vytvářet diagnostické protokoly",
    diagnosticLoggingHint:
      "Zaznamenává technické události místního modulu AI. Tyto místní protokoly mohou obsahovat části vašich konverzací a údajů o majetku.",
    example4: "Jakou část svého jmění mohu rychle uvolnit?",
    resizePanel: "Změnit velikost panelu asistenta",
    copyQuestion: "Kopírovat otázku",
    copied: "Zkopírováno",
    stateGenerating: "Připravuji vaši odpověď…",
    stateAwaitingConfirmation: "Čeká se na vaše potvrzení",
    dataNotConsulted:
      "Místní model nenahlédl do potřebných dat portfolia. Odpověď nebyla vytvořena, aby nebyly vymyšleny hodnoty.",
    changeAppliedBeforeFailure: "Potvrzená změna byla v portfoliu provedena ({tools}).",
    changeNotMade: "Změna nebyla provedena ({tools}): aplikace ji odmítla. Ať odpověď tvrdí cokoli, portfolio zůstalo beze změny.",
    responseTooLarge: "Odpověď místního modelu byla příliš dlouhá (přes 100 000 znaků) a nebyla zobrazena. Zeptejte se znovu a přesněji.",
  },
  backend: {
    backendTitle: "Výpočetní backend",
    backendAutomatic: "Automaticky (doporučeno)",
    backendUnknown: "Dostupnost nepotvrzena",
    backendUnavailable: "Nedostupné",
    backendLayerSettings: "Nastavení GPU pro",
    backendManualFailed:
      "Zvolený backend nemohl tento model spustit. V nastavení modelu můžete zvolit Automaticky.",
  },
  capabilityUnavailable: "Tento místní model nepodporuje funkci potřebnou pro tento požadavek.",
  modelValidationInProgress: "Probíhá ověřování…",
  report: {
    example1: "Jaká je situace mého majetkového portfolia?",
    example2: "Kde je mé jmění nejvíce soustředěno?",
    example3: "Které aktivum má nejlepší výkonnost?",
    example4: "Jakou část svého jmění mohu rychle uvolnit?",
    responseRunning: "Probíhá tvorba odpovědi…",
    responseReady: "Odpověď je připravena",
    responseFailed: "Požadavek se nepodařilo dokončit",
    diagnosticReport: "Vytvořit diagnostickou zprávu",
    diagnosticReportTitle: "Diagnostická zpráva",
    diagnosticReportWarning:
      "Zpráva obsahuje konverzaci s asistentem, přiložené obrázky, technické informace o modelu a, jsou-li k dispozici, protokoly místní AI. Může obsahovat informace o vašem majetkovém portfoliu. Zpráva se ukládá místně a nikdy se automaticky neodesílá.",
    doNotShowAgain: "Tuto zprávu již nezobrazovat",
    createReport: "Vytvořit zprávu",
    cancelReport: "Zrušit",
    reportSaved: "Diagnostická zpráva byla uložena.",
    reportFailed: "Diagnostickou zprávu se nepodařilo uložit.",
  },
};
