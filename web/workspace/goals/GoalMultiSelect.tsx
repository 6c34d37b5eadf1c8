// The goal dialog's multi-selects of assets and supports: a trigger showing
// the choice, and a menu above the dialog with a search field, "Clear
// selection" and one check box per option. A newly selected item is appended
// at the end; unselecting removes it.

import { useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { AppIcon } from "../../dialogs/AppIcon";
import { ChevronMark } from "../../dialogs/icons";
import type { Artwork } from "../../dialogs/icons/artwork";
import { PickerOptionContent, type PickerOption } from "../../dialogs/PickerOptionContent";
import { matchesSearch, nextOptionIndex } from "../../dialogs/pickerModel";
import { PickerSearchPopup, pickerOpeningKeys } from "../../dialogs/PickerSearchPopup";
import { usePickerPopup } from "../../dialogs/usePickerPopup";

export interface GoalMultiSelectTexts {
  readonly label: string;
  readonly selected: (count: number) => string;
  readonly search: string;
  readonly clear: string;
  readonly noResults: string;
  readonly cancel: string;
}

export interface GoalMultiSelectProps {
  readonly texts: GoalMultiSelectTexts;
  readonly icon: Artwork;
  readonly options: readonly PickerOption[];
  /** Selected option ids, in selection order. */
  readonly value: readonly string[];
  readonly onChange: (ids: readonly string[]) => void;
}

export function GoalMultiSelect({ texts, icon, options, value, onChange }: GoalMultiSelectProps) {
  const baseId = useId();
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popupRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const [query, setQuery] = useState("");
  const [activeIndex, setActiveIndex] = useState(0);
  const popup = usePickerPopup({ triggerRef, popupRef });
  const filtered = useMemo(() => options.filter((option) => matchesSearch(option.searchText, query.trim())), [options, query]);
  const selectedSet = new Set(value);
  const selectedOptions = value.map((id) => options.find((option) => option.id === id)).filter((option): option is PickerOption => option !== undefined);

  const toggle = (option: PickerOption | undefined) => {
    if (option === undefined) return;
    onChange(selectedSet.has(option.id) ? value.filter((id) => id !== option.id) : [...value, option.id]);
  };
  const open = () => {
    setQuery("");
    setActiveIndex(0);
    popup.open();
  };
  const close = (focusTrigger: boolean) => {
    setQuery("");
    popup.close(focusTrigger);
  };

  let shown: string;
  let content;
  if (selectedOptions.length === 0) {
    shown = texts.label;
    content = (
      <span className="picker-option-content is-compact">
        <span className="picker-option-picture">
          <AppIcon artwork={icon} size={18} />
        </span>
        <span className="picker-option-text">
          <span className="picker-option-name">{texts.label}</span>
        </span>
      </span>
    );
  } else if (selectedOptions.length === 1) {
    const only = selectedOptions[0]!;
    shown = only.details ? `${only.name} · ${only.details}` : only.name;
    content = <PickerOptionContent option={only} compact />;
  } else {
    const names = selectedOptions.map((option) => option.name).join(" · ");
    shown = `${texts.selected(selectedOptions.length)} · ${names}`;
    content = <PickerOptionContent option={{ id: "several", name: texts.selected(selectedOptions.length), details: names, searchText: "", icon }} compact />;
  }

  const onSearchKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (filtered.length > 0) setActiveIndex((index) => nextOptionIndex(Math.min(index, filtered.length - 1), filtered.length, event.key as "ArrowDown"));
    } else if (event.key === "Enter") {
      event.preventDefault();
      toggle(filtered[activeIndex]);
    }
  };

  return (
    <div className="field picker-field goal-multi-select">
      <span className="field-label" id={`${baseId}-label`}>
        {texts.label}
      </span>
      <button
        ref={triggerRef}
        type="button"
        className="picker-control picker-trigger"
        aria-haspopup="dialog"
        aria-expanded={popup.isOpen}
        aria-labelledby={`${baseId}-label ${baseId}-value`}
        title={shown}
        onClick={() => (popup.isOpen ? close(false) : open())}
        onKeyDown={(event) => {
          if (!popup.isOpen && pickerOpeningKeys.has(event.key)) {
            event.preventDefault();
            open();
          }
        }}
      >
        <span id={`${baseId}-value`} className="picker-trigger-text">
          {content}
        </span>
        <ChevronMark className="picker-chevron" size={18} />
      </button>
      {popup.isOpen ? (
        <PickerSearchPopup
          popup={{ ...popup, close }}
          popupRef={popupRef}
          listRef={listRef}
          label={texts.label}
          menuClassName="entity-picker-menu goal-multi-select-menu"
          listId={`${baseId}-list`}
          cancelLabel={texts.cancel}
          searchPlaceholder={texts.search}
          noResultsLabel={texts.noResults}
          query={query}
          onQueryChange={(text) => {
            setQuery(text);
            setActiveIndex(0);
          }}
          onSearchKeyDown={onSearchKeyDown}
          options={filtered}
          activeIndex={activeIndex}
          onActiveIndexChange={setActiveIndex}
          optionKey={(option) => option.id}
          isSelected={(option) => selectedSet.has(option.id)}
          renderOption={(option) => (
            <span className="goal-multi-option">
              <input type="checkbox" tabIndex={-1} aria-hidden="true" readOnly checked={selectedSet.has(option.id)} />
              <PickerOptionContent option={option} />
            </span>
          )}
          onPick={toggle}
        >
          <div className="picker-actions">
            <button type="button" onClick={() => onChange([])} disabled={value.length === 0}>
              {texts.clear}
            </button>
          </div>
        </PickerSearchPopup>
      ) : null}
    </div>
  );
}
