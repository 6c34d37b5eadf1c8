// Texts of the interface in Swedish: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Inte angivet",
  "institutions.add": "Nytt institut",
  "institutions.edit": "Lägg till eller redigera institut",
  "institutions.addTitle": "Lägg till institut",
  "institutions.editTitle": "Redigera institut",
  "institutions.name": "Institutets namn",
  "institutions.description": "Beskrivning",
  "institutions.address": "Adress",
  "institutions.country": "Land",
  "institutions.image": "Bild",
  "institutions.imageBrowse": "Bläddra",
  "institutions.imageError": "Bilden kunde inte läsas in. Använd en giltig bildfil.",
  "institutions.imageHint": "Släpp en bild här eller välj en fil. Maximal storlek: 500 × 500.",
  "institutions.imagePreview": "Förhandsvisning av institutets bild",
  "institutions.imageRemove": "Ta bort bilden",
  "institutions.notes": "Anteckningar",
  "institutions.defaultName": "Namnlöst institut",
  "institutions.searchDepositary": "Sök institut",
  "institutions.createNewDepositary": "Skapa ett nytt institut",
  "institutions.quickCreateDepositary": "Skapa ”{name}”",
  "institutions.noDepositaryResults": "Inget institut matchar sökningen.",
  "institutions.depositaryTipIntro": "Institutet eller aktören där dina konton finns.",
  "institutions.depositaryTipPurpose": "Det kan vara en bank, en mäklare, ett försäkringsbolag, en plattform eller ett bolag du äger.",
  "institutions.depositaryTipExamples": "Exempel: bank, nätmäklare, försäkringsbolag, kryptobörs, familjens holdingbolag.",
  "institutions.tipTitle": "Vad är ett institut?",
  "institutions.generalSummary": "Namn, beskrivning och bild",
};
