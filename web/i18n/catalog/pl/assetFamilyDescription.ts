// Texts of the interface in Polish: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Pożyczki osobiste i kredyty konsumpcyjne.",
  "assetFamilyDescription.savings": "Rachunki bankowe i książeczki oszczędnościowe do śledzenia dostępnych środków.",
  "assetFamilyDescription.cashInvestments": "Krótkoterminowe lub oprocentowane lokaty zainwestowanej gotówki.",
  "assetFamilyDescription.realEstate": "Nieruchomości, mieszkania, miejsca parkingowe lub lokale, które posiadasz.",
  "assetFamilyDescription.scpi": "Udziały w SCPI posiadane bezpośrednio lub przez rachunek inwestycyjny.",
  "assetFamilyDescription.securities": "Akcje, ETF-y, fundusze i inne papiery wartościowe.",
  "assetFamilyDescription.crypto": "Kryptowaluty i aktywa cyfrowe śledzone według ilości.",
  "assetFamilyDescription.preciousMetals": "Fizyczne złoto, srebro i inne metale szlachetne.",
  "assetFamilyDescription.otherAssets": "Kosztowności, kolekcje, private equity lub inne szczególne aktywa.",
  "assetFamilyDescription.realEstateLoans": "Kredyty hipoteczne i pożyczki powiązane z Twoim majątkiem.",
};
