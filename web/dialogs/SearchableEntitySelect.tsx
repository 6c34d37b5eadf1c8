// A picker with a search box in a popup: the base of the country and support
// pickers. The popup lives on the page body, above every dialog, and never
// lets Enter save the dialog underneath while it is open.

import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { ChevronMark, Plus } from "./icons";
import { PickerOptionContent, type PickerOption } from "./PickerOptionContent";
import { matchesSearch, nextOptionIndex, scrollPickerList } from "./pickerModel";
import { PickerSearchPopup, pickerOpeningKeys } from "./PickerSearchPopup";
import { usePickerPopup } from "./usePickerPopup";
import "./dialogs.css";

export type { PickerOption } from "./PickerOptionContent";

export interface SearchableEntitySelectProps {
  readonly label: string;
  readonly labelSuffix?: ReactNode;
  readonly triggerId?: string;
  readonly invalid?: boolean;
  readonly required?: boolean;
  readonly describedBy?: string;
  readonly hint?: ReactNode;
  readonly className?: string;
  readonly value: string;
  readonly options: readonly PickerOption[];
  readonly noneLabel: string;
  readonly searchPlaceholder: string;
  readonly noResultsLabel: string;
  readonly cancelLabel: string;
  readonly autoFocus?: boolean;
  readonly allowNone?: boolean;
  readonly getActionLabel?: (query: string) => string | undefined;
  readonly onAction?: (query: string) => void;
  readonly getSecondaryActionLabel?: (query: string) => string | undefined;
  readonly onSecondaryAction?: (query: string) => void;
  readonly onChange: (id: string) => void;
}

/** The picker's list: the options, preceded by the none entry when allowed. */
export function pickerEntries(options: readonly PickerOption[], noneLabel: string, allowNone: boolean): PickerOption[] {
  const none: PickerOption = { id: "", name: noneLabel, details: "", searchText: noneLabel, isNone: true };
  return allowNone ? [none, ...options] : [...options];
}

export function SearchableEntitySelect({
  label,
  labelSuffix,
  triggerId,
  invalid = false,
  required = false,
  describedBy,
  hint,
  className,
  value,
  options,
  noneLabel,
  searchPlaceholder,
  noResultsLabel,
  cancelLabel,
  autoFocus = false,
  allowNone = true,
  getActionLabel,
  onAction,
  getSecondaryActionLabel,
  onSecondaryAction,
  onChange,
}: SearchableEntitySelectProps) {
  const baseId = useId();
  const ids = {
    trigger: triggerId ?? `picker-${baseId}`,
    label: `picker-${baseId}-label`,
    value: `picker-${baseId}-value`,
    hint: `picker-${baseId}-hint`,
    list: `picker-${baseId}-list`,
  };
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const [query, setQuery] = useState("");
  const [activeIndex, setActiveIndex] = useState(0);
  const popup = usePickerPopup({ triggerRef, popupRef });

  const entries = useMemo(() => pickerEntries(options, noneLabel, allowNone), [options, noneLabel, allowNone]);
  const filtered = useMemo(() => entries.filter((entry) => matchesSearch(entry.searchText, query)), [entries, query]);
  const selected = entries.find((entry) => entry.id === value) ?? pickerEntries([], noneLabel, true)[0];

  const openPopup = () => {
    setQuery("");
    setActiveIndex(Math.max(0, entries.findIndex((entry) => entry.id === value)));
    popup.open();
  };

  const pick = (option: PickerOption | undefined) => {
    if (option === undefined || option.disabled) return;
    onChange(option.id);
    setQuery("");
    popup.close(true);
  };

  const runAction = (handler: ((query: string) => void) | undefined) => {
    const typed = query;
    popup.close(true);
    handler?.(typed);
  };

  // Wheel movements over the popup scroll the list, never the page.
  useEffect(() => {
    const element = popupRef.current;
    if (!popup.isOpen || element === null) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const list = listRef.current;
      if (list === null) return;
      list.scrollTop = scrollPickerList(list.scrollTop, event.deltaY, event.deltaMode, list.clientHeight, list.scrollHeight);
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [popup.isOpen, popup.isSheet]);

  const onTriggerKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!popup.isOpen && pickerOpeningKeys.has(event.key)) {
      event.preventDefault();
      openPopup();
    }
  };

  const onSearchKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (filtered.length > 0) setActiveIndex((index) => nextOptionIndex(Math.min(index, filtered.length - 1), filtered.length, event.key as "ArrowDown"));
    } else if (event.key === "Enter") {
      if (event.nativeEvent.isComposing) return;
      event.preventDefault();
      if (filtered.length > 0) pick(filtered[activeIndex] ?? filtered[0]);
    }
  };

  const actionLabel = getActionLabel?.(query) ?? "";
  const secondaryLabel = getSecondaryActionLabel?.(query) ?? "";
  const describers = [hint ? ids.hint : undefined, describedBy].filter(Boolean).join(" ") || undefined;

  return (
    <div className={`field picker-field ${className ?? ""}`.trim()}>
      <label id={ids.label} htmlFor={ids.trigger}>
        {label}
        {labelSuffix}
      </label>
      <button
        ref={triggerRef}
        id={ids.trigger}
        type="button"
        className="picker-control picker-trigger"
        aria-haspopup="dialog"
        aria-expanded={popup.isOpen}
        aria-labelledby={`${ids.label} ${ids.value}`}
        aria-describedby={describers}
        aria-invalid={invalid || undefined}
        aria-required={required || undefined}
        autoFocus={autoFocus}
        onClick={() => (popup.isOpen ? popup.close(false) : openPopup())}
        onKeyDown={onTriggerKeyDown}
      >
        <span id={ids.value} className="picker-trigger-text">
          <PickerOptionContent option={selected} compact />
        </span>
        <ChevronMark className="picker-chevron" size={18} />
      </button>
      {hint ? (
        <p id={ids.hint} className="dialog-field-hint">
          {hint}
        </p>
      ) : null}
      {popup.isOpen ? (
        <PickerSearchPopup
          popup={popup}
          popupRef={popupRef}
          listRef={listRef}
          label={label}
          menuClassName="entity-picker-menu"
          listId={ids.list}
          cancelLabel={cancelLabel}
          searchPlaceholder={searchPlaceholder}
          noResultsLabel={noResultsLabel}
          query={query}
          onQueryChange={(text) => {
            setQuery(text);
            setActiveIndex(0);
          }}
          onSearchKeyDown={onSearchKeyDown}
          options={filtered}
          activeIndex={activeIndex}
          onActiveIndexChange={setActiveIndex}
          optionKey={(option) => (option.id === "" ? "\u0000none" : option.id)}
          isSelected={(option) => option.id === selected.id}
          isDisabled={(option) => option.disabled === true}
          renderOption={(option) => <PickerOptionContent option={option} />}
          onPick={pick}
        >
          {actionLabel !== "" || secondaryLabel !== "" ? (
            <div className="picker-actions">
              {actionLabel !== "" ? (
                <button type="button" onClick={() => runAction(onAction)}>
                  <Plus size={18} />
                  {actionLabel}
                </button>
              ) : null}
              {secondaryLabel !== "" ? (
                <button type="button" onClick={() => runAction(onSecondaryAction)}>
                  <Plus size={18} />
                  {secondaryLabel}
                </button>
              ) : null}
            </div>
          ) : null}
        </PickerSearchPopup>
      ) : null}
    </div>
  );
}
