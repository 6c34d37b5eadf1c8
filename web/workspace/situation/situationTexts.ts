// The situation page's own text tables (variation history and monthly
// movements), completed to the fourteen locales, and the page's sections
// for the navigation. Kept small: the wiring table reads the sections
// without loading the page's module.

import { uiText } from "../../dialogs/texts";
import type { VoreviDocument } from "../../document/types";
import { completeLocaleRecord } from "../../i18n/completeLocaleRecord";
import type { Locale } from "../../i18n/locales";
import type { SectionRow } from "../wiring";

export interface VariationHistoryTexts {
  readonly title: string;
  readonly navigation: string;
  readonly previousYears: string;
  readonly nextYears: string;
  readonly year: string;
  readonly annualChange: string;
  readonly chartLabel: string;
  readonly showYear: string;
  readonly empty: string;
}

export const variationHistoryTexts = completeLocaleRecord<VariationHistoryTexts>({
  en: {
    title: "Variation history",
    navigation: "Navigate between years",
    previousYears: "Previous years",
    nextYears: "Next years",
    year: "Year",
    annualChange: "Annual change",
    chartLabel: "Monthly net wealth changes for {year}",
    showYear: "Show changes for {year}",
    empty: "Add an asset or liability to start tracking changes in your wealth.",
  },
  fr: {
    title: "Historique des variations",
    navigation: "Naviguer entre les années",
    previousYears: "Années précédentes",
    nextYears: "Années suivantes",
    year: "Année",
    annualChange: "Variation annuelle",
    chartLabel: "Variations mensuelles du patrimoine net en {year}",
    showYear: "Afficher les variations de {year}",
    empty: "Ajoutez un actif ou un passif pour commencer à suivre l’évolution de votre patrimoine.",
  },
});

export interface MonthlyMovementTexts {
  readonly title: string;
  readonly previous: string;
  readonly next: string;
  readonly provisional: string;
  readonly empty: string;
  readonly deposits: string;
  readonly withdrawals: string;
  readonly net: string;
  readonly parts: string;
  readonly titles: string;
  readonly units: string;
  readonly deposit: string;
  readonly withdrawal: string;
  readonly quantity: string;
  readonly repayment: string;
  readonly detail: string;
  readonly incomplete: string;
  readonly reconciliation: string;
}

export const monthlyMovementTexts = completeLocaleRecord<MonthlyMovementTexts>({
  en: {
    title: "Monthly movements",
    previous: "Previous month",
    next: "Next month",
    provisional: "Current month · provisional",
    empty: "No movements recorded this month.",
    deposits: "Contributions",
    withdrawals: "Outflows",
    net: "Net contribution",
    parts: "shares",
    titles: "shares",
    units: "units",
    deposit: "Deposit",
    withdrawal: "Withdrawal",
    quantity: "Quantity",
    repayment: "Repayment",
    detail: "Quantity before → after",
    incomplete: "Partial total: some currency conversions are unavailable.",
    reconciliation: "Some asset flows exceed their support flows; the summary cannot be fully reconciled.",
  },
  fr: {
    title: "Mouvements du mois",
    previous: "Mois précédent",
    next: "Mois suivant",
    provisional: "Mois en cours · provisoire",
    empty: "Aucun mouvement enregistré ce mois-ci.",
    deposits: "Apports",
    withdrawals: "Sorties",
    net: "Apport net",
    parts: "parts",
    titles: "titres",
    units: "unités",
    deposit: "Versement",
    withdrawal: "Retrait",
    quantity: "Quantité",
    repayment: "Remboursement",
    detail: "Quantité avant → après",
    incomplete: "Total partiel : certaines conversions de devises sont indisponibles.",
    reconciliation: "Certains flux d’actifs dépassent les flux de leur support ; le résumé ne peut pas être entièrement rapproché.",
  },
});

/** The page's sections in order ("page-section-" + id). */
export function situationPageSections(document: VoreviDocument, locale: Locale): SectionRow[] {
  const sections: SectionRow[] = [];
  if (document.showGettingStarted) sections.push({ id: "getting-started", label: uiText(locale, "gettingStarted.section") });
  sections.push(
    { id: "situation", label: uiText(locale, "portfolio.situation") },
    { id: "allocation", label: uiText(locale, "portfolio.allocation") },
    { id: "evolution", label: uiText(locale, "portfolio.evolution") },
    { id: "variation-history", label: variationHistoryTexts[locale].title },
    { id: "monthly-movements", label: monthlyMovementTexts[locale].title },
  );
  return sections;
}
