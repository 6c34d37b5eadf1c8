// Options of the support picker and the label of its quick-create action.

import type { Depositary, Support } from "../document/types";
import { supportNatureLabels } from "../i18n/labels";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { fillPlaceholders } from "../i18n/messages";
import { artworks } from "./icons/artworks";
import type { PickerOption } from "./PickerOptionContent";
import { normalizeSearchText } from "./pickerModel";
import { uiText } from "./texts";

type SupportFields = Pick<Support, "id" | "name" | "nature" | "currency" | "depositaryId">;
type DepositaryFields = Pick<Depositary, "id" | "name" | "imageDataUrl">;

/** A collator of the interface language that ignores case and accents. */
export function labelCollator(locale: Locale): Intl.Collator {
  try {
    return new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
  } catch {
    return new Intl.Collator(undefined, { sensitivity: "base" });
  }
}

function natureLabel(nature: string, locale: Locale): string {
  const labels = supportNatureLabels[locale] ?? supportNatureLabels.en;
  return Object.prototype.hasOwnProperty.call(labels, nature) ? labels[nature] : nature;
}

/** One option per support, sorted by name in the interface language. */
export function supportOptions(
  supports: readonly SupportFields[],
  depositaries: readonly DepositaryFields[],
  locale: Locale,
): PickerOption[] {
  const depositaryById = new Map(depositaries.map((depositary) => [depositary.id, depositary]));
  const unnamed = uiText(locale, "accounts.defaultName");
  const options = supports.map((support): PickerOption => {
    const depositary = depositaryById.get(support.depositaryId);
    const name = support.name.trim() === "" ? unnamed : support.name;
    const nature = natureLabel(support.nature, locale);
    const option: PickerOption = {
      id: support.id,
      name,
      details: `${nature} · ${support.currency}`,
      searchText: [name, nature, support.currency, depositary?.name ?? ""].join(" "),
      imageDataUrl: depositary?.imageDataUrl || undefined,
      icon: artworks.CreditCard,
    };
    return support.nature === "uncategorized" ? { ...option, placeholderDetails: nature } : option;
  });
  const collator = labelCollator(locale);
  return options.sort((a, b) => collator.compare(a.name, b.name));
}

/**
 * The quick-create label for a typed name: none for an empty name or one that
 * an existing support already has (ignoring case and accents).
 */
export function quickCreateSupportLabel(
  query: string,
  supports: readonly Pick<Support, "name">[],
  template: string,
): string | undefined {
  const name = query.trim();
  if (name === "") return undefined;
  const wanted = normalizeSearchText(name);
  if (supports.some((support) => normalizeSearchText(support.name) === wanted)) return undefined;
  return fillPlaceholders(template, { name });
}
