// The currency picker over the platform's currency list. While its popup is
// open, Enter anywhere picks the active currency and Escape anywhere closes it.

import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import type { Locale } from "../i18n/locales";
import { currencyPickerOptions, type CurrencyOption } from "./currencyOptions";
import { ChevronMark, SearchMark } from "./icons";
import { currencyPopupPlacement, matchesSearch, nextOptionIndex } from "./pickerModel";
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

const openingKeys: ReadonlySet<string> = new Set(["ArrowDown", "ArrowUp", "Home", "End"]);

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
  const searchRef = useRef<HTMLInputElement>(null);
  const [query, setQuery] = useState("");
  const [activeIndex, setActiveIndex] = useState(0);

  const options = useMemo(() => currencyPickerOptions(locale, value), [locale, value]);
  const filtered = useMemo(() => options.filter((option) => matchesSearch(option.searchText, query)), [options, query]);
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

  useEffect(() => {
    if (popup.isOpen) searchRef.current?.focus();
  }, [popup.isOpen]);

  useEffect(() => {
    if (!popup.isOpen) return;
    const element = listRef.current?.querySelector<HTMLElement>(`[data-option-index="${activeIndex}"]`);
    element?.scrollIntoView?.({ block: "nearest" });
  }, [activeIndex, popup.isOpen, filtered]);

  const onTriggerKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!popup.isOpen && openingKeys.has(event.key)) {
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
  const activeId = filtered.length > 0 ? `${ids.list}-${Math.min(activeIndex, filtered.length - 1)}` : undefined;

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
      {popup.isOpen
        ? createPortal(
            <>
              {popup.isSheet ? <div className="picker-sheet-veil" style={{ zIndex: popup.zIndex }} aria-hidden="true" /> : null}
              <div
                ref={popupRef}
                role="dialog"
                aria-label={label}
                className={`picker-popup currency-picker-menu${popup.isSheet ? " is-sheet" : ""}`}
                style={popup.popupStyle}
                data-dialog-enter-block-container="true"
              >
                <div className="picker-popup-header">
                  <span>{label}</span>
                  <button type="button" onClick={() => popup.close(true)}>
                    {cancelLabel}
                  </button>
                </div>
                <div className="picker-search">
                  <SearchMark size={16} />
                  <input
                    ref={searchRef}
                    type="text"
                    role="combobox"
                    aria-expanded="true"
                    aria-controls={filtered.length > 0 ? ids.list : undefined}
                    aria-autocomplete="list"
                    aria-activedescendant={activeId}
                    aria-label={searchPlaceholder}
                    placeholder={searchPlaceholder}
                    autoComplete="off"
                    spellCheck={false}
                    data-dialog-enter-block="true"
                    value={query}
                    onChange={(event) => {
                      setQuery(event.target.value);
                      setActiveIndex(0);
                    }}
                    onKeyDown={onSearchKeyDown}
                  />
                </div>
                {filtered.length > 0 ? (
                  <ul ref={listRef} id={ids.list} role="listbox" aria-label={label} className="picker-list">
                    {filtered.map((option, index) => (
                      <li
                        key={option.code}
                        id={`${ids.list}-${index}`}
                        data-option-index={index}
                        role="option"
                        aria-selected={option.code === normalizedValue}
                        className={index === activeIndex ? "is-active" : undefined}
                        onMouseEnter={() => setActiveIndex(index)}
                        onMouseDown={(event) => event.preventDefault()}
                        onClick={() => pick(option)}
                      >
                        {option.label}
                      </li>
                    ))}
                  </ul>
                ) : (
                  <p className="picker-empty" role="status">
                    {uiText(locale, "currency.noResults")}
                  </p>
                )}
              </div>
            </>,
            document.body,
          )
        : null}
    </div>
  );
}
