// Colours of the family cards of the portfolio page. The workspace sets the
// answer as `--section-card-color` on each card; the style sheet derives the
// card's tints from it.

import type { Family } from "../document";

const familyColors: Readonly<Record<Family, string>> = Object.freeze({
  savings: "#a27f28",
  cash_investments: "#4f9a91",
  real_estate: "#4f8b63",
  scpi: "#916d50",
  securities: "#4a78a8",
  crypto: "#8f6ab0",
  precious_metals: "#b28c3f",
  other_assets: "#9b6b4f",
  real_estate_loans: "#8a3f26",
  personal_loans: "#8a3f26",
});

export const institutionColors: readonly string[] = Object.freeze([
  "#6c4f7d",
  "#806294",
  "#9878aa",
  "#5b486b",
  "#486f74",
  "#5d8589",
  "#8b4f58",
  "#a25f68",
]);

export function familyCardColor(family: Family): string {
  return familyColors[family];
}

/**
 * Colour of an institution's card when the portfolio is grouped by
 * institution: a 32-bit hash (h = 31h + u over the UTF-16 code units) of its
 * key, or of its name when it has no key, picks one of eight colours.
 */
export function institutionCardColor(keyOrName: string): string {
  let hash = 0;
  for (let index = 0; index < keyOrName.length; index += 1) {
    hash = (Math.imul(hash, 31) + keyOrName.charCodeAt(index)) >>> 0;
  }
  return institutionColors[hash % institutionColors.length];
}
