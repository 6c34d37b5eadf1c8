// Whether the document's valuation misses an exchange rate: then amounts of
// the analysis pages read "N/A" and the pages link to the checks panel.

import { uniqueMissingPairs, valuationCurrencyPairs } from "../../document/money";
import type { VoreviDocument } from "../../document/types";

/** True while some pair that valuation needs (assets, loans, income charges) has no usable rate. */
export function conversionUnavailable(document: VoreviDocument): boolean {
  return uniqueMissingPairs(document.exchangeRates, valuationCurrencyPairs(document)).length > 0;
}
