// The two prompts of the reference acquisition: an exchange rate for a pair
// (a rate of 0 is a valid answer: the conversion stays unavailable) and the
// price of one gram of a metal (above 0). Each only collects a number.

import { useLayoutEffect, useRef, useState } from "react";
import { currencyOption } from "../dialogs/currencyOptions";
import { DecimalInput } from "../dialogs/DecimalInput";
import { isRefusedDecimalText, parseDecimalInput } from "../i18n/decimalText";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { ArrowRightLeft, CheckMark, Coins, CrossMark } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Metal } from "../document/types";
import { preciousMetalLabels } from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import { fillPlaceholders } from "../i18n/messages";
import { metalPromptTexts, ratePromptTexts } from "./referencePromptTexts";

/** Gives the focus back to the element that had it when the prompt opened, if it still exists. */
function useFocusReturn(): void {
  useLayoutEffect(() => {
    const previous = document.activeElement as HTMLElement | null;
    return () => {
      if (previous && previous.isConnected) previous.focus();
    };
  }, []);
}

/** "EUR (€)", or the code alone when its symbol is the code. */
export function currencyWithSymbol(code: string, locale: Locale): string {
  const option = currencyOption(code, locale);
  return option.symbol && option.symbol !== option.code ? `${option.code} (${option.symbol})` : option.code;
}

export interface ExchangeRateRequiredDialogProps {
  readonly pair: { readonly from: string; readonly to: string };
  readonly locale: Locale;
  readonly nested?: boolean;
  readonly onCancel: () => void;
  readonly onSave: (rate: number) => void;
}

export function ExchangeRateRequiredDialog({ pair, locale, nested = false, onCancel, onSave }: ExchangeRateRequiredDialogProps) {
  const texts = ratePromptTexts[locale];
  const [text, setText] = useState("0");
  const input = useRef<HTMLInputElement>(null);
  useFocusReturn();
  useLayoutEffect(() => input.current?.focus(), []);
  const save = () => {
    if (isRefusedDecimalText(text, locale)) return;
    onSave(Math.max(0, parseDecimalInput(text, locale) ?? 0));
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, allowEnterFromAnyTarget: true });
  return (
    <DialogPortal layer={nested ? "nested" : "default"}>
      <DialogFrame
        locale={locale}
        titleId="exchange-rate-required-title"
        title={texts.requiredTitle}
        titleIcon={<ArrowRightLeft size={22} />}
        className="compact-dialog exchange-rate-required-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={save}>
              <CheckMark size={18} />
              {texts.saveRate}
            </button>
          </>
        }
      >
        <p>{fillPlaceholders(texts.requiredMessage, { from: pair.from, to: pair.to })}</p>
        <p className="reference-prompt-question">
          <strong>
            {fillPlaceholders(texts.rateQuestion, { from: currencyWithSymbol(pair.from, locale), to: currencyWithSymbol(pair.to, locale) })}
          </strong>
        </p>
        <label className="reference-prompt-field">
          <span>{texts.rate}</span>
          <DecimalInput inputRef={input} locale={locale} text={text} selectOnFocus onTextChange={setText} />
        </label>
      </DialogFrame>
    </DialogPortal>
  );
}

export interface MetalPriceRequiredDialogProps {
  readonly metal: Metal;
  readonly currency: string;
  readonly locale: Locale;
  readonly onCancel: () => void;
  readonly onSave: (pricePerGram: number) => void;
}

export function MetalPriceRequiredDialog({ metal, currency, locale, onCancel, onSave }: MetalPriceRequiredDialogProps) {
  const texts = metalPromptTexts[locale];
  const [text, setText] = useState("");
  const input = useRef<HTMLInputElement>(null);
  useFocusReturn();
  useLayoutEffect(() => input.current?.focus(), []);
  const price = parseDecimalInput(text, locale) ?? Number.NaN;
  const valid = price > 0;
  // A text that is not a number keeps Save enabled: pressing it brings the price's hint into view.
  const saveDisabled = !valid && !isRefusedDecimalText(text, locale);
  const save = () => {
    if (valid) onSave(price);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save, confirmDisabled: saveDisabled, allowEnterFromAnyTarget: true });
  const metalName = preciousMetalLabels[locale]?.[metal] ?? metal;
  return (
    <DialogPortal layer="nested">
      <DialogFrame
        locale={locale}
        titleId="metal-price-required-title"
        title={texts.title}
        titleIcon={<Coins size={22} />}
        className="compact-dialog metal-price-required-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={saveDisabled} onClick={save}>
              <CheckMark size={18} />
              {uiText(locale, "common.save")}
            </button>
          </>
        }
      >
        <p className="reference-prompt-question">{fillPlaceholders(texts.question, { metal: metalName, currency })}</p>
        <label className="reference-prompt-field">
          <span>{`${texts.price} · ${currency}/g`}</span>
          <DecimalInput inputRef={input} locale={locale} text={text} selectOnFocus onTextChange={setText} />
        </label>
      </DialogFrame>
    </DialogPortal>
  );
}
