// The currency picker over the platform's currency list. While its popup is
// open, Enter anywhere picks the active currency and Escape anywhere closes it.

import { useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import type { Locale } from "../i18n/locales";
import { currencyPickerOptions, filterCurrencyOptions, type CurrencyOption } from "./currencyOptions";
import { ChevronMark } from "./icons";
import { PickerSearchPopup, pickerOpeningKeys } from "./PickerSearchPopup";
import { currencyPopupPlacement, nextOptionIndex } from "./pickerModel";
import { uiText } from "./texts";
import { usePickerPopup } from "./usePickerPopup";
import "./dialogs.css";

export interface CurrencyComboboxProps {
  readonly label: string;
  readonly value: string;
  readonly locale: Locale;
  readonly disabled?: boolean;
  readonly invalid?: boolean;
  readonly autoFocus?: boolean;
  readonly className?: string;
  readonly emptyLabel?: string;
  readonly id?: string;
  readonly onChange: (code: string) => void;
}

export function CurrencyCombobox({
  label,
  value,
  locale,
  disabled = false,
  invalid = false,
  autoFocus = false,
  className,
  emptyLabel = "\u2014",
  id,
  onChange,
}: CurrencyComboboxProps) {
  const baseId = useId();
  const ids = {
    trigger: id ?? `currency-${baseId}`,
    label: `currency-${baseId}-label`,
    value: `currency-${baseId}-value`,
    list: `currency-${baseId}-list`,
  };
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const [query, setQuery] = useState("");
  const [activeIndex, setActiveIndex] = useState(0);

  const options = useMemo(() => currencyPickerOptions(locale, value), [locale, value]);
  const filtered = useMemo(() => filterCurrencyOptions(options, query), [options, query]);
  const normalizedValue = String(value ?? "").trim().toUpperCase();
  const selected = options.find((option) => option.code === normalizedValue);

  const pick = (option: CurrencyOption | undefined) => {
    if (option === undefined) return;
    onChange(option.code);
    setQuery("");
    popup.close(true);
  };

  const popup = usePickerPopup({
    triggerRef,
    popupRef,
    place: currencyPopupPlacement,
    fixedZIndex: 1000,
    onEnterAnywhere: () => {
      if (filtered.length > 0) pick(filtered[activeIndex] ?? filtered[0]);
    },
  });

  const openPopup = () => {
    setQuery("");
    setActiveIndex(Math.max(0, options.findIndex((option) => option.code === normalizedValue)));
    popup.open();
  };

  const onTriggerKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!popup.isOpen && pickerOpeningKeys.has(event.key)) {
      event.preventDefault();
      openPopup();
    }
  };

  const onSearchKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if ((event.key === "ArrowDown" || event.key === "ArrowUp") && filtered.length > 0) {
      event.preventDefault();
      setActiveIndex((index) => nextOptionIndex(Math.min(index, filtered.length - 1), filtered.length, event.key as "ArrowDown"));
    }
  };

  const cancelLabel = uiText(locale, "common.cancel");
  const searchPlaceholder = uiText(locale, "currency.searchPlaceholder");
  const shown = selected?.label ?? (normalizedValue !== "" ? value : emptyLabel);

  return (
    <div className={`field picker-field currency-field ${className ?? ""}`.trim()}>
      <label id={ids.label} htmlFor={ids.trigger}>
        {label}
      </label>
      <button
        ref={triggerRef}
        id={ids.trigger}
        type="button"
        className="picker-control picker-trigger currency-trigger"
        aria-haspopup="dialog"
        aria-expanded={popup.isOpen}
        aria-labelledby={`${ids.label} ${ids.value}`}
        aria-invalid={invalid || undefined}
        disabled={disabled}
        autoFocus={autoFocus}
        onClick={() => (popup.isOpen ? popup.close(false) : openPopup())}
        onKeyDown={onTriggerKeyDown}
      >
        <span id={ids.value} className="picker-trigger-text">
          {shown}
        </span>
        <ChevronMark className="picker-chevron" size={18} />
      </button>
      {popup.isOpen ? (
        <PickerSearchPopup
          popup={popup}
          popupRef={popupRef}
          listRef={listRef}
          label={label}
          menuClassName="currency-picker-menu"
          listId={ids.list}
          cancelLabel={cancelLabel}
          searchPlaceholder={searchPlaceholder}
          noResultsLabel={uiText(locale, "currency.noResults")}
          query={query}
          onQueryChange={(text) => {
            setQuery(text);
            setActiveIndex(0);
          }}
          onSearchKeyDown={onSearchKeyDown}
          options={filtered}
          activeIndex={activeIndex}
          onActiveIndexChange={setActiveIndex}
          optionKey={(option) => option.code}
          isSelected={(option) => option.code === normalizedValue}
          renderOption={(option) => option.label}
          onPick={pick}
        />
      ) : null}
    </div>
  );
}
