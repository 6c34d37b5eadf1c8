// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { buildImportReview, type ImportReview } from "../../imports/review";
import type { ImportResult } from "../../imports/importValidation";
import { detection, extraction, portfolio, property, supportSchedule } from "../../imports/testFixtures";
import { numberHint } from "../../dialogs/numberTexts";
import { ImportReviewScreen } from "./ImportReviewScreen";

afterEach(cleanup);

function setup(locale: "en" | "fr" | "de" = "en") {
  const document = portfolio();
  const lines = extraction([
    detection({ name: "Livret mystère", family: "savings", kind: "asset", properties: [property("balance", 120)] }),
    detection({ name: "Unknown line", family: "unknown", kind: "unknown", properties: [property("quantity", 3)] }),
  ]);
  let review: ImportReview = buildImportReview(document, supportSchedule, lines);
  const onChange = vi.fn((next: ImportReview) => {
    review = next;
  });
  const result = lines as unknown as ImportResult;
  const view = render(<ImportReviewScreen document={document} scope={supportSchedule} result={result} review={review} locale={locale} onChange={onChange} />);
  return { onChange, rerender: () => view.rerender(<ImportReviewScreen document={document} scope={supportSchedule} result={result} review={review} locale={locale} onChange={onChange} />), current: () => review };
}

describe("ImportReviewScreen", () => {
  it("offers a creation's closed identifier vocabulary by its labels, and marks the missing choice", () => {
    setup();
    const creation = screen.getByText("Livret mystère").closest("li")!;
    const select = creation.querySelector<HTMLSelectElement>('[data-field-input="identity"]')!;
    const option = [...select.options].find((candidate) => candidate.value === "current_account")!;
    expect(option.textContent).not.toBe("current_account");
    expect(select.getAttribute("aria-invalid")).toBe("true");
  });

  it("identifying a line as a held position selects it and unselects that position's proposed deletion", () => {
    const { onChange, rerender, current } = setup();
    const deletion = () => current().items.find((item) => item.interpretation === "deletion" && item.reference?.includes("etf"));
    expect(deletion()?.apply).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Identify this item" }));
    const dialog = screen.getByRole("dialog", { name: "Change interpretation" });
    const select = dialog.querySelector("select")!;
    const etf = [...select.options].find((option) => option.textContent?.startsWith("Global Equity Index Fund Acc"))!;
    fireEvent.change(select, { target: { value: etf.value } });
    fireEvent.click(screen.getByRole("button", { name: "Confirm interpretation" }));
    expect(onChange).toHaveBeenCalled();
    rerender();
    const identified = current().items.find((item) => item.name === "Unknown line")!;
    expect([identified.interpretation, identified.apply, identified.confirmedMatchingRule?.sourceName]).toEqual(["existing", true, "Unknown line"]);
    expect(deletion()?.apply).toBe(false);
  });

  it.each([
    ["de", "1.234,5", "1234.5", "1.234,5"],
    ["fr", "1 234,5", "1234.5", "1\u202f234,5"],
    ["en", "1,234.5", "1234.5", "1,234.5"],
  ] as const)("in %s, a reviewed balance typed %j is kept as %s and shown back as %j", (locale, typed, kept, shown) => {
    const { rerender, current } = setup(locale);
    const creation = () => screen.getByText("Livret mystère").closest("li")!;
    const balance = () => creation().querySelector<HTMLInputElement>('[data-field-input="balance"]')!;
    fireEvent.focus(balance());
    fireEvent.change(balance(), { target: { value: typed } });
    rerender();
    fireEvent.blur(balance());
    expect(current().items.find((item) => item.name === "Livret mystère")?.values.balance).toBe(kept);
    expect(balance().value).toBe(shown);
  });

  it("a reviewed value that is not a number is kept as none, never as another number, and shows the hint", () => {
    const { rerender, current } = setup("fr");
    const creation = () => screen.getByText("Livret mystère").closest("li")!;
    const balance = () => creation().querySelector<HTMLInputElement>('[data-field-input="balance"]')!;
    fireEvent.focus(balance());
    fireEvent.change(balance(), { target: { value: "1.500" } });
    rerender();
    fireEvent.blur(balance());
    expect(current().items.find((item) => item.name === "Livret mystère")?.values.balance ?? "").toBe("");
    expect(balance().value).toBe("1.500");
    expect([...creation().querySelectorAll('[role="alert"]')].some((alert) => alert.textContent === numberHint.fr)).toBe(true);
  });
});

