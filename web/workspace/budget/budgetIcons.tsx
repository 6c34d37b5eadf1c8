// The budget's icons: one per category, and for accounts, goals, the
// household budget and balances.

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

export function BudgetIcon({ name, size = 18 }: { readonly name: ArtworkName; readonly size?: number }) {
  return <AppIcon artwork={artworks[name]} size={size} aria-hidden="true" />;
}

export function CategoryIcon({ category, size = 18 }: { readonly category: string | undefined; readonly size?: number }) {
  return <AppIcon artwork={categoryArtwork(category)} size={size} aria-hidden="true" />;
}
