// Texts of the interface in Spanish: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Préstamos personales y créditos al consumo.",
  "assetFamilyDescription.savings": "Cuentas bancarias y libretas de ahorro para seguir la liquidez disponible.",
  "assetFamilyDescription.cashInvestments": "Inversiones a corto plazo o remuneradas para la liquidez invertida.",
  "assetFamilyDescription.realEstate": "Inmuebles, viviendas, plazas de aparcamiento o locales de su propiedad.",
  "assetFamilyDescription.scpi": "Participaciones de SCPI mantenidas directamente o a través de una cuenta de inversión.",
  "assetFamilyDescription.securities": "Acciones, ETF, fondos y otros valores financieros.",
  "assetFamilyDescription.crypto": "Criptomonedas y activos digitales controlados por cantidad.",
  "assetFamilyDescription.preciousMetals": "Oro, plata y otros metales preciosos físicos.",
  "assetFamilyDescription.otherAssets": "Objetos de valor, colecciones, capital privado o activos específicos.",
  "assetFamilyDescription.realEstateLoans": "Préstamos hipotecarios y créditos vinculados a su patrimonio.",
};
