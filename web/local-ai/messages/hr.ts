import type { LocaleLocalAiTexts } from "./types";

export const croatianLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Lokalni UI asistent",
    show: "Prikaži asistenta",
    hide: "Sakrij asistenta",
    send: "Pošalji",
    stop: "Zaustavi",
    jumpToResponse: "Natrag na odgovor",
    activityTimeline: "Napredak zahtjeva",
    stateAnalyzing: "Analiziram Vaš zahtjev",
    stateConsulting: "Pregledavam podatke portfelja",
    configureModel: "Postavke",
    modelSettingsTitle: "Postavke za {model}",
    gpuLayersTitle: "Smještaj slojeva na GPU",
    gpuMaximum: "Najviše na GPU — preporučeno",
    gpuMaximumHint: "Traži da se svi slojevi modela smjeste na grafičku karticu.",
    cpuOnly: "Samo CPU",
    cpuOnlyHint: "Pokreće model samo na procesoru: sporije, ali bez grafičke memorije.",
    gpuCustom: "Prilagođeno",
    gpuCustomHint: "Odaberite koliko se slojeva modela smješta na grafičku karticu.",
    gpuLayersField: "Slojevi na GPU-u (ngl)",
    gpuLayersHelp: "Veća vrijednost koristi više grafičke memorije. Dopuštene su vrijednosti od 0 do 999.",
    gpuLayersInvalid: "Unesite cijeli broj od 0 do 999.",
    determineAutomatically: "Odredi automatski",
    calibrationTitle: "Određivanje stabilne vrijednosti",
    calibrationSearching: "Testira se pokretanje modela s {backend}.",
    calibrationVerifying: "Odabrana vrijednost provjerava se minimalnim lokalnim zaključivanjem.",
    calibrationCurrent: "Trenutačno se testira ngl = {value}",
    calibrationCancel: "Otkaži kalibraciju",
    calibrationResult: "Pronađena stabilna vrijednost: ngl = {value}.",
    calibrationUnavailable:
      "Nedostatak memorije GPU-a spriječio je određivanje stabilne vrijednosti. Vaša trenutačna postavka zadržana je; možete pokušati ponovno ili ručno unijeti vrijednost.",
    calibrationEvidenceMissing:
      "Kalibracija nije dala rezultat jer mehanizam nije dostavio potreban dokaz o prijenosu na GPU. Vaša trenutačna postavka zadržana je; možete pokušati ponovno ili ručno unijeti vrijednost.",
    calibrationStartFailed:
      "Kalibracija nije dala rezultat jer se privremeni mehanizam nije mogao ispravno pokrenuti. Vaša trenutačna postavka zadržana je.",
    calibrationTimeout:
      "Kalibracija nije dala rezultat jer model nije bio spreman na vrijeme. Vaša trenutačna postavka zadržana je.",
    calibrationInferenceFailed:
      "Kalibracija nije dala rezultat jer minimalni zahtjev za provjeru nije uspio. Vaša trenutačna postavka zadržana je.",
    calibrationResponseInvalid:
      "Kalibracija nije dala rezultat jer je minimalni odgovor za provjeru bio nevaljan. Vaša trenutačna postavka zadržana je.",
    calibrationFailed:
      "Automatska kalibracija slojeva GPU-a nije se mogla dovršiti. Vaša trenutačna postavka zadržana je.",
    diagnosticLogging: "Izrađuj dijagnostičke zapise",
    diagnosticLoggingHint:
      "Bilježi tehničke događaje lokalnog UI mehanizma. Ti lokalni zapisi mogu sadržavati dijelove Vaših razgovora i podataka o imovini.",
    example4: "Koji se udio moje imovine može brzo unovčiti?",
    resizePanel: "Promijeni veličinu ploče asistenta",
    copyQuestion: "Kopiraj pitanje",
    copied: "Kopirano",
    stateGenerating: "Pripremam Vaš odgovor…",
    stateAwaitingConfirmation: "Čeka se Vaša potvrda",
    dataNotConsulted:
      "Lokalni model nije pregledao potrebne podatke portfelja. Odgovor nije izrađen kako se ne bi izmislile vrijednosti.",
    changeAppliedBeforeFailure: "Potvrđena promjena primijenjena je na portfelj ({tools}).",
    changeNotMade: "Promjena nije provedena ({tools}): aplikacija ju je odbila. Bez obzira na to što piše u odgovoru, portfelj je nepromijenjen.",
    responseTooLarge: "Odgovor lokalnog modela bio je predug (više od 100.000 znakova) i nije prikazan. Postavite pitanje ponovno, preciznije.",
  },
  backend: {
    backendTitle: "Računski pozadinski sustav",
    backendAutomatic: "Automatski (preporučeno)",
    backendUnknown: "Dostupnost nije potvrđena",
    backendUnavailable: "Nedostupno",
    backendLayerSettings: "Postavke GPU-a za",
    backendManualFailed:
      "Odabrani pozadinski sustav nije mogao pokrenuti ovaj model. U postavkama modela možete odabrati Automatski.",
  },
  capabilityUnavailable: "Ovaj lokalni model ne podržava mogućnost potrebnu za ovaj zahtjev.",
  modelValidationInProgress: "Provjera u tijeku…",
  report: {
    example1: "Kakvo je stanje mog portfelja imovine?",
    example2: "Gdje je moja imovina najviše koncentrirana?",
    example3: "Koja imovina ima najbolji prinos?",
    example4: "Koji se udio moje imovine može brzo unovčiti?",
    responseRunning: "Odgovor se izrađuje…",
    responseReady: "Odgovor je spreman",
    responseFailed: "Zahtjev nije bilo moguće dovršiti",
    diagnosticReport: "Izradi dijagnostičko izvješće",
    diagnosticReportTitle: "Dijagnostičko izvješće",
    diagnosticReportWarning:
      "Izvješće sadrži razgovor s asistentom, priložene slike, tehničke podatke o modelu i, kada su dostupni, zapise lokalne UI. Može sadržavati podatke o Vašem portfelju imovine. Izvješće se sprema lokalno i nikada se ne šalje automatski.",
    doNotShowAgain: "Ne prikazuj više ovu poruku",
    createReport: "Izradi izvješće",
    cancelReport: "Odustani",
    reportSaved: "Dijagnostičko izvješće spremljeno je.",
    reportFailed: "Dijagnostičko izvješće nije bilo moguće spremiti.",
  },
};
