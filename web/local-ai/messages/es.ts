import type { LocaleLocalAiTexts } from "./types";

export const spanishLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Asistente de IA local",
    show: "Mostrar el asistente",
    hide: "Ocultar el asistente",
    send: "Enviar",
    stop: "Detener",
    jumpToResponse: "Volver a la respuesta",
    activityTimeline: "Progreso de la solicitud",
    stateAnalyzing: "Analizando su solicitud",
    stateConsulting: "Consultando los datos de la cartera",
    configureModel: "Ajustes",
    modelSettingsTitle: "Ajustes de {model}",
    gpuLayersTitle: "Ubicación de las capas en la GPU",
    gpuMaximum: "GPU máxima — recomendado",
    gpuMaximumHint: "Solicita que todas las capas del modelo se coloquen en la tarjeta gráfica.",
    cpuOnly: "Solo CPU",
    cpuOnlyHint: "Ejecuta el modelo solo en el procesador: más lento, pero no usa memoria gráfica.",
    gpuCustom: "Personalizado",
    gpuCustomHint: "Elija cuántas capas del modelo se colocan en la tarjeta gráfica.",
    gpuLayersField: "Capas en la GPU (ngl)",
    gpuLayersHelp: "Un valor más alto usa más memoria gráfica. Los valores admitidos van de 0 a 999.",
    gpuLayersInvalid: "Introduzca un número entero de 0 a 999.",
    determineAutomatically: "Determinar automáticamente",
    calibrationTitle: "Determinando un valor estable",
    calibrationSearching: "Probando el arranque del modelo con {backend}.",
    calibrationVerifying: "Verificando el valor seleccionado con una inferencia local mínima.",
    calibrationCurrent: "Valor en prueba: ngl = {value}",
    calibrationCancel: "Cancelar la calibración",
    calibrationResult: "Valor estable encontrado: ngl = {value}.",
    calibrationUnavailable:
      "La presión sobre la memoria de la GPU impidió determinar un valor estable. Se ha conservado su ajuste actual; puede volver a intentarlo o introducir un valor manualmente.",
    calibrationEvidenceMissing:
      "La calibración no fue concluyente porque el motor no proporcionó la prueba necesaria de la descarga en la GPU. Se ha conservado su ajuste actual; puede volver a intentarlo o introducir un valor manualmente.",
    calibrationStartFailed:
      "La calibración no fue concluyente porque el motor temporal no pudo iniciarse correctamente. Se ha conservado su ajuste actual.",
    calibrationTimeout:
      "La calibración no fue concluyente porque el modelo no estuvo listo a tiempo. Se ha conservado su ajuste actual.",
    calibrationInferenceFailed:
      "La calibración no fue concluyente porque falló la solicitud mínima de verificación. Se ha conservado su ajuste actual.",
    calibrationResponseInvalid:
      "La calibración no fue concluyente porque la respuesta mínima de verificación no era válida. Se ha conservado su ajuste actual.",
    calibrationFailed:
      "No se pudo completar la calibración automática de las capas de la GPU. Se ha conservado su ajuste actual.",
    diagnosticLogging: "Crear registros de diagnóstico",
    diagnosticLoggingHint:
      "Registra los eventos técnicos del motor de IA local. Estos registros locales pueden contener partes de sus conversaciones y de sus datos patrimoniales.",
    example4: "¿Qué parte de mi patrimonio puedo movilizar rápidamente?",
    resizePanel: "Cambiar el tamaño del panel del asistente",
    copyQuestion: "Copiar la pregunta",
    copied: "Copiado",
    stateGenerating: "Preparando su respuesta…",
    stateAwaitingConfirmation: "Esperando su confirmación",
    dataNotConsulted:
      "El modelo local no consultó los datos necesarios de la cartera. No se produjo ninguna respuesta para no inventar valores.",
    changeAppliedBeforeFailure: "El cambio confirmado se aplicó a la cartera ({tools}).",
    changeNotMade: "El cambio no se realizó ({tools}): la aplicación lo rechazó. Diga lo que diga la respuesta, la cartera no ha cambiado.",
    responseTooLarge: "La respuesta del modelo local era demasiado larga (más de 100.000 caracteres) y no se ha mostrado. Vuelva a preguntar de forma más precisa.",
  },
  backend: {
    backendTitle: "Backend de cálculo",
    backendAutomatic: "Automático (recomendado)",
    backendUnknown: "Disponibilidad no confirmada",
    backendUnavailable: "No disponible",
    backendLayerSettings: "Ajustes de GPU para",
    backendManualFailed:
      "El backend seleccionado no pudo ejecutar este modelo. Puede elegir Automático en los ajustes del modelo.",
  },
  capabilityUnavailable: "Este modelo local no admite una función necesaria para esta solicitud.",
  modelValidationInProgress: "Verificación en curso…",
  report: {
    example1: "¿Cuál es la situación de mi patrimonio?",
    example2: "¿Dónde se concentra más mi patrimonio?",
    example3: "¿Qué activo tiene la mejor rentabilidad?",
    example4: "¿Qué parte de mi patrimonio puedo movilizar rápidamente?",
    responseRunning: "Generando la respuesta…",
    responseReady: "Hay una respuesta lista",
    responseFailed: "No se pudo completar la solicitud",
    diagnosticReport: "Crear un informe de diagnóstico",
    diagnosticReportTitle: "Informe de diagnóstico",
    diagnosticReportWarning:
      "El informe contiene la conversación con el asistente, las imágenes adjuntas, información técnica del modelo y, cuando estén disponibles, los registros de la IA local. Puede contener información sobre su cartera patrimonial. El informe se guarda localmente y nunca se transmite automáticamente.",
    doNotShowAgain: "No volver a mostrar este mensaje",
    createReport: "Crear informe",
    cancelReport: "Cancelar",
    reportSaved: "Informe de diagnóstico guardado.",
    reportFailed: "No se pudo guardar el informe de diagnóstico.",
  },
};
