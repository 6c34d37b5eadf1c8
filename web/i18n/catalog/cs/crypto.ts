// Texts of the interface in Czech: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kryptoměny",
  "crypto.add": "Přidat kryptoměnu",
  "crypto.edit": "Upravit kryptoměnu",
  "crypto.delete": "Odstranit kryptoměnu",
  "crypto.empty": "Zatím žádné kryptoměny.",
  "crypto.emptyAction": "Přidat kryptoměnu",
  "crypto.code": "Kód",
  "crypto.name": "Název",
  "crypto.quantity": "Množství",
  "crypto.currency": "Měna",
  "crypto.purchasePrice": "Nákupní cena",
  "crypto.currentValue": "Aktuální hodnota",
  "crypto.symbol": "Symbol",
  "crypto.image": "Obrázek",
  "crypto.imageHint": "Přetáhněte sem obrázek nebo vyberte soubor. Maximální velikost: 500 × 500.",
  "crypto.imagePreview": "Náhled obrázku kryptoměny",
  "crypto.refreshNotFound": "Kryptoměna nebyla nalezena nebo její aktuální hodnota není k dispozici.",
  "crypto.lookupIdle": "Zadejte kód a vyhledejte kryptoměnu.",
  "crypto.lookupSearching": "Vyhledávání kryptoměn...",
  "crypto.lookupReady": "Vyberte kryptoměnu a vyplňte její údaje.",
  "crypto.lookupEmpty": "Nebyla nalezena žádná odpovídající kryptoměna.",
  "crypto.lookupUnavailable": "Služba kryptoměn je dočasně nedostupná.",
  "crypto.missingFields": "Některá pole nejsou vyplněna:",
  "crypto.missingQuantity": "Množství není vyplněno",
  "crypto.missingCurrentValue": "Aktuální hodnota není vyplněna",
  "crypto.confirmIncomplete": "Chcete přesto pokračovat?",
  "crypto.continueIncomplete": "Pokračovat",
};
