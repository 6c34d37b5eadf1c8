// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { businessDateTexts, useBusinessDateField, type BusinessDateField } from "./useBusinessDateField";

afterEach(cleanup);

let latest: BusinessDateField | undefined;

// A two-section dialog: the date lives in "details", which is shown only while active.
function SectionedDialog({ initial }: { initial: string }) {
  const [value, setValue] = useState(initial);
  const date = useBusinessDateField({ value, kind: "purchaseDate", locale: "en", onChange: setValue });
  latest = date;
  const section = date.activeSectionId ?? "income";
  return (
    <div>
      <output data-testid="section">{section}</output>
      <output data-testid="value">{value}</output>
      {section === "details" ? date.field : <button onClick={() => date.onActiveSectionChange("details")}>details</button>}
    </div>
  );
}

function markUnreadable(input: HTMLInputElement, unreadable: boolean) {
  Object.defineProperty(input, "validity", { configurable: true, value: { badInput: unreadable } });
}

describe("useBusinessDateField", () => {
  it("accepts an empty date and a valid one", () => {
    render(<SectionedDialog initial="" />);
    expect(latest!.validateDate()).toBe(true);
    cleanup();
    render(<SectionedDialog initial="2024-02-29" />);
    expect(latest!.validateDate()).toBe(true);
  });

  it("blocks a half-typed date: shows the error, switches to the details section and focuses the date", () => {
    render(<SectionedDialog initial="2024-05-01" />);
    fireEvent.click(screen.getByText("details"));
    const input = screen.getByLabelText("Purchase date") as HTMLInputElement;
    markUnreadable(input, true);
    fireEvent.change(input, { target: { value: "" } });
    expect(screen.getByTestId("value").textContent).toBe("");
    expect(screen.getByRole("alert").textContent).toBe("Enter a valid date or clear the field.");
    act(() => latest!.onActiveSectionChange("income"));
    expect(screen.queryByLabelText("Purchase date")).toBeNull();

    let valid = true;
    act(() => {
      valid = latest!.validateDate();
    });
    expect(valid).toBe(false);
    expect(screen.getByTestId("section").textContent).toBe("details");
    const shown = screen.getByLabelText("Purchase date") as HTMLInputElement;
    expect(document.activeElement).toBe(shown);
    expect(shown.getAttribute("aria-invalid")).toBe("true");
    expect(shown.getAttribute("aria-describedby")).toBe(screen.getByRole("alert").id);
  });

  it("refuses a stored text that is not a calendar date", () => {
    render(<SectionedDialog initial="2023-02-29" />);
    let valid = true;
    act(() => {
      valid = latest!.validateDate();
    });
    expect(valid).toBe(false);
    expect(screen.getByRole("alert")).toBeDefined();
  });

  it("hides the error again once the input is readable", () => {
    render(<SectionedDialog initial="2024-04-01" />);
    fireEvent.click(screen.getByText("details"));
    const input = screen.getByLabelText("Purchase date") as HTMLInputElement;
    markUnreadable(input, true);
    fireEvent.change(input, { target: { value: "" } });
    markUnreadable(input, false);
    fireEvent.change(input, { target: { value: "2024-05-01" } });
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByTestId("value").textContent).toBe("2024-05-01");
  });

  it("labels each kind and falls back to English for an unknown locale", () => {
    expect(businessDateTexts("fr").purchaseDate).toBe("Date d’achat");
    expect(businessDateTexts("xx").relationshipStartDate).toBe("Relationship start");
  });
});
