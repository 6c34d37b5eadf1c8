// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { SearchableEntitySelect, type PickerOption, type SearchableEntitySelectProps } from "./SearchableEntitySelect";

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

const options: PickerOption[] = [
  { id: "ch", name: "Zürich savings", details: "Bank account · CHF", searchText: "Zürich savings Bank account CHF" },
  { id: "pea", name: "Équities", details: "Investment account · EUR", searchText: "Équities Investment account EUR" },
  { id: "old", name: "Closed account", details: "", searchText: "Closed account", disabled: true },
];

function Picker(props: Partial<SearchableEntitySelectProps> & { onPick?: (id: string) => void }) {
  const [value, setValue] = useState(props.value ?? "");
  return (
    <SearchableEntitySelect
      label="Support"
      noneLabel="None"
      searchPlaceholder="Search supports"
      noResultsLabel="No support matches this search."
      cancelLabel="Cancel"
      options={options}
      {...props}
      value={value}
      onChange={(id) => {
        props.onPick?.(id);
        setValue(id);
      }}
    />
  );
}

function DialogWithPicker({ onCancel, onConfirm }: { onCancel: () => void; onConfirm: () => void }) {
  useDialogKeyboardShortcuts({ onCancel, onConfirm });
  return <Picker />;
}

const trigger = () => screen.getByRole("button", { name: /^Support/ });
const search = () => screen.getByRole("combobox", { name: "Search supports" }) as HTMLInputElement;
const optionNames = () => screen.getAllByRole("option").map((option) => option.querySelector(".picker-option-name")?.textContent);

describe("SearchableEntitySelect", () => {
  it("opens on the trigger with the none entry first, focuses the search and marks the page for Enter", () => {
    render(<Picker />);
    fireEvent.click(trigger());
    expect(document.activeElement).toBe(search());
    expect(optionNames()).toEqual(["None", "Zürich savings", "Équities", "Closed account"]);
    expect(search().getAttribute("data-dialog-enter-block")).toBe("true");
    expect(document.querySelector('[data-dialog-enter-block-container="true"]')).not.toBeNull();
    fireEvent.click(trigger());
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it.each(["ArrowDown", "ArrowUp", "Home", "End"])("opens with %s on the trigger", (key) => {
    render(<Picker />);
    fireEvent.keyDown(trigger(), { key });
    expect(screen.getByRole("listbox")).toBeDefined();
  });

  it("filters without accents, picks the first match with Enter and returns focus to the trigger", () => {
    const onPick = vi.fn();
    render(<Picker onPick={onPick} />);
    fireEvent.click(trigger());
    fireEvent.change(search(), { target: { value: "equit" } });
    expect(optionNames()).toEqual(["Équities"]);
    fireEvent.keyDown(search(), { key: "Enter" });
    expect(onPick).toHaveBeenCalledWith("pea");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(document.activeElement).toBe(trigger());
    expect(trigger().textContent).toContain("Équities");
  });

  it("moves the active option with wrap-around and never picks a disabled one", () => {
    const onPick = vi.fn();
    render(<Picker onPick={onPick} value="ch" />);
    fireEvent.click(trigger());
    const active = () => screen.getAllByRole("option").findIndex((option) => option.classList.contains("is-active"));
    expect(active()).toBe(1);
    fireEvent.keyDown(search(), { key: "ArrowDown" });
    fireEvent.keyDown(search(), { key: "ArrowDown" });
    expect(active()).toBe(3);
    fireEvent.keyDown(search(), { key: "Enter" });
    expect(onPick).not.toHaveBeenCalled();
    fireEvent.keyDown(search(), { key: "ArrowDown" });
    expect(active()).toBe(0);
    fireEvent.click(screen.getAllByRole("option")[3]);
    expect(onPick).not.toHaveBeenCalled();
  });

  it("shows the no-result text", () => {
    render(<Picker />);
    fireEvent.click(trigger());
    fireEvent.change(search(), { target: { value: "nothing like it" } });
    expect(screen.getByText("No support matches this search.")).toBeDefined();
    expect(search().hasAttribute("aria-controls")).toBe(false);
  });

  it("lets Escape close only the popup, then the dialog; Enter in the search never saves the dialog", () => {
    const onCancel = vi.fn();
    const onConfirm = vi.fn();
    render(<DialogWithPicker onCancel={onCancel} onConfirm={onConfirm} />);
    fireEvent.click(trigger());
    fireEvent.change(search(), { target: { value: "zz" } });
    fireEvent.keyDown(search(), { key: "Enter" });
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.keyDown(search(), { key: "Escape" });
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(onCancel).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(trigger());
    fireEvent.keyDown(trigger(), { key: "Escape" });
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it("closes on a pointer press outside without moving focus", () => {
    render(
      <>
        <input aria-label="elsewhere" />
        <Picker />
      </>,
    );
    fireEvent.click(trigger());
    fireEvent.pointerDown(screen.getByLabelText("elsewhere"));
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(document.activeElement).toBe(document.body);
  });

  it("offers its actions with the query as typed and closes first", () => {
    const onAction = vi.fn();
    const onSecondary = vi.fn();
    render(
      <Picker
        getActionLabel={() => "Create a new support"}
        onAction={onAction}
        getSecondaryActionLabel={(query) => (query.trim() === "" ? "" : `Create “${query.trim()}”`)}
        onSecondaryAction={onSecondary}
      />,
    );
    fireEvent.click(trigger());
    expect(screen.queryByRole("button", { name: /^Create “/ })).toBeNull();
    fireEvent.change(search(), { target: { value: " Livret A " } });
    fireEvent.click(screen.getByRole("button", { name: "Create “Livret A”" }));
    expect(onSecondary).toHaveBeenCalledWith(" Livret A ");
    expect(screen.queryByRole("listbox")).toBeNull();
    fireEvent.click(trigger());
    fireEvent.click(screen.getByRole("button", { name: "Create a new support" }));
    expect(onAction).toHaveBeenCalledWith("");
  });

  it("places itself above every open dialog backdrop", () => {
    const backdrop = document.createElement("div");
    backdrop.className = "dialog-backdrop";
    backdrop.style.zIndex = "1500";
    document.body.append(backdrop);
    render(<Picker />);
    fireEvent.click(trigger());
    const popup = document.querySelector(".entity-picker-menu") as HTMLElement;
    expect(popup.style.zIndex).toBe("1501");
    backdrop.remove();
  });

  it("shows the picture of each kind of option", () => {
    const pictured: PickerOption[] = [
      { id: "img", name: "With image", details: "d", searchText: "", imageDataUrl: "data:image/png;base64,iVBORw0KGgo=" },
      { id: "bad", name: "Remote image", details: "d", searchText: "", imageDataUrl: "https://example.com/x.png", symbol: "BTC" },
      { id: "placeholder", name: "To sort", details: "To categorize · EUR", searchText: "", placeholderDetails: "To categorize" },
      { id: "hidden", name: "No details", details: "secret", searchText: "", hideDetails: true },
    ];
    render(<Picker options={pictured} />);
    fireEvent.click(trigger());
    const [none, image, remote, placeholder, hidden] = screen.getAllByRole("option");
    expect(none.querySelector("svg")?.dataset.appIcon).toBe("Ban");
    expect(none.querySelector(".picker-option-details")).toBeNull();
    expect(image.querySelector("img")?.getAttribute("src")).toBe("data:image/png;base64,iVBORw0KGgo=");
    expect(remote.querySelector("img")).toBeNull();
    expect(remote.querySelector(".picker-option-symbol")?.textContent).toBe("BTC");
    expect(placeholder.querySelector(".picker-option-placeholder")?.textContent).toBe("To categorize");
    expect(placeholder.querySelector(".picker-option-details")?.textContent).toBe("To categorize · EUR");
    expect(hidden.querySelector(".picker-option-details")).toBeNull();
    act(() => fireEvent.keyDown(search(), { key: "Escape" }));
  });
});
