// Texts of the interface in Dutch: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Edelmetalen",
  "preciousMetals.add": "Edelmetaal toevoegen",
  "preciousMetals.edit": "Edelmetaal bewerken",
  "preciousMetals.delete": "Edelmetaal verwijderen",
  "preciousMetals.empty": "Nog geen edelmetalen.",
  "preciousMetals.emptyAction": "Een edelmetaal toevoegen",
  "preciousMetals.name": "Naam",
  "preciousMetals.metal": "Metaal",
  "preciousMetals.format": "Vorm",
  "preciousMetals.description": "Beschrijving",
  "preciousMetals.weight": "Gewicht",
  "preciousMetals.weightUnit": "Eenheid",
  "preciousMetals.purity": "Zuiverheid",
  "preciousMetals.quantity": "Aantal",
  "preciousMetals.currency": "Valuta",
  "preciousMetals.purchasePricePerUnit": "Aankoopprijs per stuk",
  "preciousMetals.image": "Afbeelding",
  "preciousMetals.imageHint": "Sleep hier een afbeelding naartoe of kies een bestand. Maximale grootte: 500 × 500.",
  "preciousMetals.imagePreview": "Voorbeeld van de afbeelding van het edelmetaal",
  "preciousMetals.lookupSearching": "Edelmetalen zoeken...",
  "preciousMetals.lookupReady": "Kies een edelmetaal om de gegevens in te vullen.",
  "preciousMetals.lookupEmpty": "Geen overeenkomend edelmetaal gevonden.",
  "preciousMetals.lookupUnavailable": "De edelmetaalcatalogus is tijdelijk niet beschikbaar.",
  "preciousMetals.missingFields": "Sommige velden zijn niet ingevuld:",
  "preciousMetals.missingWeight": "Het gewicht per stuk is niet ingevuld",
  "preciousMetals.missingQuantity": "Het aantal is niet ingevuld",
  "preciousMetals.confirmIncomplete": "Wilt u toch doorgaan?",
  "preciousMetals.continueIncomplete": "Doorgaan",
};
