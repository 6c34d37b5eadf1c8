// Texts of the interface in Portuguese: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Atualizar o valor dos ativos",
  "assets.refresh": "Atualizar cotações",
  "assets.refreshStarting": "A preparar a atualização...",
  "assets.refreshCancel": "Cancelar a operação",
  "assets.refreshEstimating": "A estimar o tempo restante...",
  "assets.refreshTimeRemaining": "Tempo restante estimado:",
  "assets.refreshDone": "Valores atualizados",
  "assets.refreshCancelled": "Atualização cancelada",
  "assets.refreshPartial": "Atualização parcial: alguns serviços não responderam. Os valores anteriores foram mantidos para os dados afetados.",
  "assets.notes": "Notas",
  "assets.new": "Novo ativo",
  "assets.addNew": "Adicionar um novo ativo",
  "assets.empty": "Ainda não há ativos.",
  "assets.emptyAction": "Adicionar um ativo",
};
