// The country picker: localised country names, searchable by code or name.

import { useMemo } from "react";
import { countryCodes, countryOptions } from "../document/countries";
import type { Locale } from "../i18n/locales";
import { artworks } from "./icons/artworks";
import type { PickerOption } from "./PickerOptionContent";
import { SearchableEntitySelect } from "./SearchableEntitySelect";
import { uiText } from "./texts";

export interface CountryComboboxProps {
  readonly label: string;
  readonly value: string;
  readonly locale: Locale;
  readonly availableCodes?: readonly string[];
  readonly allowNone?: boolean;
  readonly noneLabel?: string;
  readonly autoFocus?: boolean;
  readonly className?: string;
  readonly id?: string;
  readonly onChange: (code: string) => void;
}

/** The picker options of the countries; a stored code outside the list is kept. */
export function countryPickerOptions(locale: Locale, value: string, codes: readonly string[] = countryCodes): PickerOption[] {
  const current = String(value ?? "").trim().toUpperCase();
  return countryOptions(locale, current === "" ? [] : [current], codes).map((country) => ({
    id: country.code,
    name: country.name,
    details: country.code,
    searchText: country.searchText,
    icon: artworks.MapPin,
  }));
}

export function CountryCombobox({
  label,
  value,
  locale,
  availableCodes = countryCodes,
  allowNone = true,
  noneLabel = "\u2014",
  autoFocus = false,
  className,
  id,
  onChange,
}: CountryComboboxProps) {
  const options = useMemo(() => countryPickerOptions(locale, value, availableCodes), [locale, value, availableCodes]);
  return (
    <SearchableEntitySelect
      label={label}
      triggerId={id}
      className={className}
      value={String(value ?? "").trim().toUpperCase()}
      options={options}
      allowNone={allowNone}
      noneLabel={noneLabel}
      searchPlaceholder={uiText(locale, "country.searchPlaceholder")}
      noResultsLabel={uiText(locale, "country.noResults")}
      cancelLabel={uiText(locale, "common.cancel")}
      autoFocus={autoFocus}
      onChange={onChange}
    />
  );
}
