// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import type { Locale } from "../i18n/locales";
import { DecimalInput } from "./DecimalInput";
import { numberHint } from "./numberTexts";

afterEach(cleanup);

function Owned({ locale, start = "" }: { locale: Locale; start?: string }) {
  const [text, setText] = useState(start);
  return <DecimalInput aria-label="Amount" locale={locale} text={text} onTextChange={setText} />;
}

const input = () => screen.getByLabelText("Amount") as HTMLInputElement;

describe("DecimalInput", () => {
  it.each([
    ["en", "1e20", "9,007,199,254,740,991"],
    ["de", "-99.999.999.999.999.999", "-9.007.199.254.740.991"],
  ] as const)("in %s, a number beyond the ceiling typed as %j becomes the ceiling at once", (locale, typed, shown) => {
    render(<Owned locale={locale} />);
    fireEvent.change(input(), { target: { value: typed } });
    expect(input().value).toBe(shown);
  });

  it("shows a number in the language's format once left, and keeps a refused text with the hint only once left", () => {
    render(<Owned locale="fr" />);
    fireEvent.change(input(), { target: { value: "1.500" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.blur(input());
    expect(input().value).toBe("1.500");
    expect(screen.getByRole("alert").textContent).toBe(numberHint.fr);
    expect(input().getAttribute("aria-describedby")).toBe(screen.getByRole("alert").id);
    fireEvent.change(input(), { target: { value: "1234,5" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.blur(input());
    expect(input().value).toBe("1\u202f234,5");
  });

  it("leaves an emptied text empty: the owner decides what nothing means", () => {
    render(<Owned locale="de" start="12" />);
    fireEvent.change(input(), { target: { value: "" } });
    fireEvent.blur(input());
    expect(input().value).toBe("");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
