import type { LocaleLocalAiTexts } from "./types";

export const lithuanianLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Vietinis DI asistentas",
    show: "Rodyti asistentą",
    hide: "Slėpti asistentą",
    send: "Siųsti",
    stop: "Stabdyti",
    jumpToResponse: "Grįžti prie atsakymo",
    activityTimeline: "Užklausos eiga",
    stateAnalyzing: "Analizuojama jūsų užklausa",
    stateConsulting: "Peržiūrimi portfelio duomenys",
    configureModel: "Nustatymai",
    modelSettingsTitle: "{model} nustatymai",
    gpuLayersTitle: "Sluoksnių išdėstymas GPU",
    gpuMaximum: "Daugiausia GPU — rekomenduojama",
    gpuMaximumHint: "Prašoma visus modelio sluoksnius perkelti į vaizdo plokštę.",
    cpuOnly: "Tik CPU",
    cpuOnlyHint: "Modelis vykdomas tik procesoriumi: lėčiau, bet nenaudojama vaizdo atmintis.",
    gpuCustom: "Pasirinktinis",
    gpuCustomHint: "Pasirinkite, kiek modelio sluoksnių perkeliama į vaizdo plokštę.",
    gpuLayersField: "Sluoksniai GPU (ngl)",
    gpuLayersHelp: "Didesnė reikšmė naudoja daugiau vaizdo atminties. Leistinos reikšmės nuo 0 iki 999.",
    gpuLayersInvalid: "Įveskite sveikąjį skaičių nuo 0 iki 999.",
    determineAutomatically: "Nustatyti automatiškai",
    calibrationTitle: "Nustatoma stabili reikšmė",
    calibrationSearching: "Tikrinamas modelio paleidimas su {backend}.",
    calibrationVerifying: "Pasirinkta reikšmė tikrinama minimalia vietine išvada.",
    calibrationCurrent: "Šiuo metu tikrinama ngl = {value}",
    calibrationCancel: "Atšaukti kalibravimą",
    calibrationResult: "Rasta stabili reikšmė: ngl = {value}.",
    calibrationUnavailable:
      "Dėl GPU atminties trūkumo nepavyko nustatyti stabilios reikšmės. Dabartinis nustatymas išsaugotas; galite bandyti dar kartą arba įvesti reikšmę rankiniu būdu.",
    calibrationEvidenceMissing:
      "Kalibravimas nedavė rezultato, nes variklis nepateikė reikiamo perkėlimo į GPU įrodymo. Dabartinis nustatymas išsaugotas; galite bandyti dar kartą arba įvesti reikšmę rankiniu būdu.",
    calibrationStartFailed:
      "Kalibravimas nedavė rezultato, nes laikinas variklis nepasileido tinkamai. Dabartinis nustatymas išsaugotas.",
    calibrationTimeout:
      "Kalibravimas nedavė rezultato, nes modelis nebuvo laiku parengtas. Dabartinis nustatymas išsaugotas.",
    calibrationInferenceFailed:
      "Kalibravimas nedavė rezultato, nes minimali patikros užklausa nepavyko. Dabartinis nustatymas išsaugotas.",
    calibrationResponseInvalid:
      "Kalibravimas nedavė rezultato, nes minimalus patikros atsakymas buvo netinkamas. Dabartinis nustatymas išsaugotas.",
    calibrationFailed:
      "Automatinio GPU sluoksnių kalibravimo užbaigti nepavyko. Dabartinis nustatymas išsaugotas.",
    diagnosticLogging: "Kurti diagnostikos žurnalus",
    diagnosticLoggingHint:
      "Įrašo techninius vietinio DI variklio įvykius. Šiuose vietiniuose žurnaluose gali būti jūsų pokalbių ir turto duomenų dalių.",
    example4: "Kokią mano turto dalį galima greitai panaudoti?",
    resizePanel: "Keisti asistento skydelio dydį",
    copyQuestion: "Kopijuoti klausimą",
    copied: "Nukopijuota",
    stateGenerating: "Ruošiamas jūsų atsakymas…",
    stateAwaitingConfirmation: "Laukiama jūsų patvirtinimo",
    dataNotConsulted:
      "Vietinis modelis nepanaudojo reikiamų portfelio duomenų. Atsakymas nepateiktas, kad nebūtų išgalvota reikšmių.",
    changeAppliedBeforeFailure: "Patvirtintas pakeitimas pritaikytas portfeliui ({tools}).",
    changeNotMade: "Pakeitimas neatliktas ({tools}): programa jį atmetė. Kad ir ką sakytų atsakymas, portfelis nepakito.",
    responseTooLarge: "Vietinio modelio atsakymas buvo per ilgas (daugiau nei 100 000 simbolių) ir nebuvo parodytas. Paklauskite dar kartą tiksliau.",
  },
  backend: {
    backendTitle: "Skaičiavimo posistemė",
    backendAutomatic: "Automatiškai (rekomenduojama)",
    backendUnknown: "Prieinamumas nepatvirtintas",
    backendUnavailable: "Neprieinama",
    backendLayerSettings: "GPU nustatymai:",
    backendManualFailed:
      "Pasirinkta posistemė negalėjo paleisti šio modelio. Modelio nustatymuose galite pasirinkti „Automatiškai“.",
  },
  capabilityUnavailable: "Šis vietinis modelis nepalaiko šiai užklausai reikalingos funkcijos.",
  modelValidationInProgress: "Tikrinama…",
  report: {
    example1: "Kokia mano turto portfelio padėtis?",
    example2: "Kur labiausiai sutelktas mano turtas?",
    example3: "Kuris turtas duoda geriausią grąžą?",
    example4: "Kokią mano turto dalį galima greitai panaudoti?",
    responseRunning: "Kuriamas atsakymas…",
    responseReady: "Atsakymas parengtas",
    responseFailed: "Užklausos įvykdyti nepavyko",
    diagnosticReport: "Sukurti diagnostikos ataskaitą",
    diagnosticReportTitle: "Diagnostikos ataskaita",
    diagnosticReportWarning:
      "Ataskaitoje yra pokalbis su asistentu, pridėti vaizdai, techninė modelio informacija ir, jei yra, vietinio DI žurnalai. Joje gali būti informacijos apie jūsų turto portfelį. Ataskaita įrašoma vietoje ir niekada neperduodama automatiškai.",
    doNotShowAgain: "Daugiau nerodyti šio pranešimo",
    createReport: "Sukurti ataskaitą",
    cancelReport: "Atšaukti",
    reportSaved: "Diagnostikos ataskaita įrašyta.",
    reportFailed: "Diagnostikos ataskaitos įrašyti nepavyko.",
  },
};
