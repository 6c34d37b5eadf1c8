// Texts of the interface in German: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Nicht festgelegt",
  "institutions.add": "Neues Institut",
  "institutions.edit": "Institut hinzufügen oder bearbeiten",
  "institutions.addTitle": "Institut hinzufügen",
  "institutions.editTitle": "Institut bearbeiten",
  "institutions.name": "Name des Instituts",
  "institutions.description": "Beschreibung",
  "institutions.address": "Adresse",
  "institutions.country": "Land",
  "institutions.image": "Darstellung",
  "institutions.imageBrowse": "Durchsuchen",
  "institutions.imageError": "Das Bild konnte nicht geladen werden. Verwenden Sie eine gültige Bilddatei.",
  "institutions.imageHint": "Legen Sie hier ein Bild ab oder wählen Sie eine Datei. Maximale Größe: 500 × 500.",
  "institutions.imagePreview": "Vorschau des Institutsbilds",
  "institutions.imageRemove": "Bild entfernen",
  "institutions.notes": "Notizen",
  "institutions.defaultName": "Unbenanntes Institut",
  "institutions.searchDepositary": "Institute durchsuchen",
  "institutions.createNewDepositary": "Neues Institut anlegen",
  "institutions.quickCreateDepositary": "„{name}“ anlegen",
  "institutions.noDepositaryResults": "Kein Institut entspricht dieser Suche.",
  "institutions.depositaryTipIntro": "Das Institut oder die Stelle, bei der Ihre Konten geführt werden.",
  "institutions.depositaryTipPurpose": "Das kann eine Bank, ein Broker, ein Versicherer, eine Plattform oder eine Gesellschaft in Ihrem Besitz sein.",
  "institutions.depositaryTipExamples": "Beispiele: Bank, Online-Broker, Versicherungsgesellschaft, Kryptobörse, Familiengesellschaft.",
  "institutions.tipTitle": "Was ist ein Institut?",
  "institutions.generalSummary": "Name, Beschreibung und Darstellung",
};
