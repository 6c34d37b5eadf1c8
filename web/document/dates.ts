// Calendar values: the local date ("today"), business dates, month keys and
// day arithmetic.
//
// "Local" means the user's calendar: by default the time zone of the running
// process (the web view's). Every function that reads the local calendar also
// takes an optional IANA time-zone name, so that callers and tests can pin the
// zone explicitly; without it the process zone applies. The test suite runs
// correctly under any zone, e.g. `TZ=Pacific/Kiritimati npx vitest run web/document`.

const isoDateShape = /^\d{4}-\d{2}-\d{2}$/;

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

function formatDateParts(year: number, month: number, day: number): string {
  return `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

const zoneFormatters = new Map<string, Intl.DateTimeFormat>();

function zoneFormatter(timeZone: string): Intl.DateTimeFormat {
  let formatter = zoneFormatters.get(timeZone);
  if (formatter === undefined) {
    formatter = new Intl.DateTimeFormat("en-US", {
      timeZone,
      year: "numeric",
      month: "numeric",
      day: "numeric",
      calendar: "gregory",
      numberingSystem: "latn",
    });
    zoneFormatters.set(timeZone, formatter);
  }
  return formatter;
}

/**
 * The calendar date of an instant in the local calendar as "YYYY-MM-DD"
 * (four-digit year, zero-padded month and day). With `timeZone` the date is
 * read in that IANA zone instead of the process zone.
 */
export function localIsoDate(date: Date = new Date(), timeZone?: string): string {
  if (timeZone === undefined) return formatDateParts(date.getFullYear(), date.getMonth() + 1, date.getDate());
  let year = 0;
  let month = 0;
  let day = 0;
  for (const part of zoneFormatter(timeZone).formatToParts(date)) {
    if (part.type === "year") year = Number(part.value);
    else if (part.type === "month") month = Number(part.value);
    else if (part.type === "day") day = Number(part.value);
  }
  return formatDateParts(year, month, day);
}

/** Today's local calendar date. */
export function todayIsoDate(timeZone?: string): string {
  return localIsoDate(new Date(), timeZone);
}

/** The calendar date of the current UTC instant (the date part of an ISO timestamp). */
export function utcIsoDate(date: Date = new Date()): string {
  return date.toISOString().slice(0, 10);
}

/** The local month of an instant, "YYYY-MM". */
export function currentMonthKey(date: Date = new Date(), timeZone?: string): string {
  return localIsoDate(date, timeZone).slice(0, 7);
}

/** True for a "YYYY-MM-DD" text naming a real calendar day (2024-02-29 yes, 2023-02-29 no). */
export function isIsoDate(value: unknown): value is string {
  if (typeof value !== "string" || !isoDateShape.test(value)) return false;
  const parsed = new Date(`${value}T00:00:00.000Z`);
  return !Number.isNaN(parsed.getTime()) && parsed.toISOString().slice(0, 10) === value;
}

/** True for the empty text (a date left blank) or a valid calendar date. */
export function isBusinessDate(value: unknown): value is string {
  return value === "" || isIsoDate(value);
}

/** True for a text of the form four digits, hyphen, two digits, hyphen, two digits (no calendar test). */
export function hasIsoDateShape(value: unknown): value is string {
  return typeof value === "string" && isoDateShape.test(value);
}

/**
 * A missing value gives the empty text; a business date comes back unchanged;
 * anything else (null included) fails with "Invalid business date".
 */
export function requireBusinessDate(value: unknown): string {
  if (value === undefined) return "";
  if (isBusinessDate(value)) return value;
  throw new Error("Invalid business date");
}

/**
 * Moves a "YYYY-MM-DD" day by whole days in the calendar (never skipping or
 * repeating a day across a daylight-saving change); any other text comes back
 * unchanged.
 */
export function addDaysToIsoDate(value: string, days: number): string {
  if (!hasIsoDateShape(value)) return value;
  const year = Number(value.slice(0, 4));
  const month = Number(value.slice(5, 7));
  const day = Number(value.slice(8, 10));
  // Calendar-day arithmetic does not depend on the zone: do it on the UTC calendar.
  const moved = new Date(0);
  moved.setUTCFullYear(year, month - 1, day + Math.trunc(days));
  if (Number.isNaN(moved.getTime())) return value;
  return formatDateParts(moved.getUTCFullYear(), moved.getUTCMonth() + 1, moved.getUTCDate());
}

/** Texts of the business-date fields, by locale. */
export interface BusinessDateLabels {
  readonly purchaseDate: string;
  readonly openingDate: string;
  readonly relationshipStartDate: string;
  readonly subscriptionDate: string;
  readonly invalid: string;
}

export const businessDateLabels: Readonly<Record<string, BusinessDateLabels>> = Object.freeze({
  fr: {
    purchaseDate: "Date d’achat",
    openingDate: "Date d’ouverture",
    relationshipStartDate: "Début de la relation",
    subscriptionDate: "Date de souscription",
    invalid: "Saisissez une date valide ou videz le champ.",
  },
  en: {
    purchaseDate: "Purchase date",
    openingDate: "Opening date",
    relationshipStartDate: "Relationship start",
    subscriptionDate: "Subscription date",
    invalid: "Enter a valid date or clear the field.",
  },
  de: {
    purchaseDate: "Kaufdatum",
    openingDate: "Eröffnungsdatum",
    relationshipStartDate: "Beginn der Geschäftsbeziehung",
    subscriptionDate: "Zeichnungsdatum",
    invalid: "Geben Sie ein gültiges Datum ein oder leeren Sie das Feld.",
  },
  it: {
    purchaseDate: "Data di acquisto",
    openingDate: "Data di apertura",
    relationshipStartDate: "Inizio del rapporto",
    subscriptionDate: "Data di sottoscrizione",
    invalid: "Inserisci una data valida o svuota il campo.",
  },
  hr: {
    purchaseDate: "Datum kupnje",
    openingDate: "Datum otvaranja",
    relationshipStartDate: "Početak suradnje",
    subscriptionDate: "Datum ugovaranja",
    invalid: "Unesite valjani datum ili ispraznite polje.",
  },
  lt: {
    purchaseDate: "Pirkimo data",
    openingDate: "Atidarymo data",
    relationshipStartDate: "Santykių pradžia",
    subscriptionDate: "Pasirašymo data",
    invalid: "Įveskite galiojančią datą arba išvalykite lauką.",
  },
  es: {
    purchaseDate: "Fecha de compra",
    openingDate: "Fecha de apertura",
    relationshipStartDate: "Inicio de la relación",
    subscriptionDate: "Fecha de suscripción",
    invalid: "Introduzca una fecha válida o vacíe el campo.",
  },
  pt: {
    purchaseDate: "Data de compra",
    openingDate: "Data de abertura",
    relationshipStartDate: "Início da relação",
    subscriptionDate: "Data de subscrição",
    invalid: "Introduza uma data válida ou limpe o campo.",
  },
  nl: {
    purchaseDate: "Aankoopdatum",
    openingDate: "Openingsdatum",
    relationshipStartDate: "Begin van de relatie",
    subscriptionDate: "Datum van inschrijving",
    invalid: "Voer een geldige datum in of maak het veld leeg.",
  },
  pl: {
    purchaseDate: "Data zakupu",
    openingDate: "Data otwarcia",
    relationshipStartDate: "Początek współpracy",
    subscriptionDate: "Data zawarcia",
    invalid: "Wprowadź prawidłową datę lub wyczyść pole.",
  },
  ro: {
    purchaseDate: "Data achiziției",
    openingDate: "Data deschiderii",
    relationshipStartDate: "Începutul relației",
    subscriptionDate: "Data subscrierii",
    invalid: "Introduceți o dată validă sau goliți câmpul.",
  },
  cs: {
    purchaseDate: "Datum nákupu",
    openingDate: "Datum otevření",
    relationshipStartDate: "Začátek vztahu",
    subscriptionDate: "Datum uzavření",
    invalid: "Zadejte platné datum nebo pole vymažte.",
  },
  sv: {
    purchaseDate: "Köpdatum",
    openingDate: "Öppningsdatum",
    relationshipStartDate: "Relationens start",
    subscriptionDate: "Teckningsdatum",
    invalid: "Ange ett giltigt datum eller töm fältet.",
  },
  da: {
    purchaseDate: "Købsdato",
    openingDate: "Oprettelsesdato",
    relationshipStartDate: "Start på kundeforholdet",
    subscriptionDate: "Tegningsdato",
    invalid: "Angiv en gyldig dato, eller ryd feltet.",
  },
});
