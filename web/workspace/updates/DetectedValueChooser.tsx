// The list of detected values that can fill one field of the import review:
// a button beside the field opens it (also ArrowDown or ArrowUp), the arrow
// keys, Home and End move through it, Enter chooses, and Escape, Tab, a
// click or the focus elsewhere close only the list: the review stays. The
// list sits beside its button and follows scrolling and resizing.

import { useId, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { usePickerPopup } from "../../dialogs/usePickerPopup";

export interface DetectedValueChooserProps {
  /** The button's and the list's accessible name. */
  readonly label: string;
  /** The button's visible text. */
  readonly buttonText: string;
  readonly options: readonly string[];
  readonly onChoose: (index: number) => void;
}

/** The row an arrow, Home or End key moves to in a list of `count` rows; undefined for other keys. */
export function chooserRowAfterKey(key: string, active: number, count: number): number | undefined {
  if (count === 0) return undefined;
  if (key === "ArrowDown") return Math.min(count - 1, active + 1);
  if (key === "ArrowUp") return Math.max(0, active - 1);
  if (key === "Home") return 0;
  if (key === "End") return count - 1;
  return undefined;
}

export function DetectedValueChooser({ label, buttonText, options, onChoose }: DetectedValueChooserProps) {
  const listId = useId();
  const triggerRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const [active, setActiveState] = useState(0);
  // Enter reads the highlighted row from here: keys pressed in quick succession
  // must not choose a row an earlier key has already moved away from.
  const activeRef = useRef(0);
  const setActive = (index: number) => {
    activeRef.current = index;
    setActiveState(index);
  };
  const choose = (index: number) => {
    if (index < 0 || index >= options.length) return;
    popup.close(true);
    onChoose(index);
  };
  const popup = usePickerPopup({ triggerRef, popupRef: listRef, onEnterAnywhere: () => choose(activeRef.current) });

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!popup.isOpen) {
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        // Opening never chooses: the first (or last) row is only highlighted.
        event.preventDefault();
        setActive(event.key === "ArrowDown" ? 0 : options.length - 1);
        popup.open();
      }
      return;
    }
    if (event.key === "Tab") {
      popup.close(false);
      return;
    }
    const next = chooserRowAfterKey(event.key, activeRef.current, options.length);
    if (next === undefined) return;
    event.preventDefault();
    setActive(next);
    listRef.current?.querySelector(`[data-row="${next}"]`)?.scrollIntoView?.({ block: "nearest" });
  };

  return (
    <>
      <button
        ref={triggerRef}
        type="button"
        role="combobox"
        className="import-detected-chooser"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={popup.isOpen}
        aria-controls={popup.isOpen ? listId : undefined}
        aria-activedescendant={popup.isOpen ? `${listId}-${active}` : undefined}
        data-detected-chooser
        onClick={() => {
          if (popup.isOpen) popup.close(false);
          else {
            setActive(0);
            popup.open();
          }
        }}
        onKeyDown={onKeyDown}
      >
        {buttonText}
      </button>
      {popup.isOpen
        ? createPortal(
            <div
              ref={listRef}
              id={listId}
              role="listbox"
              aria-label={label}
              className="picker-popup picker-list import-detected-options"
              data-dialog-enter-block-container="true"
              style={{ position: "fixed", ...popup.popupStyle }}
              onWheel={(event) => event.stopPropagation()}
            >
              {options.map((option, index) => (
                <div
                  key={index}
                  id={`${listId}-${index}`}
                  role="option"
                  aria-selected={index === active}
                  data-row={index}
                  className={index === active ? "active" : undefined}
                  onMouseEnter={() => setActive(index)}
                  onMouseDown={(event) => event.preventDefault()}
                  onClick={() => choose(index)}
                >
                  {option}
                </div>
              ))}
            </div>,
            document.body,
          )
        : null}
    </>
  );
}
