// The popup of a searchable picker: header with Cancel, the search box and the
// option list (or the no-results line), attached to the page body. The owner
// keeps the query, the active option and the popup state; on opening the
// search takes focus, and the active option is kept in view.

import { useEffect, useRef, type KeyboardEvent, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { SearchMark } from "./icons";
import type { PickerPopupState } from "./usePickerPopup";

/** Keys that open a closed picker from its trigger. */
export const pickerOpeningKeys: ReadonlySet<string> = new Set(["ArrowDown", "ArrowUp", "Home", "End"]);

export interface PickerSearchPopupProps<T> {
  readonly popup: PickerPopupState;
  readonly popupRef: RefObject<HTMLDivElement | null>;
  readonly listRef: RefObject<HTMLUListElement | null>;
  readonly label: string;
  /** The class that names this kind of picker's popup. */
  readonly menuClassName: string;
  readonly listId: string;
  readonly cancelLabel: string;
  readonly searchPlaceholder: string;
  readonly noResultsLabel: ReactNode;
  readonly query: string;
  readonly onQueryChange: (query: string) => void;
  readonly onSearchKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  /** The options left by the search. */
  readonly options: readonly T[];
  readonly activeIndex: number;
  readonly onActiveIndexChange: (index: number) => void;
  readonly optionKey: (option: T) => string;
  readonly isSelected: (option: T) => boolean;
  readonly isDisabled?: (option: T) => boolean;
  readonly renderOption: (option: T) => ReactNode;
  readonly onPick: (option: T) => void;
  /** Shown under the list (action buttons). */
  readonly children?: ReactNode;
}

export function PickerSearchPopup<T>({
  popup,
  popupRef,
  listRef,
  label,
  menuClassName,
  listId,
  cancelLabel,
  searchPlaceholder,
  noResultsLabel,
  query,
  onQueryChange,
  onSearchKeyDown,
  options,
  activeIndex,
  onActiveIndexChange,
  optionKey,
  isSelected,
  isDisabled,
  renderOption,
  onPick,
  children,
}: PickerSearchPopupProps<T>) {
  const searchRef = useRef<HTMLInputElement>(null);

  // Focus the search once the popup is placed.
  useEffect(() => {
    searchRef.current?.focus();
  }, []);

  // Keep the active option in view.
  useEffect(() => {
    const element = listRef.current?.querySelector<HTMLElement>(`[data-option-index="${activeIndex}"]`);
    element?.scrollIntoView?.({ block: "nearest" });
  }, [activeIndex, options, listRef]);

  const activeId = options.length > 0 ? `${listId}-${Math.min(activeIndex, options.length - 1)}` : undefined;

  return createPortal(
    <>
      {popup.isSheet ? <div className="picker-sheet-veil" style={{ zIndex: popup.zIndex }} aria-hidden="true" /> : null}
      <div
        ref={popupRef}
        role="dialog"
        aria-label={label}
        className={`picker-popup ${menuClassName}${popup.isSheet ? " is-sheet" : ""}`}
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
            aria-controls={options.length > 0 ? listId : undefined}
            aria-autocomplete="list"
            aria-activedescendant={activeId}
            aria-label={searchPlaceholder}
            placeholder={searchPlaceholder}
            autoComplete="off"
            spellCheck={false}
            data-dialog-enter-block="true"
            value={query}
            onChange={(event) => onQueryChange(event.target.value)}
            onKeyDown={onSearchKeyDown}
          />
        </div>
        {options.length > 0 ? (
          <ul ref={listRef} id={listId} role="listbox" aria-label={label} className="picker-list">
            {options.map((option, index) => (
              <li
                key={optionKey(option)}
                id={`${listId}-${index}`}
                data-option-index={index}
                role="option"
                aria-selected={isSelected(option)}
                aria-disabled={isDisabled?.(option) || undefined}
                className={index === activeIndex ? "is-active" : undefined}
                onMouseEnter={() => onActiveIndexChange(index)}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => onPick(option)}
              >
                {renderOption(option)}
              </li>
            ))}
          </ul>
        ) : (
          <p className="picker-empty" role="status">
            {noResultsLabel}
          </p>
        )}
        {children}
      </div>
    </>,
    document.body,
  );
}
