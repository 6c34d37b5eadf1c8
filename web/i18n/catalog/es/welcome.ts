// Texts of the interface in Spanish: welcome page.

import type { MessageTable } from "../types";

export const welcomeTexts: MessageTable = {
  "welcome.copyright": "© Corvane Software. Todos los derechos reservados.",
  "welcome.createText": "Cree un nuevo archivo de patrimonio en su dispositivo.",
  "welcome.androidMemoryText": "Cree una cartera guardada en el almacenamiento privado de la aplicación en este dispositivo.",
  "welcome.androidDurableFileText": "Cree una cartera y elija su archivo .nestkeep permanente. Nestkeep conserva una copia de trabajo automática para usarla sin conexión.",
  "welcome.androidPrivateDocument": "Archivo Nestkeep en Android",
  "welcome.createTitle": "Crear una nueva cartera",
  "welcome.dataLocal": "Sus datos permanecen bajo su control.",
  "welcome.local": "100 % local",
  "welcome.newPortfolio": "Nueva cartera",
  "welcome.openFile": "Abrir un archivo",
  "welcome.openText": "Abra un archivo de patrimonio existente (.nestkeep).",
  "welcome.openTitle": "Abrir una cartera",
  "welcome.promiseStart": "Gestione su patrimonio en local y con total ",
  "welcome.promiseStrong": "privacidad.",
  "welcome.subtitle": "Abra una cartera existente o cree una nueva para empezar.",
  "welcome.title": "Bienvenido a Nestkeep",
  "welcome.updateAvailable": "Actualización disponible",
  "welcome.updateDownload": "Abrir la actualización",
  "welcome.version": "Versión",
};
