// Texts of the interface in Czech: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Neurčeno",
  "institutions.add": "Nová instituce",
  "institutions.edit": "Přidat nebo upravit instituci",
  "institutions.addTitle": "Přidat instituci",
  "institutions.editTitle": "Upravit instituci",
  "institutions.name": "Název instituce",
  "institutions.description": "Popis",
  "institutions.address": "Adresa",
  "institutions.country": "Země",
  "institutions.image": "Znázornění",
  "institutions.imageBrowse": "Procházet",
  "institutions.imageError": "Obrázek se nepodařilo načíst. Použijte platný obrázkový soubor.",
  "institutions.imageHint": "Přetáhněte sem obrázek nebo vyberte soubor. Maximální velikost: 500 × 500.",
  "institutions.imagePreview": "Náhled obrázku instituce",
  "institutions.imageRemove": "Odebrat obrázek",
  "institutions.notes": "Poznámky",
  "institutions.defaultName": "Nepojmenovaná instituce",
  "institutions.searchDepositary": "Hledat instituce",
  "institutions.createNewDepositary": "Vytvořit novou instituci",
  "institutions.quickCreateDepositary": "Vytvořit „{name}“",
  "institutions.noDepositaryResults": "Tomuto hledání neodpovídá žádná instituce.",
  "institutions.depositaryTipIntro": "Instituce nebo subjekt, u kterého jsou vedeny vaše účty.",
  "institutions.depositaryTipPurpose": "Může jít o banku, obchodníka s cennými papíry, pojišťovnu, platformu nebo společnost ve vašem vlastnictví.",
  "institutions.depositaryTipExamples": "Příklady: banka, online broker, pojišťovna, kryptoměnová burza, rodinná holdingová společnost.",
  "institutions.tipTitle": "Co je instituce?",
  "institutions.generalSummary": "Název, popis a znázornění",
};
