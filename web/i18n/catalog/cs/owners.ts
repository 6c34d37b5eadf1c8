// Texts of the interface in Czech: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Vlastník:",
  "owners.confirmDelete": "Odstranit tohoto vlastníka?",
  "owners.dialogTitle": "Vlastník",
  "owners.general": "Obecné informace",
  "owners.generalSummary": "Identita, typ a obrázek",
  "owners.location": "Umístění",
  "owners.locationSummary": "Adresa a země",
  "owners.details": "Podrobnosti",
  "owners.detailsSummary": "Poznámky",
  "owners.name": "Jméno",
  "owners.description": "Popis",
  "owners.type": "Typ",
  "owners.individual": "Fyzická osoba",
  "owners.company": "Společnost",
  "owners.image": "Reprezentativní obrázek",
  "owners.chooseImage": "Vybrat obrázek",
  "owners.address": "Adresa",
  "owners.country": "Země",
  "owners.notes": "Poznámky",
  "owners.add": "Přidat vlastníka",
  "owners.edit": "Upravit vlastníka",
  "owners.delete": "Odstranit vlastníka",
  "owners.primary": "Hlavní vlastník",
  "owners.makePrimary": "Nastavit jako hlavního vlastníka",
  "owners.empty": "Zatím žádní vlastníci.",
  "owners.cannotDeletePrimary": "Před odstraněním tohoto vlastníka vyberte jiného hlavního vlastníka.",
};
