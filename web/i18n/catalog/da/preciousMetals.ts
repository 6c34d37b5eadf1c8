// Texts of the interface in Danish: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Ædelmetaller",
  "preciousMetals.add": "Tilføj ædelmetal",
  "preciousMetals.edit": "Rediger ædelmetal",
  "preciousMetals.delete": "Slet ædelmetal",
  "preciousMetals.empty": "Ingen ædelmetaller endnu.",
  "preciousMetals.emptyAction": "Tilføj et ædelmetal",
  "preciousMetals.name": "Navn",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Form",
  "preciousMetals.description": "Beskrivelse",
  "preciousMetals.weight": "Vægt",
  "preciousMetals.weightUnit": "Enhed",
  "preciousMetals.purity": "Finhed",
  "preciousMetals.quantity": "Antal",
  "preciousMetals.currency": "Valuta",
  "preciousMetals.purchasePricePerUnit": "Købspris pr. stk.",
  "preciousMetals.image": "Billede",
  "preciousMetals.imageHint": "Slip et billede her, eller vælg en fil. Maksimal størrelse: 500 × 500.",
  "preciousMetals.imagePreview": "Forhåndsvisning af ædelmetalbilledet",
  "preciousMetals.lookupSearching": "Søger efter ædelmetaller...",
  "preciousMetals.lookupReady": "Vælg et ædelmetal for at udfylde oplysningerne.",
  "preciousMetals.lookupEmpty": "Intet matchende ædelmetal fundet.",
  "preciousMetals.lookupUnavailable": "Ædelmetalkataloget er midlertidigt utilgængeligt.",
  "preciousMetals.missingFields": "Nogle felter er ikke udfyldt:",
  "preciousMetals.missingWeight": "Vægten pr. stk. er ikke udfyldt",
  "preciousMetals.missingQuantity": "Antallet er ikke udfyldt",
  "preciousMetals.confirmIncomplete": "Vil du fortsætte alligevel?",
  "preciousMetals.continueIncomplete": "Fortsæt",
};
