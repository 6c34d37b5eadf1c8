// Texts of the interface in Swedish: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Ägare:",
  "owners.confirmDelete": "Ta bort den här ägaren?",
  "owners.dialogTitle": "Ägare",
  "owners.general": "Allmän information",
  "owners.generalSummary": "Identitet, typ och bild",
  "owners.location": "Plats",
  "owners.locationSummary": "Adress och land",
  "owners.details": "Detaljer",
  "owners.detailsSummary": "Anteckningar",
  "owners.name": "Namn",
  "owners.description": "Beskrivning",
  "owners.type": "Typ",
  "owners.individual": "Privatperson",
  "owners.company": "Företag",
  "owners.image": "Representativ bild",
  "owners.chooseImage": "Välj en bild",
  "owners.address": "Adress",
  "owners.country": "Land",
  "owners.notes": "Anteckningar",
  "owners.add": "Lägg till ägare",
  "owners.edit": "Redigera ägare",
  "owners.delete": "Ta bort ägare",
  "owners.primary": "Huvudägare",
  "owners.makePrimary": "Ange som huvudägare",
  "owners.empty": "Inga ägare ännu.",
  "owners.cannotDeletePrimary": "Välj en annan huvudägare innan du tar bort den här ägaren.",
};
