// Texts of the interface in Polish: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Pierwsze kroki",
  "gettingStarted.welcome": "Witamy w „{name}”",
  "gettingStarted.introduction": "Zacznij od dodania głównych elementów swojego portfela. Możesz go uzupełnić w dowolnym momencie.",
  "gettingStarted.question": "Od czego chcesz zacząć?",
  "gettingStarted.hide": "Ukryj",
  "gettingStarted.show": "Pokaż pierwsze kroki",
  "gettingStarted.savings": "Rachunki i oszczędności",
  "gettingStarted.savingsDescription": "Rachunki bieżące, rachunki oszczędnościowe…",
  "gettingStarted.realEstate": "Nieruchomości",
  "gettingStarted.realEstateDescription": "Główne mieszkanie, nieruchomość na wynajem…",
  "gettingStarted.investments": "Inwestycje",
  "gettingStarted.investmentsDescription": "Akcje, fundusze, fundusze nieruchomości, kryptowaluty…",
  "gettingStarted.otherAssets": "Inne aktywa",
  "gettingStarted.otherAssetsDescription": "Metale szlachetne, kosztowności…",
};
