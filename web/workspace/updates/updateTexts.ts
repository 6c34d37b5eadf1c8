// Texts of the position menu and the manual update grid, in the fourteen
// interface languages.

import type { Locale } from "../../i18n/locales";

export interface UpdateTexts {
  readonly update: string;
  readonly updateEllipsis: string;
  readonly noPositions: string;
  readonly invalid: string;
  readonly reorderColumn: string;
  readonly reorderRow: string;
  readonly automaticLoan: string;
}

export const updateTexts: Readonly<Record<Locale, UpdateTexts>> = {
  en: {
    update: "Update",
    updateEllipsis: "Update…",
    noPositions: "No included positions",
    invalid: "Check the values and dates before saving.",
    reorderColumn: "Reorder column",
    reorderRow: "Reorder row",
    automaticLoan: "This loan’s remaining principal is calculated automatically.",
  },
  fr: {
    update: "Mettre à jour",
    updateEllipsis: "Mettre à jour…",
    noPositions: "Aucune position incluse",
    invalid: "Vérifiez les valeurs et les dates avant d’enregistrer.",
    reorderColumn: "Réordonner la colonne",
    reorderRow: "Réordonner la ligne",
    automaticLoan: "Le capital restant dû de ce prêt est calculé automatiquement.",
  },
  de: {
    update: "Aktualisieren",
    updateEllipsis: "Aktualisieren…",
    noPositions: "Keine einbezogenen Positionen",
    invalid: "Prüfen Sie die Werte und Daten vor dem Speichern.",
    reorderColumn: "Spalte verschieben",
    reorderRow: "Zeile verschieben",
    automaticLoan: "Die Restschuld dieses Kredits wird automatisch berechnet.",
  },
  it: {
    update: "Aggiorna",
    updateEllipsis: "Aggiorna…",
    noPositions: "Nessuna posizione inclusa",
    invalid: "Controlla i valori e le date prima di salvare.",
    reorderColumn: "Riordina colonna",
    reorderRow: "Riordina riga",
    automaticLoan: "Il capitale residuo di questo prestito è calcolato automaticamente.",
  },
  hr: {
    update: "Ažuriraj",
    updateEllipsis: "Ažuriraj…",
    noPositions: "Nema uključenih pozicija",
    invalid: "Provjerite vrijednosti i datume prije spremanja.",
    reorderColumn: "Promijeni redoslijed stupca",
    reorderRow: "Promijeni redoslijed retka",
    automaticLoan: "Preostala glavnica ovog kredita izračunava se automatski.",
  },
  lt: {
    update: "Atnaujinti",
    updateEllipsis: "Atnaujinti…",
    noPositions: "Nėra įtrauktų pozicijų",
    invalid: "Prieš išsaugodami patikrinkite reikšmes ir datas.",
    reorderColumn: "Perkelti stulpelį",
    reorderRow: "Perkelti eilutę",
    automaticLoan: "Šios paskolos likusi pagrindinė suma apskaičiuojama automatiškai.",
  },
  es: {
    update: "Actualizar",
    updateEllipsis: "Actualizar…",
    noPositions: "Ninguna posición incluida",
    invalid: "Revise los valores y las fechas antes de guardar.",
    reorderColumn: "Reordenar columna",
    reorderRow: "Reordenar fila",
    automaticLoan: "El capital pendiente de este préstamo se calcula automáticamente.",
  },
  pt: {
    update: "Atualizar",
    updateEllipsis: "Atualizar…",
    noPositions: "Nenhuma posição incluída",
    invalid: "Verifique os valores e as datas antes de guardar.",
    reorderColumn: "Reordenar coluna",
    reorderRow: "Reordenar linha",
    automaticLoan: "O capital em dívida deste empréstimo é calculado automaticamente.",
  },
  nl: {
    update: "Bijwerken",
    updateEllipsis: "Bijwerken…",
    noPositions: "Geen opgenomen posities",
    invalid: "Controleer de waarden en datums voordat u opslaat.",
    reorderColumn: "Kolom verplaatsen",
    reorderRow: "Rij verplaatsen",
    automaticLoan: "De resterende hoofdsom van deze lening wordt automatisch berekend.",
  },
  pl: {
    update: "Aktualizuj",
    updateEllipsis: "Aktualizuj…",
    noPositions: "Brak uwzględnionych pozycji",
    invalid: "Sprawdź wartości i daty przed zapisaniem.",
    reorderColumn: "Zmień kolejność kolumny",
    reorderRow: "Zmień kolejność wiersza",
    automaticLoan: "Pozostały kapitał tego kredytu jest obliczany automatycznie.",
  },
  ro: {
    update: "Actualizați",
    updateEllipsis: "Actualizează…",
    noPositions: "Nicio poziție inclusă",
    invalid: "Verificați valorile și datele înainte de salvare.",
    reorderColumn: "Reordonează coloana",
    reorderRow: "Reordonează rândul",
    automaticLoan: "Principalul rămas al acestui credit este calculat automat.",
  },
  cs: {
    update: "Aktualizovat",
    updateEllipsis: "Aktualizovat…",
    noPositions: "Žádné zahrnuté pozice",
    invalid: "Před uložením zkontrolujte hodnoty a data.",
    reorderColumn: "Přesunout sloupec",
    reorderRow: "Přesunout řádek",
    automaticLoan: "Zbývající jistina tohoto úvěru se počítá automaticky.",
  },
  sv: {
    update: "Uppdatera",
    updateEllipsis: "Uppdatera…",
    noPositions: "Inga inkluderade innehav",
    invalid: "Kontrollera värdena och datumen innan du sparar.",
    reorderColumn: "Flytta kolumn",
    reorderRow: "Flytta rad",
    automaticLoan: "Lånets återstående kapitalbelopp beräknas automatiskt.",
  },
  da: {
    update: "Opdater",
    updateEllipsis: "Opdater…",
    noPositions: "Ingen medtagne positioner",
    invalid: "Kontrollér værdierne og datoerne, før du gemmer.",
    reorderColumn: "Flyt kolonne",
    reorderRow: "Flyt række",
    automaticLoan: "Lånets restgæld beregnes automatisk.",
  },
};
