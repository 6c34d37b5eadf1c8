// Texts of the interface in Romanian: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Credite personale și de consum.",
  "assetFamilyDescription.savings": "Conturi bancare și carnete de economii pentru urmărirea lichidităților disponibile.",
  "assetFamilyDescription.cashInvestments": "Plasamente pe termen scurt sau purtătoare de dobândă pentru lichiditățile investite.",
  "assetFamilyDescription.realEstate": "Proprietăți imobiliare, locuințe, locuri de parcare sau spații pe care le dețineți.",
  "assetFamilyDescription.scpi": "Părți SCPI deținute direct sau printr-un cont de investiții.",
  "assetFamilyDescription.securities": "Acțiuni, ETF-uri, fonduri și alte instrumente financiare.",
  "assetFamilyDescription.crypto": "Criptomonede și active digitale urmărite după cantitate.",
  "assetFamilyDescription.preciousMetals": "Aur, argint și alte metale prețioase fizice.",
  "assetFamilyDescription.otherAssets": "Obiecte de valoare, colecții, capital privat sau active specifice.",
  "assetFamilyDescription.realEstateLoans": "Credite imobiliare și împrumuturi legate de averea dumneavoastră.",
};
