// Texts of the interface in German: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Allgemeine Angaben",
  "dialogSection.generalSummary": "Konto, Name, Art und Bild",
  "dialogSection.location": "Standort",
  "dialogSection.locationSummary": "Adresse und Land",
  "dialogSection.valuation": "Bewertung",
  "dialogSection.valuationSummary": "Währung, Mengen und Werte",
  "dialogSection.income": "Einkommen / Rendite",
  "dialogSection.incomeSummary": "Miete, Zinsen oder Rendite",
  "dialogSection.details": "Details",
  "dialogSection.detailsSummary": "Notizen und zusätzliche Angaben",
  "dialogSection.loanGeneralSummary": "Konto, verknüpfte Vermögenswerte und Kreditart",
  "dialogSection.loanValuationSummary": "Kapital, Rate und Laufzeit",
};
