// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { numberHint } from "../dialogs/numberTexts";
import type { Locale } from "../i18n/locales";
import { metalPromptTexts, ratePromptTexts } from "./referencePromptTexts";
import { ExchangeRateRequiredDialog, MetalPriceRequiredDialog } from "./ReferencePrompts";

afterEach(cleanup);

function openRate(locale: Locale) {
  const onSave = vi.fn();
  render(<ExchangeRateRequiredDialog pair={{ from: "USD", to: "EUR" }} locale={locale} onCancel={() => undefined} onSave={onSave} />);
  return { onSave, field: screen.getByLabelText(ratePromptTexts[locale].rate), save: screen.getByRole("button", { name: ratePromptTexts[locale].saveRate }) };
}

describe("the missing-rate prompt", () => {
  it.each([
    ["de", "0,9235", 0.9235],
    ["de", "1.234,5", 1234.5],
    ["en", "0.9235", 0.9235],
    ["en", "1,234.5", 1234.5],
    ["en", "0,9235", 0.9235],
  ] as const)("in %s, a rate typed %j is saved as %s", (locale, text, rate) => {
    const { onSave, field, save } = openRate(locale);
    fireEvent.change(field, { target: { value: text } });
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledWith(rate);
  });

  it.each([
    ["de", "12,345.6"],
    ["en", "0x10"],
    ["fr", "1.500"],
  ] as const)("in %s, a rate typed %j is not saved: the rate keeps the focus and shows the hint", (locale, text) => {
    const { onSave, field, save } = openRate(locale);
    fireEvent.change(field, { target: { value: text } });
    fireEvent.click(save);
    expect(onSave).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(field);
    expect(screen.getByRole("alert").textContent).toBe(numberHint[locale]);
  });
});

describe("the missing metal-price prompt", () => {
  it("saves a price typed as German writes it, and refuses one it cannot read with Save left enabled", () => {
    const onSave = vi.fn();
    render(<MetalPriceRequiredDialog metal="gold" currency="EUR" locale="de" onCancel={() => undefined} onSave={onSave} />);
    const field = screen.getByLabelText(`${metalPromptTexts.de.price} · EUR/g`);
    const save = screen.getByRole("button", { name: "Übernehmen" }) as HTMLButtonElement;
    fireEvent.change(field, { target: { value: "1.200 €" } });
    expect(save.disabled).toBe(false);
    fireEvent.click(save);
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(numberHint.de);
    fireEvent.change(field, { target: { value: "62,35" } });
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledWith(62.35);
  });
});
