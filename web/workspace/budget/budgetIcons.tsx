// The budget's icons: one per category, and for accounts, goals, the
// household budget and balances.

import type { ReactElement } from "react";
import { AppIcon } from "../../dialogs/AppIcon";
import { artworks, type ArtworkName } from "../../dialogs/icons/artworks";
import type { Artwork } from "../../dialogs/icons/artwork";

const categoryArtworks: Readonly<Record<string, ArtworkName>> = {
  salary: "BriefcaseBusiness",
  pension: "Sunrise",
  benefit: "HandCoins",
  passive_income: "Sparkles",
  other_income: "CircleDollarSign",
  housing: "House",
  subscriptions: "Repeat",
  food: "ShoppingBasket",
  transport: "Car",
  health: "HeartPulse",
  children_education: "GraduationCap",
  leisure: "Gamepad2",
  taxes: "Landmark",
  insurance: "ShieldCheck",
  fees: "Receipt",
  investment: "TrendingUp",
  other_expense: "Tag",
  investment_goal: "Target",
};

export function categoryArtwork(category: string | undefined): Artwork {
  return artworks[(category !== undefined ? categoryArtworks[category] : undefined) ?? "Tag"];
}

// The same element for the same icon and size: React skips an element it
// rendered before, so the hundreds of ledger icons cost nothing when a month
// changes.
const elements = new Map<string, ReactElement>();

function iconElement(artwork: Artwork, key: string, size: number): ReactElement {
  const id = `${key}|${size}`;
  let element = elements.get(id);
  if (element === undefined) {
    element = <AppIcon artwork={artwork} size={size} aria-hidden="true" />;
    elements.set(id, element);
  }
  return element;
}

export function BudgetIcon({ name, size = 18 }: { readonly name: ArtworkName; readonly size?: number }) {
  return iconElement(artworks[name], name, size);
}

export function CategoryIcon({ category, size = 18 }: { readonly category: string | undefined; readonly size?: number }) {
  return iconElement(categoryArtwork(category), `category:${category ?? ""}`, size);
}
