// The twenty countries of the wealth ranking, without the ranking's data:
// the document normaliser needs them at start-up (a stored reference country
// is kept only when the ranking covers it), long before any ranking is shown,
// so this module stays free of the threshold catalogue. `ranking.ts` checks
// that the catalogue holds exactly these countries, in this order.

/** The order of the twenty countries of the catalogue. */
export const rankingCountryOrder = Object.freeze([
  "LU",
  "NO",
  "SG",
  "CH",
  "AU",
  "US",
  "DK",
  "NZ",
  "BE",
  "CA",
  "NL",
  "IE",
  "SE",
  "FR",
  "GB",
  "JP",
  "DE",
  "IT",
  "AT",
  "ES",
] as const);

const rankingCountries: ReadonlySet<string> = new Set(rankingCountryOrder);

/** A text naming one of the twenty countries, in any letter case, upper-cased; "US" for anything else. */
export function rankingReferenceCountry(value: unknown): string {
  if (typeof value !== "string") return "US";
  const code = value.toUpperCase();
  return rankingCountries.has(code) ? code : "US";
}
