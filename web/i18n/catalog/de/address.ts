// Texts of the interface in German: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Beginnen Sie mit der Eingabe einer Adresse, um Vorschläge anzuzeigen.",
  "address.searching": "Vorschläge werden gesucht...",
  "address.ready": "Wählen Sie die passende Adresse aus den Vorschlägen.",
  "address.empty": "Kein Vorschlag gefunden. Sie können die eingegebene Adresse beibehalten.",
  "address.unavailable": "Adresshilfe offline nicht verfügbar oder Dienst nicht erreichbar.",
  "address.mapTitle": "Karte der Objektadresse",
};
