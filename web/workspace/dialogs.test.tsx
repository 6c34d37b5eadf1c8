// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NewPortfolioDialog } from "./NewPortfolioDialog";
import { UnsavedChangesDialog } from "./UnsavedChangesDialog";

afterEach(cleanup);

const createButton = () => screen.getByRole("button", { name: "Create portfolio" }) as HTMLButtonElement;

describe("NewPortfolioDialog", () => {
  it.each([
    ["en", "USD", "Nestkeep portfolio"],
    ["pl", "PLN", undefined],
  ] as const)("in %s proposes %s", (locale, currency, name) => {
    render(<NewPortfolioDialog locale={locale} onCancel={() => undefined} onCreate={() => undefined} />);
    expect(document.querySelector(".currency-trigger")?.textContent).toContain(currency);
    const nameField = document.activeElement as HTMLInputElement;
    expect(nameField.tagName).toBe("INPUT");
    expect(nameField.selectionStart).toBe(0);
    expect(nameField.selectionEnd).toBe(nameField.value.length);
    if (name !== undefined) expect(nameField.value).toBe(name);
  });

  it("a blank owner name disables creation, also by Enter", () => {
    const onCreate = vi.fn();
    render(<NewPortfolioDialog locale="en" onCancel={() => undefined} onCreate={onCreate} />);
    const owner = screen.getByLabelText("Main owner's name");
    fireEvent.change(owner, { target: { value: "   " } });
    expect(createButton().disabled).toBe(true);
    fireEvent.keyDown(owner, { key: "Enter" });
    expect(onCreate).not.toHaveBeenCalled();
  });

  it("Enter twice while the creation runs creates one portfolio with the draft as typed", async () => {
    let finish!: () => void;
    const onCreate = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<NewPortfolioDialog locale="en" onCancel={() => undefined} onCreate={onCreate} />);
    const name = screen.getByLabelText("Portfolio name");
    fireEvent.change(name, { target: { value: " Home " } });
    fireEvent.keyDown(name, { key: "Enter" });
    fireEvent.keyDown(name, { key: "Enter" });
    expect(onCreate).toHaveBeenCalledTimes(1);
    expect(onCreate).toHaveBeenCalledWith({ name: " Home ", primaryCurrency: "USD", primaryOwnerName: "Alex Morgan" });
    expect(createButton().disabled).toBe(true);
    await act(async () => finish());
    expect(createButton().disabled).toBe(false);
  });
});

describe("UnsavedChangesDialog", () => {
  function show(initialAutoSave = false) {
    const handlers = { onSave: vi.fn(), onDiscard: vi.fn(), onCancel: vi.fn() };
    render(
      <UnsavedChangesDialog locale="en" canSave canConfigureAutomaticDocumentSave initialAutoSave={initialAutoSave} {...handlers} />,
    );
    return handlers;
  }

  it("Enter on the dialog answers yes with the box's state; Escape cancels", () => {
    const handlers = show(true);
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Enter" });
    expect(handlers.onSave).toHaveBeenCalledWith(true);
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" });
    expect(handlers.onCancel).toHaveBeenCalled();
  });

  it("Enter on a focused button keeps that button's own action", () => {
    const handlers = show();
    const no = screen.getByRole("button", { name: "No" });
    no.focus();
    fireEvent.keyDown(no, { key: "Enter" });
    expect(handlers.onSave).not.toHaveBeenCalled();
    fireEvent.click(no);
    expect(handlers.onDiscard).toHaveBeenCalledWith(false);
  });

  it("the box changes the answer and only one answer is given", () => {
    const handlers = show();
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(screen.getByRole("button", { name: "Yes" }));
    fireEvent.click(screen.getByRole("button", { name: "Yes" }));
    expect(handlers.onSave).toHaveBeenCalledTimes(1);
    expect(handlers.onSave).toHaveBeenCalledWith(true);
  });
});
