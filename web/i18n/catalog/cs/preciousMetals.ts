// Texts of the interface in Czech: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Drahé kovy",
  "preciousMetals.add": "Přidat drahý kov",
  "preciousMetals.edit": "Upravit drahý kov",
  "preciousMetals.delete": "Odstranit drahý kov",
  "preciousMetals.empty": "Zatím žádné drahé kovy.",
  "preciousMetals.emptyAction": "Přidat drahý kov",
  "preciousMetals.name": "Název",
  "preciousMetals.metal": "Kov",
  "preciousMetals.format": "Forma",
  "preciousMetals.description": "Popis",
  "preciousMetals.weight": "Hmotnost",
  "preciousMetals.weightUnit": "Jednotka",
  "preciousMetals.purity": "Ryzost",
  "preciousMetals.quantity": "Množství",
  "preciousMetals.currency": "Měna",
  "preciousMetals.purchasePricePerUnit": "Jednotková nákupní cena",
  "preciousMetals.image": "Obrázek",
  "preciousMetals.imageHint": "Přetáhněte sem obrázek nebo vyberte soubor. Maximální velikost: 500 × 500.",
  "preciousMetals.imagePreview": "Náhled obrázku drahého kovu",
  "preciousMetals.lookupSearching": "Vyhledávání drahých kovů...",
  "preciousMetals.lookupReady": "Vyberte drahý kov a vyplňte jeho údaje.",
  "preciousMetals.lookupEmpty": "Nebyl nalezen žádný odpovídající drahý kov.",
  "preciousMetals.lookupUnavailable": "Katalog drahých kovů je dočasně nedostupný.",
  "preciousMetals.missingFields": "Některá pole nejsou vyplněna:",
  "preciousMetals.missingWeight": "Hmotnost kusu není vyplněna",
  "preciousMetals.missingQuantity": "Množství není vyplněno",
  "preciousMetals.confirmIncomplete": "Chcete přesto pokračovat?",
  "preciousMetals.continueIncomplete": "Pokračovat",
};
