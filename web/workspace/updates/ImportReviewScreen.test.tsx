// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { supportObservationService } from "../../imports/importContract";
import { buildImportReview, type ImportReview } from "../../imports/review";
import type { ImportResult } from "../../imports/importValidation";
import { detection, extraction, portfolio, property, supportSchedule } from "../../imports/testFixtures";
import { numberHint } from "../../dialogs/numberTexts";
import { ImportReviewScreen } from "./ImportReviewScreen";

afterEach(cleanup);

function setup(locale: "en" | "fr" | "de" = "en", savingsProperties = [property("balance", 120)]) {
  const document = portfolio();
  const lines = extraction([
    detection({ name: "Livret mystère", family: "savings", kind: "asset", properties: savingsProperties }),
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

  describe("the detected-value list", () => {
    const chooser = () => {
      const creation = screen.getByText("Livret mystère").closest("li")!;
      return creation.querySelector<HTMLButtonElement>('[data-field="balance"] [data-detected-chooser]')!;
    };

    it("opens on ArrowDown without choosing, moves with Home and End, and chooses with Enter", () => {
      const { onChange } = setup("en", [property("balance", 120), property("interestRate", 2.5), property("balance", 130)]);
      const trigger = chooser();
      trigger.focus();
      fireEvent.keyDown(trigger, { key: "ArrowDown" });
      const list = screen.getByRole("listbox");
      expect(onChange).not.toHaveBeenCalled();
      const options = within(list).getAllByRole("option");
      expect(options.length).toBe(3);
      expect(options[0]!.getAttribute("aria-selected")).toBe("true");
      fireEvent.keyDown(trigger, { key: "End" });
      expect(options[2]!.getAttribute("aria-selected")).toBe("true");
      fireEvent.keyDown(trigger, { key: "Home" });
      fireEvent.keyDown(trigger, { key: "ArrowDown" });
      fireEvent.keyDown(trigger, { key: "ArrowDown" });
      expect(options[2]!.getAttribute("aria-selected")).toBe("true");
      fireEvent.keyDown(trigger, { key: "Enter" });
      expect(screen.queryByRole("listbox")).toBeNull();
      expect(onChange).toHaveBeenCalledTimes(1);
      const chosen = onChange.mock.calls[0]![0].items.find((item) => item.name === "Livret mystère")!;
      expect(chosen.values.balance).toBe("130");
    });

    it("closes only the list on Escape: no dialog around the review sees the key", () => {
      const { onChange } = setup();
      const dialogKeys = vi.fn();
      document.addEventListener("keydown", dialogKeys, true);
      try {
        const trigger = chooser();
        trigger.focus();
        fireEvent.keyDown(trigger, { key: "ArrowUp" });
        expect(screen.getByRole("listbox")).toBeTruthy();
        fireEvent.keyDown(trigger, { key: "Escape" });
        expect(screen.queryByRole("listbox")).toBeNull();
        expect(dialogKeys.mock.calls.filter(([event]) => (event as KeyboardEvent).key === "Escape")).toEqual([]);
        expect(onChange).not.toHaveBeenCalled();
      } finally {
        document.removeEventListener("keydown", dialogKeys, true);
      }
    });
  });

  it("confirms the interpretation with Enter on its focused choice", () => {
    const { onChange } = setup();
    fireEvent.click(screen.getByRole("button", { name: "Identify this item" }));
    const dialog = screen.getByRole("dialog", { name: "Change interpretation" });
    const focused = document.activeElement as HTMLInputElement;
    expect(dialog.contains(focused) && focused.type).toBe("radio");
    fireEvent.click(within(dialog).getByLabelText("New item to create"));
    fireEvent.keyDown(within(dialog).getByLabelText("New item to create"), { key: "Enter" });
    expect(onChange).toHaveBeenCalled();
    expect(screen.queryByRole("dialog", { name: "Change interpretation" })).toBeNull();
  });

  describe("the support section", () => {
    const broker = () => {
      const base = portfolio();
      return { ...base, supports: [{ ...base.supports[0]!, performanceTrackingMode: "manual" as const, openingDate: "2020-01-02", depositAmount: 5000, withdrawalAmount: 200 }] };
    };
    const show = (properties: ReturnType<typeof property>[]) => {
      const document = broker();
      const lines = extraction([], { supportObservation: { properties, warnings: [] } });
      const review = buildImportReview(document, supportSchedule, lines, { supportObservation: supportObservationService });
      render(<ImportReviewScreen document={document} scope={supportSchedule} result={lines as unknown as ImportResult} review={review} locale="en" onChange={vi.fn()} />);
    };
    const summary = () => window.document.querySelector("[data-support] .import-review-item-summary")?.textContent;

    it.each([
      ["nothing observed", [], "No values detected"],
      ["the current figures observed again", [property("depositAmount", 5000), property("withdrawalAmount", "200.0")], "No changes among the detected values"],
      ["one figure that differs", [property("depositAmount", 5000), property("withdrawalAmount", 350)], "1 property changed"],
    ])("counts only observed values that differ: %s", (_, properties, expected) => {
      show(properties as ReturnType<typeof property>[]);
      expect(summary()).toBe(expected);
    });

    it("explains a calculation of the support that does not match the AI's value", () => {
      show([{ ...property("depositAmount", 5100), calculationIssue: "result-mismatch" } as ReturnType<typeof property>]);
      const badge = window.document.querySelector("[data-support] .badge.is-attention")!;
      expect(badge.getAttribute("title")).toContain("does not match the AI's value");
    });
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

