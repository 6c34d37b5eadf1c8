// Texts of the interface in Portuguese: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Primeiros passos",
  "gettingStarted.welcome": "Bem-vindo a «{name}»",
  "gettingStarted.introduction": "Comece por adicionar os principais elementos da sua carteira. Pode completá-la a qualquer momento.",
  "gettingStarted.question": "Por onde pretende começar?",
  "gettingStarted.hide": "Ocultar",
  "gettingStarted.show": "Mostrar os primeiros passos",
  "gettingStarted.savings": "Contas e poupança",
  "gettingStarted.savingsDescription": "Contas à ordem, contas poupança…",
  "gettingStarted.realEstate": "Imóveis",
  "gettingStarted.realEstateDescription": "Habitação própria permanente, imóvel arrendado…",
  "gettingStarted.investments": "Investimentos",
  "gettingStarted.investmentsDescription": "Ações, fundos, fundos imobiliários, cripto…",
  "gettingStarted.otherAssets": "Outros ativos",
  "gettingStarted.otherAssetsDescription": "Metais preciosos, objetos de valor…",
};
