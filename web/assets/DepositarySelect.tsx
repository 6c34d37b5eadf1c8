// The depositary ("holding structure") picker of the support dialog.

import { useMemo } from "react";
import { countryDisplayName } from "../document/countries";
import type { Depositary } from "../document/types";
import { artworks } from "../dialogs/icons/artworks";
import type { PickerOption } from "../dialogs/PickerOptionContent";
import { normalizeSearchText } from "../dialogs/pickerModel";
import { SearchableEntitySelect } from "../dialogs/SearchableEntitySelect";
import { labelCollator } from "../dialogs/supportOptions";
import type { Locale } from "../i18n/locales";
import { t } from "./texts";

export function depositaryOptions(depositaries: readonly Depositary[], locale: Locale): PickerOption[] {
  const unnamed = t(locale, "institutions.defaultName");
  const options = depositaries.map((depositary): PickerOption => {
    const name = depositary.name.trim() === "" ? unnamed : depositary.name;
    const country = depositary.countryCode === "" ? "" : countryDisplayName(depositary.countryCode, locale) || depositary.countryCode;
    const address = depositary.address.length > 60 ? `${depositary.address.slice(0, 60)}...` : depositary.address;
    return {
      id: depositary.id,
      name,
      details: [country, address].filter((part) => part !== "").join(" · "),
      detailsTitle: depositary.address,
      searchText: [name, depositary.address, country].join(" "),
      imageDataUrl: depositary.imageDataUrl || undefined,
      icon: artworks.Landmark,
    };
  });
  const collator = labelCollator(locale);
  return options.sort((a, b) => collator.compare(a.name, b.name));
}

/** The quick-create label, unless the trimmed query is empty or names an existing depositary (ignoring case and accents). */
export function quickCreateDepositaryLabel(query: string, depositaries: readonly Depositary[], locale: Locale): string | undefined {
  const name = query.trim();
  if (name === "") return undefined;
  const wanted = normalizeSearchText(name);
  if (depositaries.some((depositary) => normalizeSearchText(depositary.name) === wanted)) return undefined;
  return t(locale, "institutions.quickCreateDepositary", { name });
}

export interface DepositarySelectProps {
  readonly label: string;
  readonly value: string;
  readonly depositaries: readonly Depositary[];
  readonly locale: Locale;
  readonly onCreate: () => void;
  readonly onQuickCreate: (name: string) => void;
  readonly onChange: (id: string) => void;
}

export function DepositarySelect({ label, value, depositaries, locale, onCreate, onQuickCreate, onChange }: DepositarySelectProps) {
  const options = useMemo(() => depositaryOptions(depositaries, locale), [depositaries, locale]);
  return (
    <SearchableEntitySelect
      label={label}
      value={value}
      options={options}
      noneLabel={t(locale, "accounts.none")}
      searchPlaceholder={t(locale, "institutions.searchDepositary")}
      noResultsLabel={t(locale, "institutions.noDepositaryResults")}
      cancelLabel={t(locale, "common.cancel")}
      getActionLabel={() => t(locale, "institutions.createNewDepositary")}
      onAction={() => onCreate()}
      getSecondaryActionLabel={(query) => quickCreateDepositaryLabel(query, depositaries, locale)}
      onSecondaryAction={(query) => onQuickCreate(query.trim())}
      onChange={onChange}
    />
  );
}
