// Texts of the interface in Spanish: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Primeros pasos",
  "gettingStarted.welcome": "Bienvenido a «{name}»",
  "gettingStarted.introduction": "Empiece añadiendo los elementos principales de su cartera. Puede completarla en cualquier momento.",
  "gettingStarted.question": "¿Por dónde desea empezar?",
  "gettingStarted.hide": "Ocultar",
  "gettingStarted.show": "Mostrar los primeros pasos",
  "gettingStarted.savings": "Cuentas y ahorro",
  "gettingStarted.savingsDescription": "Cuentas corrientes, cuentas de ahorro…",
  "gettingStarted.realEstate": "Inmuebles",
  "gettingStarted.realEstateDescription": "Vivienda habitual, inmueble en alquiler…",
  "gettingStarted.investments": "Inversiones",
  "gettingStarted.investmentsDescription": "Acciones, fondos, fondos inmobiliarios, cripto…",
  "gettingStarted.otherAssets": "Otros activos",
  "gettingStarted.otherAssetsDescription": "Metales preciosos, objetos de valor…",
};
