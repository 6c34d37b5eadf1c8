// The artwork of each family (ribbon menus, pickers, cards).

import type { ComponentType } from "react";
import { Bitcoin, BrickWall, Building2, CircleUserRound, Coins, CreditCard, Gem, Landmark, PiggyBank, Wallet } from "../../dialogs/icons";
import type { ArtworkIconProps } from "../../dialogs/AppIcon";
import type { Artwork } from "../../dialogs/icons/artwork";
import { artworks, type ArtworkName } from "../../dialogs/icons/artworks";
import type { Family } from "../../document/types";

export const familyIcons: Readonly<Record<Family, ComponentType<ArtworkIconProps>>> = {
  savings: Wallet,
  cash_investments: PiggyBank,
  real_estate: Building2,
  scpi: BrickWall,
  securities: Landmark,
  crypto: Bitcoin,
  precious_metals: Coins,
  other_assets: Gem,
  real_estate_loans: CreditCard,
  personal_loans: CircleUserRound,
};

/** The name of each family's artwork, for the places that name it (a menu choice's `iconName`) or draw it from the artwork table. */
export const familyArtworkNames: Readonly<Record<Family, ArtworkName>> = {
  savings: "Wallet",
  cash_investments: "PiggyBank",
  real_estate: "Building2",
  scpi: "BrickWall",
  securities: "Landmark",
  crypto: "Bitcoin",
  precious_metals: "Coins",
  other_assets: "Gem",
  real_estate_loans: "CreditCard",
  personal_loans: "CircleUserRound",
};

/** A family's artwork; an unknown family gets the other assets' one. */
export function familyArtwork(family: string): Artwork {
  const name = Object.prototype.hasOwnProperty.call(familyArtworkNames, family) ? familyArtworkNames[family as Family] : "Gem";
  return artworks[name];
}

/** The message-key stem of a family ("savings", "realEstate", ...). */
export const familyKeyStems: Readonly<Record<Family, string>> = {
  savings: "savings",
  cash_investments: "cashInvestments",
  real_estate: "realEstate",
  scpi: "scpi",
  securities: "securities",
  crypto: "crypto",
  precious_metals: "preciousMetals",
  other_assets: "otherAssets",
  real_estate_loans: "realEstateLoans",
  personal_loans: "personalLoans",
};
