// Texts of the checks panel, in the fourteen locales.

import type { Locale } from "../i18n/locales";
import { fillMessage } from "../i18n/plural";

export interface ChecksTexts {
  readonly title: string;
  readonly empty: string;
  readonly noDocument: string;
  readonly active: string;
  readonly unread: string;
  readonly error: string;
  readonly warning: string;
  readonly rateTitle: string;
  readonly rateImpact: string;
  readonly budgetImpact: string;
  readonly cycleTitle: string;
  readonly cycleImpact: string;
  readonly fixRate: string;
  readonly openBudget: string;
  readonly affected: string;
  readonly close: string;
  readonly checking: string;
  readonly resize: string;
  readonly clear: string;
  readonly partial: string;
  readonly analysisImpact: string;
}

const checksTextsByLocale: { readonly [L in Locale]: ChecksTexts } = {
  fr: {
    title: "Vérifications",
    empty: "Aucun problème détecté",
    noDocument: "Ouvrez un portefeuille pour lancer les vérifications.",
    active: "{count, plural, one {# active} other {# actives}}",
    unread: "{count, plural, one {# non lue} other {# non lues}}",
    error: "Erreur de calcul",
    warning: "Avertissement",
    rateTitle: "Conversion indisponible : {pair}",
    rateImpact: "Certains totaux du portefeuille ne peuvent pas être calculés exactement.",
    budgetImpact: "Les calculs budgétaires concernés sont partiels.",
    cycleTitle: "Cycle de virements",
    cycleImpact: "Des virements circulaires empêchent une projection exacte du budget.",
    fixRate: "Fournir un taux de change",
    openBudget: "Revoir le budget",
    affected: "Éléments concernés",
    close: "Fermer {panel}",
    checking: "Vérification des taux de change…",
    resize: "Redimensionner le panneau latéral",
    clear: "Aucun problème actif",
    partial: "Total partiel",
    analysisImpact: "Les calculs de comparaison concernés sont indisponibles.",
  },
  en: {
    title: "Checks",
    empty: "No issues found",
    noDocument: "Open a portfolio to run checks.",
    active: "{count} active",
    unread: "{count} unread",
    error: "Calculation error",
    warning: "Warning",
    rateTitle: "Conversion unavailable: {pair}",
    rateImpact: "Some portfolio totals cannot be calculated exactly.",
    budgetImpact: "Affected budget calculations are partial.",
    cycleTitle: "Transfer cycle",
    cycleImpact: "Circular transfers prevent an exact budget projection.",
    fixRate: "Provide an exchange rate",
    openBudget: "Review budget",
    affected: "Affected items",
    close: "Close {panel}",
    checking: "Checking exchange rates…",
    resize: "Resize side panel",
    clear: "No active issues",
    partial: "Partial total",
    analysisImpact: "Affected comparison calculations are unavailable.",
  },
  de: {
    title: "Prüfungen",
    empty: "Keine Probleme gefunden",
    noDocument: "Öffnen Sie ein Portfolio, um die Prüfungen auszuführen.",
    active: "{count} aktiv",
    unread: "{count} ungelesen",
    error: "Berechnungsfehler",
    warning: "Warnung",
    rateTitle: "Umrechnung nicht verfügbar: {pair}",
    rateImpact: "Einige Portfoliosummen können nicht exakt berechnet werden.",
    budgetImpact: "Die betroffenen Budgetberechnungen sind unvollständig.",
    cycleTitle: "Überweisungskreislauf",
    cycleImpact: "Kreisförmige Überweisungen verhindern eine exakte Budgetprognose.",
    fixRate: "Wechselkurs angeben",
    openBudget: "Budget prüfen",
    affected: "Betroffene Elemente",
    close: "{panel} schließen",
    checking: "Wechselkurse werden geprüft…",
    resize: "Seitenleiste anpassen",
    clear: "Keine aktiven Probleme",
    partial: "Teilsumme",
    analysisImpact: "Die betroffenen Vergleichsberechnungen sind nicht verfügbar.",
  },
  it: {
    title: "Controlli",
    empty: "Nessun problema rilevato",
    noDocument: "Apri un portafoglio per eseguire i controlli.",
    active: "{count, plural, one {# attivo} other {# attivi}}",
    unread: "{count, plural, one {# non letto} other {# non letti}}",
    error: "Errore di calcolo",
    warning: "Avviso",
    rateTitle: "Conversione non disponibile: {pair}",
    rateImpact: "Alcuni totali del portafoglio non possono essere calcolati con esattezza.",
    budgetImpact: "I calcoli di budget interessati sono parziali.",
    cycleTitle: "Ciclo di trasferimenti",
    cycleImpact: "Trasferimenti circolari impediscono una proiezione esatta del budget.",
    fixRate: "Fornisci un tasso di cambio",
    openBudget: "Rivedi il budget",
    affected: "Elementi interessati",
    close: "Chiudi {panel}",
    checking: "Verifica dei tassi di cambio…",
    resize: "Ridimensiona il pannello laterale",
    clear: "Nessun problema attivo",
    partial: "Totale parziale",
    analysisImpact: "I calcoli di confronto interessati non sono disponibili.",
  },
  hr: {
    title: "Provjere",
    empty: "Nema pronađenih problema",
    noDocument: "Otvorite portfelj za pokretanje provjera.",
    active: "Aktivne: {count}",
    unread: "Nepročitane: {count}",
    error: "Pogreška u izračunu",
    warning: "Upozorenje",
    rateTitle: "Pretvorba nije dostupna: {pair}",
    rateImpact: "Neki zbrojevi portfelja ne mogu se točno izračunati.",
    budgetImpact: "Pogođeni izračuni proračuna su djelomični.",
    cycleTitle: "Kružni prijenosi",
    cycleImpact: "Kružni prijenosi onemogućuju točnu projekciju proračuna.",
    fixRate: "Unesite tečaj",
    openBudget: "Pregledajte proračun",
    affected: "Pogođene stavke",
    close: "Zatvori {panel}",
    checking: "Provjera tečajeva…",
    resize: "Promijeni veličinu bočne ploče",
    clear: "Nema aktivnih problema",
    partial: "Djelomični zbroj",
    analysisImpact: "Pogođeni usporedni izračuni nisu dostupni.",
  },
  lt: {
    title: "Patikros",
    empty: "Problemų nerasta",
    noDocument: "Atidarykite portfelį, kad būtų atliktos patikros.",
    active: "Aktyvių: {count}",
    unread: "Neperskaitytų: {count}",
    error: "Skaičiavimo klaida",
    warning: "Įspėjimas",
    rateTitle: "Konvertavimas negalimas: {pair}",
    rateImpact: "Kai kurių portfelio sumų negalima tiksliai apskaičiuoti.",
    budgetImpact: "Susiję biudžeto skaičiavimai yra daliniai.",
    cycleTitle: "Pervedimų ciklas",
    cycleImpact: "Cikliniai pervedimai trukdo tiksliai prognozuoti biudžetą.",
    fixRate: "Nurodyti valiutos kursą",
    openBudget: "Peržiūrėti biudžetą",
    affected: "Susiję elementai",
    close: "Uždaryti {panel}",
    checking: "Tikrinami valiutų kursai…",
    resize: "Keisti šoninio skydelio dydį",
    clear: "Aktyvių problemų nėra",
    partial: "Dalinė suma",
    analysisImpact: "Susiję palyginimo skaičiavimai negalimi.",
  },
  es: {
    title: "Comprobaciones",
    empty: "No se encontraron problemas",
    noDocument: "Abra una cartera para ejecutar las comprobaciones.",
    active: "{count, plural, one {# activa} other {# activas}}",
    unread: "{count} sin leer",
    error: "Error de cálculo",
    warning: "Advertencia",
    rateTitle: "Conversión no disponible: {pair}",
    rateImpact: "Algunos totales de la cartera no se pueden calcular con exactitud.",
    budgetImpact: "Los cálculos de presupuesto afectados son parciales.",
    cycleTitle: "Ciclo de transferencias",
    cycleImpact: "Las transferencias circulares impiden una proyección exacta del presupuesto.",
    fixRate: "Indicar un tipo de cambio",
    openBudget: "Revisar el presupuesto",
    affected: "Elementos afectados",
    close: "Cerrar {panel}",
    checking: "Comprobando los tipos de cambio…",
    resize: "Cambiar el tamaño del panel lateral",
    clear: "Sin problemas activos",
    partial: "Total parcial",
    analysisImpact: "Los cálculos de comparación afectados no están disponibles.",
  },
  pt: {
    title: "Verificações",
    empty: "Nenhum problema encontrado",
    noDocument: "Abra uma carteira para executar as verificações.",
    active: "{count, plural, one {# ativa} other {# ativas}}",
    unread: "{count} por ler",
    error: "Erro de cálculo",
    warning: "Aviso",
    rateTitle: "Conversão indisponível: {pair}",
    rateImpact: "Alguns totais da carteira não podem ser calculados com exatidão.",
    budgetImpact: "Os cálculos de orçamento afetados são parciais.",
    cycleTitle: "Ciclo de transferências",
    cycleImpact: "Transferências circulares impedem uma projeção exata do orçamento.",
    fixRate: "Indicar uma taxa de câmbio",
    openBudget: "Rever o orçamento",
    affected: "Elementos afetados",
    close: "Fechar {panel}",
    checking: "A verificar as taxas de câmbio…",
    resize: "Redimensionar o painel lateral",
    clear: "Sem problemas ativos",
    partial: "Total parcial",
    analysisImpact: "Os cálculos de comparação afetados estão indisponíveis.",
  },
  nl: {
    title: "Controles",
    empty: "Geen problemen gevonden",
    noDocument: "Open een portefeuille om de controles uit te voeren.",
    active: "{count} actief",
    unread: "{count} ongelezen",
    error: "Rekenfout",
    warning: "Waarschuwing",
    rateTitle: "Omrekening niet beschikbaar: {pair}",
    rateImpact: "Sommige portefeuilletotalen kunnen niet exact worden berekend.",
    budgetImpact: "De betrokken budgetberekeningen zijn gedeeltelijk.",
    cycleTitle: "Overboekingskringloop",
    cycleImpact: "Kringloopoverboekingen verhinderen een exacte budgetprognose.",
    fixRate: "Wisselkoers opgeven",
    openBudget: "Budget bekijken",
    affected: "Betrokken onderdelen",
    close: "{panel} sluiten",
    checking: "Wisselkoersen controleren…",
    resize: "Zijpaneel vergroten of verkleinen",
    clear: "Geen actieve problemen",
    partial: "Gedeeltelijk totaal",
    analysisImpact: "De betrokken vergelijkingsberekeningen zijn niet beschikbaar.",
  },
  pl: {
    title: "Kontrole",
    empty: "Nie znaleziono problemów",
    noDocument: "Otwórz portfel, aby uruchomić kontrole.",
    active: "Aktywne: {count}",
    unread: "Nieprzeczytane: {count}",
    error: "Błąd obliczeń",
    warning: "Ostrzeżenie",
    rateTitle: "Przeliczenie niedostępne: {pair}",
    rateImpact: "Niektórych sum portfela nie można obliczyć dokładnie.",
    budgetImpact: "Dotknięte obliczenia budżetu są częściowe.",
    cycleTitle: "Cykl przelewów",
    cycleImpact: "Przelewy w cyklu uniemożliwiają dokładną prognozę budżetu.",
    fixRate: "Podaj kurs wymiany",
    openBudget: "Przejrzyj budżet",
    affected: "Dotknięte pozycje",
    close: "Zamknij {panel}",
    checking: "Sprawdzanie kursów wymiany…",
    resize: "Zmień rozmiar panelu bocznego",
    clear: "Brak aktywnych problemów",
    partial: "Suma częściowa",
    analysisImpact: "Dotknięte obliczenia porównawcze są niedostępne.",
  },
  ro: {
    title: "Verificări",
    empty: "Nu s-au găsit probleme",
    noDocument: "Deschideți un portofoliu pentru a rula verificările.",
    active: "Active: {count}",
    unread: "Necitite: {count}",
    error: "Eroare de calcul",
    warning: "Avertisment",
    rateTitle: "Conversie indisponibilă: {pair}",
    rateImpact: "Unele totaluri ale portofoliului nu pot fi calculate exact.",
    budgetImpact: "Calculele bugetare afectate sunt parțiale.",
    cycleTitle: "Ciclu de transferuri",
    cycleImpact: "Transferurile circulare împiedică o proiecție exactă a bugetului.",
    fixRate: "Introduceți un curs de schimb",
    openBudget: "Revizuiți bugetul",
    affected: "Elemente afectate",
    close: "Închide {panel}",
    checking: "Se verifică cursurile de schimb…",
    resize: "Redimensionează panoul lateral",
    clear: "Nicio problemă activă",
    partial: "Total parțial",
    analysisImpact: "Calculele de comparație afectate nu sunt disponibile.",
  },
  cs: {
    title: "Kontroly",
    empty: "Nebyly nalezeny žádné problémy",
    noDocument: "Otevřete portfolio a spusťte kontroly.",
    active: "Aktivní: {count}",
    unread: "Nepřečtené: {count}",
    error: "Chyba výpočtu",
    warning: "Upozornění",
    rateTitle: "Převod není k dispozici: {pair}",
    rateImpact: "Některé součty portfolia nelze přesně vypočítat.",
    budgetImpact: "Dotčené výpočty rozpočtu jsou částečné.",
    cycleTitle: "Cyklus převodů",
    cycleImpact: "Kruhové převody brání přesné projekci rozpočtu.",
    fixRate: "Zadat směnný kurz",
    openBudget: "Zkontrolovat rozpočet",
    affected: "Dotčené položky",
    close: "Zavřít {panel}",
    checking: "Kontrola směnných kurzů…",
    resize: "Změnit velikost bočního panelu",
    clear: "Žádné aktivní problémy",
    partial: "Částečný součet",
    analysisImpact: "Dotčené srovnávací výpočty nejsou k dispozici.",
  },
  sv: {
    title: "Kontroller",
    empty: "Inga problem hittades",
    noDocument: "Öppna en portfölj för att köra kontrollerna.",
    active: "{count, plural, one {# aktiv} other {# aktiva}}",
    unread: "{count, plural, one {# oläst} other {# olästa}}",
    error: "Beräkningsfel",
    warning: "Varning",
    rateTitle: "Omvandling otillgänglig: {pair}",
    rateImpact: "Vissa portföljsummor kan inte beräknas exakt.",
    budgetImpact: "Berörda budgetberäkningar är ofullständiga.",
    cycleTitle: "Överföringscykel",
    cycleImpact: "Cirkulära överföringar förhindrar en exakt budgetprognos.",
    fixRate: "Ange en växelkurs",
    openBudget: "Granska budgeten",
    affected: "Berörda poster",
    close: "Stäng {panel}",
    checking: "Kontrollerar växelkurser…",
    resize: "Ändra storlek på sidopanelen",
    clear: "Inga aktiva problem",
    partial: "Delsumma",
    analysisImpact: "Berörda jämförelseberäkningar är otillgängliga.",
  },
  da: {
    title: "Kontroller",
    empty: "Ingen problemer fundet",
    noDocument: "Åbn en portefølje for at køre kontrollerne.",
    active: "{count, plural, one {# aktiv} other {# aktive}}",
    unread: "{count, plural, one {# ulæst} other {# ulæste}}",
    error: "Beregningsfejl",
    warning: "Advarsel",
    rateTitle: "Omregning utilgængelig: {pair}",
    rateImpact: "Visse porteføljetotaler kan ikke beregnes præcist.",
    budgetImpact: "De berørte budgetberegninger er delvise.",
    cycleTitle: "Overførselscyklus",
    cycleImpact: "Cirkulære overførsler forhindrer en præcis budgetprognose.",
    fixRate: "Angiv en valutakurs",
    openBudget: "Gennemgå budgettet",
    affected: "Berørte poster",
    close: "Luk {panel}",
    checking: "Kontrollerer valutakurser…",
    resize: "Tilpas sidepanelets størrelse",
    clear: "Ingen aktive problemer",
    partial: "Deltotal",
    analysisImpact: "De berørte sammenligningsberegninger er utilgængelige.",
  },
};

/** The checks texts of a locale; a locale whose table is incomplete fails at load. */
function verified(): { readonly [L in Locale]: ChecksTexts } {
  const expected = Object.keys(checksTextsByLocale.en);
  for (const [locale, table] of Object.entries(checksTextsByLocale)) {
    if (expected.some((key) => typeof (table as unknown as Record<string, unknown>)[key] !== "string")) {
      throw new Error(`Incomplete checks translation: ${locale}`);
    }
  }
  return checksTextsByLocale;
}

export const checksTexts = verified();

/** The overall state of the checks: an error wins over a warning; none is `clear`. */
export type ChecksState = "error" | "warning" | "clear";

export function checksStateOf(severities: readonly ("error" | "warning")[]): ChecksState {
  if (severities.includes("error")) return "error";
  return severities.includes("warning") ? "warning" : "clear";
}

function stateText(t: ChecksTexts, state: ChecksState): string {
  return state === "error" ? t.error : state === "warning" ? t.warning : t.clear;
}

/** The ribbon's tooltip and accessible label: "Checks — 2 active, 1 unread — Calculation error". */
export function checksSummary(locale: Locale, count: number, unread: number, state: ChecksState): string {
  const t = checksTexts[locale];
  const active = fillMessage(locale, t.active, { count });
  const unreadText = fillMessage(locale, t.unread, { count: unread });
  return `${t.title} — ${active}, ${unreadText} — ${stateText(t, state)}`;
}

/** The compact menu's label: "Checks · 1 unread", and " · " with the state while there are issues. */
export function checksCompactLabel(locale: Locale, unread: number, state: ChecksState): string {
  const t = checksTexts[locale];
  const base = `${t.title} · ${fillMessage(locale, t.unread, { count: unread })}`;
  return state === "clear" ? base : `${base} · ${stateText(t, state)}`;
}

/** The state text the ribbon shows beside the title, only while there are issues. */
export function checksStateLabel(locale: Locale, state: ChecksState): string | undefined {
  return state === "clear" ? undefined : stateText(checksTexts[locale], state);
}
