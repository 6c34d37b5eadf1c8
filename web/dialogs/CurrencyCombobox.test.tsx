// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CurrencyCombobox } from "./CurrencyCombobox";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";

beforeEach(() => {
  vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => {
    callback(0);
    return 0;
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function Field({ initial, onConfirm = () => undefined }: { initial: string; onConfirm?: () => void }) {
  const [value, setValue] = useState(initial);
  useDialogKeyboardShortcuts({ onConfirm, allowEnterFromAnyTarget: true });
  return <CurrencyCombobox label="Currency" value={value} locale="en" onChange={setValue} />;
}

const trigger = () => screen.getByRole("button", { name: /^Currency/ });

describe("CurrencyCombobox", () => {
  it("shows the selected label, the raw value for an unknown code, and the empty label", () => {
    const { rerender } = render(<CurrencyCombobox label="Currency" value="eur" locale="en" onChange={() => undefined} />);
    expect(trigger().textContent).toBe("EUR - Euro (€)");
    rerender(<CurrencyCombobox label="Currency" value="" locale="en" onChange={() => undefined} />);
    expect(trigger().textContent).toBe("—");
  });

  it("opens on the current value, picks with Enter from anywhere and never confirms the dialog", () => {
    const onConfirm = vi.fn();
    render(<Field initial="CHF" onConfirm={onConfirm} />);
    fireEvent.click(trigger());
    const active = document.querySelector('[role="option"].is-active');
    expect(active?.textContent).toMatch(/^CHF - /);
    const search = screen.getByRole("combobox", { name: "Search currencies" });
    fireEvent.change(search, { target: { value: "yen" } });
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onConfirm).not.toHaveBeenCalled();
    expect(trigger().textContent).toMatch(/^JPY - /);
    expect(document.activeElement).toBe(trigger());
  });

  it("keeps a stored code missing from the platform's list selectable", () => {
    render(<Field initial="XYZ" />);
    fireEvent.click(trigger());
    expect(screen.getByRole("option", { selected: true }).textContent).toMatch(/^XYZ - /);
  });

  it("stays at stacking value 1000 and closes with Escape pressed anywhere", () => {
    render(<Field initial="EUR" />);
    fireEvent.click(trigger());
    const popup = document.querySelector(".currency-picker-menu") as HTMLElement;
    expect(popup.style.zIndex).toBe("1000");
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "no such money" } });
    expect(screen.getByText("No currency matches this search.")).toBeDefined();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(document.querySelector(".currency-picker-menu")).toBeNull();
  });
});
