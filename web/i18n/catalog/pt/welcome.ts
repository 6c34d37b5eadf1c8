// Texts of the interface in Portuguese: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Todos os direitos reservados.",
  "welcome.createText": "Crie um novo ficheiro de património no seu dispositivo.",
  "welcome.androidMemoryText": "Crie uma carteira guardada no armazenamento privado da aplicação neste dispositivo.",
  "welcome.androidDurableFileText": "Crie uma carteira e escolha o respetivo ficheiro .nestkeep permanente. O Nestkeep mantém uma cópia de trabalho automática para utilização offline.",
  "welcome.androidPrivateDocument": "Ficheiro Nestkeep no Android",
  "welcome.createTitle": "Criar uma nova carteira",
  "welcome.dataLocal": "Os seus dados permanecem sob o seu controlo.",
  "welcome.local": "100% local",
  "welcome.newPortfolio": "Nova carteira",
  "welcome.openFile": "Abrir um ficheiro",
  "welcome.openText": "Abra um ficheiro de património existente (.nestkeep).",
  "welcome.openTitle": "Abrir uma carteira",
  "welcome.promiseStart": "Faça a gestão do seu património localmente e com total ",
  "welcome.promiseStrong": "privacidade.",
  "welcome.subtitle": "Abra uma carteira existente ou crie uma nova para começar.",
  "welcome.title": "Bem-vindo ao Nestkeep",
  "welcome.updateAvailable": "Atualização disponível",
  "welcome.updateDownload": "Abrir a atualização",
  "welcome.version": "Versão",
};
