// Texts of the interface in Czech: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Všechna práva vyhrazena.",
  "welcome.createText": "Vytvořte ve svém zařízení nový soubor majetku.",
  "welcome.androidMemoryText": "Vytvořte portfolio uložené v soukromém úložišti aplikace v tomto zařízení.",
  "welcome.androidDurableFileText": "Vytvořte portfolio a zvolte jeho trvalý soubor .nestkeep. Nestkeep uchovává automatickou pracovní kopii pro použití offline.",
  "welcome.androidPrivateDocument": "Soubor Nestkeep v Androidu",
  "welcome.createTitle": "Vytvořit nové portfolio",
  "welcome.dataLocal": "Vaše data zůstávají pod vaší kontrolou.",
  "welcome.local": "100% lokálně",
  "welcome.newPortfolio": "Nové portfolio",
  "welcome.openFile": "Otevřít soubor",
  "welcome.openText": "Otevřete existující soubor majetku (.nestkeep).",
  "welcome.openTitle": "Otevřít portfolio",
  "welcome.promiseStart": "Spravujte svůj majetek lokálně a s naprostým ",
  "welcome.promiseStrong": "soukromím.",
  "welcome.subtitle": "Začněte otevřením existujícího portfolia nebo vytvořením nového.",
  "welcome.title": "Vítejte v aplikaci Nestkeep",
  "welcome.updateAvailable": "Je k dispozici aktualizace",
  "welcome.updateDownload": "Otevřít aktualizaci",
  "welcome.version": "Verze",
};
