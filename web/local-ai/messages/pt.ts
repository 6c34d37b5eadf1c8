import type { LocaleLocalAiTexts } from "./types";

export const portugueseLocalAiTexts: LocaleLocalAiTexts = {
  own: {
    title: "Assistente de IA local",
    show: "Mostrar o assistente",
    hide: "Ocultar o assistente",
    send: "Enviar",
    stop: "Parar",
    jumpToResponse: "Voltar à resposta",
    activityTimeline: "Progresso do pedido",
    stateAnalyzing: "A analisar o seu pedido",
    stateConsulting: "A consultar os dados da carteira",
    configureModel: "Definições",
    modelSettingsTitle: "Definições de {model}",
    gpuLayersTitle: "Colocação das camadas na GPU",
    gpuMaximum: "GPU máxima — recomendado",
    gpuMaximumHint: "Pede que todas as camadas do modelo sejam colocadas na placa gráfica.",
    cpuOnly: "Apenas CPU",
    cpuOnlyHint: "Executa o modelo apenas no processador: mais lento, mas sem usar memória gráfica.",
    gpuCustom: "Personalizado",
    gpuCustomHint: "Escolha quantas camadas do modelo são colocadas na placa gráfica.",
    gpuLayersField: "Camadas na GPU (ngl)",
    gpuLayersHelp: "Um valor mais alto usa mais memória gráfica. Os valores aceites vão de 0 a 999.",
    gpuLayersInvalid: "Introduza um número inteiro de 0 a 999.",
    determineAutomatically: "Determinar automaticamente",
    calibrationTitle: "A determinar um valor estável",
    calibrationSearching: "A testar o arranque do modelo com {backend}.",
    calibrationVerifying: "A verificar o valor selecionado com uma inferência local mínima.",
    calibrationCurrent: "Valor em teste: ngl = {value}",
    calibrationCancel: "Cancelar a calibração",
    calibrationResult: "Valor estável encontrado: ngl = {value}.",
    calibrationUnavailable:
      "A pressão sobre a memória da GPU impediu a determinação de um valor estável. A sua definição atual foi mantida; pode tentar novamente ou introduzir um valor manualmente.",
    calibrationEvidenceMissing:
      "A calibração foi inconclusiva porque o motor não forneceu a prova necessária da transferência para a GPU. A sua definição atual foi mantida; pode tentar novamente ou introduzir um valor manualmente.",
    calibrationStartFailed:
      "A calibração foi inconclusiva porque o motor temporário não conseguiu arrancar corretamente. A sua definição atual foi mantida.",
    calibrationTimeout:
      "A calibração foi inconclusiva porque o modelo não ficou pronto a tempo. A sua definição atual foi mantida.",
    calibrationInferenceFailed:
      "A calibração foi inconclusiva porque o pedido mínimo de verificação falhou. A sua definição atual foi mantida.",
    calibrationResponseInvalid:
      "A calibração foi inconclusiva porque a resposta mínima de verificação era inválida. A sua definição atual foi mantida.",
    calibrationFailed:
      "Não foi possível concluir a calibração automática das camadas da GPU. A sua definição atual foi mantida.",
    diagnosticLogging: "Criar registos de diagnóstico",
    diagnosticLoggingHint:
      "Regista os eventos técnicos do motor de IA local. Estes registos locais podem conter partes das suas conversas e dos seus dados patrimoniais.",
    example4: "Que parte do meu património posso mobilizar rapidamente?",
    resizePanel: "Redimensionar o painel do assistente",
    copyQuestion: "Copiar a pergunta",
    copied: "Copiado",
    stateGenerating: "A preparar a sua resposta…",
    stateAwaitingConfirmation: "A aguardar a sua confirmação",
    dataNotConsulted:
      "O modelo local não consultou os dados necessários da carteira. Não foi produzida qualquer resposta para não inventar valores.",
    changeAppliedBeforeFailure: "A alteração confirmada foi aplicada à carteira ({tools}).",
    changeNotMade: "A alteração não foi feita ({tools}): a aplicação recusou-a. Diga o que disser a resposta, a carteira não foi alterada.",
    responseTooLarge: "A resposta do modelo local era demasiado longa (mais de 100 000 caracteres) e não foi apresentada. Volte a perguntar de forma mais precisa.",
  },
  backend: {
    backendTitle: "Backend de cálculo",
    backendAutomatic: "Automático (recomendado)",
    backendUnknown: "Disponibilidade não confirmada",
    backendUnavailable: "Indisponível",
    backendLayerSettings: "Definições de GPU para",
    backendManualFailed:
      "O backend selecionado não conseguiu executar este modelo. Pode escolher Automático nas definições do modelo.",
  },
  capabilityUnavailable: "Este modelo local não suporta uma capacidade necessária para este pedido.",
  modelValidationInProgress: "Verificação em curso…",
  report: {
    example1: "Qual é a situação do meu património?",
    example2: "Onde está mais concentrado o meu património?",
    example3: "Que ativo tem o melhor desempenho?",
    example4: "Que parte do meu património posso mobilizar rapidamente?",
    responseRunning: "A gerar a resposta…",
    responseReady: "Uma resposta está pronta",
    responseFailed: "Não foi possível concluir o pedido",
    diagnosticReport: "Criar um relatório de diagnóstico",
    diagnosticReportTitle: "Relatório de diagnóstico",
    diagnosticReportWarning:
      "O relatório contém a conversa com o assistente, as imagens anexadas, informações técnicas do modelo e, quando disponíveis, os registos da IA local. Pode conter informações sobre a sua carteira patrimonial. O relatório é guardado localmente e nunca é transmitido automaticamente.",
    doNotShowAgain: "Não mostrar esta mensagem novamente",
    createReport: "Criar relatório",
    cancelReport: "Cancelar",
    reportSaved: "Relatório de diagnóstico guardado.",
    reportFailed: "Não foi possível guardar o relatório de diagnóstico.",
  },
};
