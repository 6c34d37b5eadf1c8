// Country list and localised country options.

import { toBcp47Locale } from "../i18n/locales";

/** ISO 3166-1 alpha-2 codes in alphabetical order: every assigned code except AQ and BV. */
export const countryCodes: readonly string[] = Object.freeze(
  (
    "AD AE AF AG AI AL AM AO AR AS AT AU AW AX AZ " +
    "BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BW BY BZ " +
    "CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ " +
    "DE DJ DK DM DO DZ " +
    "EC EE EG EH ER ES ET " +
    "FI FJ FK FM FO FR " +
    "GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY " +
    "HK HM HN HR HT HU " +
    "ID IE IL IM IN IO IQ IR IS IT " +
    "JE JM JO JP " +
    "KE KG KH KI KM KN KP KR KW KY KZ " +
    "LA LB LC LI LK LR LS LT LU LV LY " +
    "MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ " +
    "NA NC NE NF NG NI NL NO NP NR NU NZ " +
    "OM " +
    "PA PE PF PG PH PK PL PM PN PR PS PT PW PY " +
    "QA " +
    "RE RO RS RU RW " +
    "SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ " +
    "TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ " +
    "UA UG UM US UY UZ " +
    "VA VC VE VG VI VN VU " +
    "WF WS " +
    "YE YT " +
    "ZA ZM ZW"
  ).split(" "),
);

export interface CountryOption {
  readonly code: string;
  readonly name: string;
  /** code, " - ", name */
  readonly label: string;
  /** code, a space, name */
  readonly searchText: string;
}

const regionNames = new Map<string, Intl.DisplayNames | null>();

function regionNamesFor(tag: string | undefined): Intl.DisplayNames | null {
  const key = tag ?? "";
  if (!regionNames.has(key)) {
    let names: Intl.DisplayNames | null = null;
    try {
      names = typeof Intl.DisplayNames === "function" ? new Intl.DisplayNames(tag, { type: "region" }) : null;
    } catch {
      names = null;
    }
    regionNames.set(key, names);
  }
  return regionNames.get(key) ?? null;
}

/**
 * The localised name of a region code in `locale` (one of the interface's
 * locales, or a BCP-47 tag); the code itself when the platform has no name
 * for it.
 */
export function countryDisplayName(code: string, locale: string): string {
  const normalized = String(code ?? "").trim().toUpperCase();
  const names = regionNamesFor(toBcp47Locale(locale) ?? (locale.trim() === "" ? undefined : locale));
  if (names === null || normalized === "") return normalized;
  try {
    return names.of(normalized) ?? normalized;
  } catch {
    return normalized;
  }
}

/**
 * Options of the country picker: the codes of `codes` plus `extraCodes`, each
 * trimmed, upper-cased and listed once, sorted by localised name ignoring case
 * and accents.
 */
export function countryOptions(
  locale: string,
  extraCodes: readonly string[] = [],
  codes: readonly string[] = countryCodes,
): CountryOption[] {
  const seen = new Set<string>();
  const options: CountryOption[] = [];
  for (const raw of [...codes, ...extraCodes]) {
    const code = String(raw ?? "").trim().toUpperCase();
    if (code === "" || seen.has(code)) continue;
    seen.add(code);
    const name = countryDisplayName(code, locale);
    options.push({ code, name, label: `${code} - ${name}`, searchText: `${code} ${name}` });
  }
  let collator: Intl.Collator;
  try {
    collator = new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
  } catch {
    collator = new Intl.Collator(undefined, { sensitivity: "base" });
  }
  return options.sort((a, b) => collator.compare(a.name, b.name));
}
