// The installed-model picker: a combobox button showing the chosen pack and a
// list of the installed packs in a layer above the page. Packs still being
// verified are shown but cannot be chosen.

import { useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { Cpu, RefreshCw } from "../dialogs/icons";
import { usePickerPopup } from "../dialogs/usePickerPopup";
import type { Locale } from "../i18n/locales";
import { formatGigabytes, modelDisplayName, type LocalAiInstalledModel } from "./packs";

export const modelOptionsId = "local-ai-installed-model-options";

export interface LocalAiModelSummaryProps {
  readonly model: LocalAiInstalledModel;
  readonly locale: Locale;
  readonly ramLabel: string;
  readonly unknownRamText: string;
  readonly validatingText: string;
}

/** "Basic/3 – Model-Name", from the pack's type, version and name. */
export function installedPackLabel(model: LocalAiInstalledModel, locale: Locale): string {
  const type = model.modelType === "" ? "" : model.modelType.charAt(0).toLocaleUpperCase(locale) + model.modelType.slice(1);
  const version = model.packVersion.slice(model.packVersion.lastIndexOf("/") + 1);
  return `${type}/${version} – ${modelDisplayName(model.name)}`;
}

export function LocalAiModelSummary({ model, locale, ramLabel, unknownRamText, validatingText }: LocalAiModelSummaryProps) {
  const validating = model.validationStatus === "validating";
  const ram =
    model.recommendedRamBytes === undefined || model.recommendedRamBytes === null || model.recommendedRamBytes === 0
      ? unknownRamText
      : formatGigabytes(model.recommendedRamBytes, locale);
  return (
    <span className="local-ai-model-summary">
      {validating ? <RefreshCw size={20} className="local-ai-spinning" /> : <Cpu size={20} />}
      <span className="local-ai-model-summary-text">
        <strong>{installedPackLabel(model, locale)}</strong>
        <small>{validating ? validatingText : `${formatGigabytes(model.size, locale)} · ${ramLabel} : ${ram}`}</small>
      </span>
    </span>
  );
}

export interface LocalAiModelComboboxProps {
  readonly models: readonly LocalAiInstalledModel[];
  readonly value: string | undefined;
  readonly locale: Locale;
  readonly ramLabel: string;
  readonly unknownRamText: string;
  readonly validatingText: string;
  readonly accessibleLabel: string;
  readonly onChange: (key: string) => void;
  readonly buttonId?: string;
}

/** The next valid row from `from` in `step` direction, cyclically; `from` when none is valid. */
export function nextValidIndex(models: readonly LocalAiInstalledModel[], from: number, step: 1 | -1): number {
  const count = models.length;
  for (let offset = 1; offset <= count; offset += 1) {
    const index = (((from + step * offset) % count) + count) % count;
    if (models[index]!.validationStatus === "valid") return index;
  }
  return from;
}

export function LocalAiModelCombobox(props: LocalAiModelComboboxProps) {
  const { models, value, locale } = props;
  const triggerRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const [active, setActive] = useState(0);
  const spaceChose = useRef(false);
  const choose = (index: number) => {
    const model = models[index];
    if (model === undefined || model.validationStatus !== "valid") return;
    props.onChange(model.key);
    popup.close(true);
  };
  const popup = usePickerPopup({ triggerRef, popupRef: listRef, onEnterAnywhere: () => choose(active) });
  const shown = models.find((model) => model.key === value) ?? models.find((model) => model.validationStatus === "validating");

  const openList = () => {
    const selected = models.findIndex((model) => model.key === value);
    setActive(selected >= 0 ? selected : 0);
    popup.open();
  };
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (models.length === 0) return;
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const step = event.key === "ArrowDown" ? 1 : -1;
      if (!popup.isOpen) {
        const selected = models.findIndex((model) => model.key === value);
        setActive(nextValidIndex(models, selected >= 0 ? selected : 0, step));
        popup.open();
      } else {
        setActive((current) => nextValidIndex(models, current, step));
      }
    } else if ((event.key === "Enter" || event.key === " ") && popup.isOpen) {
      event.preventDefault();
      spaceChose.current = event.key === " ";
      choose(active);
    }
  };

  return (
    <>
      <button
        ref={triggerRef}
        id={props.buttonId}
        type="button"
        role="combobox"
        className="picker-trigger local-ai-model-combobox"
        aria-label={props.accessibleLabel}
        data-settings-pack-chooser="true"
        aria-haspopup="listbox"
        aria-expanded={popup.isOpen}
        aria-controls={popup.isOpen ? modelOptionsId : undefined}
        aria-activedescendant={popup.isOpen ? `${modelOptionsId}-${active}` : undefined}
        disabled={models.length === 0}
        onClick={() => (popup.isOpen ? popup.close(false) : openList())}
        onKeyDown={onKeyDown}
        onKeyUp={(event) => {
          // Space chose a row on its key press; its release must not press the button again.
          if (event.key === " " && spaceChose.current) {
            spaceChose.current = false;
            event.preventDefault();
          }
        }}
      >
        {shown !== undefined ? (
          <LocalAiModelSummary
            model={shown}
            locale={locale}
            ramLabel={props.ramLabel}
            unknownRamText={props.unknownRamText}
            validatingText={props.validatingText}
          />
        ) : (
          <span className="local-ai-model-summary" />
        )}
      </button>
      {popup.isOpen
        ? createPortal(
            <div
              ref={listRef}
              id={modelOptionsId}
              role="listbox"
              aria-label={props.accessibleLabel}
              className="picker-popup picker-list local-ai-model-options"
              data-dialog-enter-block-container="true"
              style={{ position: "fixed", ...popup.popupStyle }}
              onWheel={(event) => event.stopPropagation()}
            >
              {models.map((model, index) => (
                <button
                  key={model.key}
                  id={`${modelOptionsId}-${index}`}
                  type="button"
                  role="option"
                  tabIndex={-1}
                  aria-selected={model.key === value}
                  disabled={model.validationStatus !== "valid"}
                  className={index === active ? "active" : undefined}
                  onMouseEnter={(event) => {
                    setActive(index);
                    event.currentTarget.scrollIntoView({ block: "nearest" });
                  }}
                  onClick={() => choose(index)}
                >
                  <LocalAiModelSummary
                    model={model}
                    locale={locale}
                    ramLabel={props.ramLabel}
                    unknownRamText={props.unknownRamText}
                    validatingText={props.validatingText}
                  />
                </button>
              ))}
            </div>,
            document.body,
          )
        : null}
    </>
  );
}
