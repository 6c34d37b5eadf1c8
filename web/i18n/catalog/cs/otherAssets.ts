// Texts of the interface in Czech: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Ostatní aktiva",
  "otherAssets.add": "Přidat jiné aktivum",
  "otherAssets.edit": "Upravit jiné aktivum",
  "otherAssets.delete": "Odstranit jiné aktivum",
  "otherAssets.empty": "Zatím žádná ostatní aktiva.",
  "otherAssets.emptyAction": "Přidat jiné aktivum",
  "otherAssets.name": "Název",
  "otherAssets.type": "Typ",
  "otherAssets.description": "Popis",
  "otherAssets.purchaseDate": "Datum nákupu",
  "otherAssets.quantity": "Množství",
  "otherAssets.currency": "Měna",
  "otherAssets.purchasePrice": "Jednotková nákupní cena",
  "otherAssets.currentValue": "Aktuální jednotková cena",
  "otherAssets.image": "Znázornění",
  "otherAssets.imageHint": "Přetáhněte sem obrázek nebo vyberte soubor. Maximální velikost: 500 × 500.",
  "otherAssets.imagePreview": "Náhled obrázku aktiva",
  "otherAssets.missingFields": "Některá pole nejsou vyplněna:",
  "otherAssets.missingQuantity": "Množství není vyplněno",
  "otherAssets.missingCurrentValue": "Aktuální jednotková cena není vyplněna",
  "otherAssets.confirmIncomplete": "Chcete přesto pokračovat?",
  "otherAssets.continueIncomplete": "Pokračovat",
};
