// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConfirmDeleteDialog } from "./ConfirmDeleteDialog";
import { DialogPortal, dialogBackdropClassName, type DialogLayer } from "./DialogPortal";
import { IncompleteSaveDialog } from "./IncompleteSaveDialog";
import { MessageDialog } from "./MessageDialog";

afterEach(cleanup);

describe("DialogPortal", () => {
  it.each([
    ["default", "", "dialog-backdrop"],
    ["nested", "", "dialog-backdrop dialog-backdrop-nested"],
    ["top", "extra", "dialog-backdrop dialog-backdrop-top extra"],
    ["alert", "", "dialog-backdrop dialog-backdrop-alert"],
    ["default", "dialog-backdrop-top", "dialog-backdrop dialog-backdrop-top"],
  ])("on the %s layer with class %j carries %j", (layer, className, expected) => {
    expect(dialogBackdropClassName(layer as DialogLayer, className)).toBe(expected);
  });

  it("renders on the page body, outside the caller, and reports only clicks on the backdrop itself", () => {
    const onBackdropClick = vi.fn();
    const { container } = render(
      <div className="caller">
        <DialogPortal layer="top" onBackdropClick={onBackdropClick}>
          <section role="dialog" aria-label="probe">
            <button>inside</button>
          </section>
        </DialogPortal>
      </div>,
    );
    const backdrop = document.body.querySelector(":scope > .dialog-backdrop") as HTMLElement;
    expect(backdrop.getAttribute("role")).toBe("presentation");
    expect(container.querySelector(".dialog-backdrop")).toBeNull();
    fireEvent.click(screen.getByText("inside"));
    expect(onBackdropClick).not.toHaveBeenCalled();
    fireEvent.click(backdrop);
    expect(onBackdropClick).toHaveBeenCalledTimes(1);
  });

  it("does nothing on a backdrop click without a handler", () => {
    render(<DialogPortal>content</DialogPortal>);
    expect(() => fireEvent.click(document.body.querySelector(".dialog-backdrop") as HTMLElement)).not.toThrow();
  });
});

describe("MessageDialog", () => {
  it("is a compact top-layer dialog labelled by its title; the header button, Close, Escape and Enter close it", () => {
    const onClose = vi.fn();
    render(<MessageDialog locale="en" title="Saved" message="All good." onClose={onClose} />);
    const dialog = screen.getByRole("dialog", { name: "Saved" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(dialog.className).toBe("asset-dialog compact-dialog");
    expect(dialog.closest(".dialog-backdrop")?.className).toBe("dialog-backdrop dialog-backdrop-top");
    expect(screen.getByText("All good.").tagName).toBe("P");
    const closeButtons = screen.getAllByRole("button", { name: "Close" });
    expect(closeButtons.map((button) => button.className)).toEqual(["dialog-close-button", "primary-action"]);
    for (const button of closeButtons) fireEvent.click(button);
    fireEvent.keyDown(document.body, { key: "Escape" });
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onClose).toHaveBeenCalledTimes(4);
  });

  it("honours another layer", () => {
    render(<MessageDialog locale="en" title="Disk" message="Full." layer="alert" onClose={() => undefined} />);
    expect(screen.getByRole("dialog").closest(".dialog-backdrop")?.classList.contains("dialog-backdrop-alert")).toBe(true);
  });
});

describe("ConfirmDeleteDialog", () => {
  it("deletes on Enter from no particular control and cancels on Escape", () => {
    const onCancel = vi.fn();
    const onConfirm = vi.fn();
    render(<ConfirmDeleteDialog locale="en" message="Delete this property?" onCancel={onCancel} onConfirm={onConfirm} />);
    expect(screen.getByRole("dialog", { name: "Confirm deletion" })).toBeDefined();
    expect(screen.getByRole("button", { name: "Delete" }).className).toBe("goal-delete-action");
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Enter" });
    expect(onConfirm).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(screen.getByRole("button", { name: "Cancel" }), { key: "Enter" });
    expect(onConfirm).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onCancel).toHaveBeenCalledTimes(1);
  });
});

describe("IncompleteSaveDialog", () => {
  it("lists the warnings in order on the nested layer and saves anyway on confirmation", () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(
      <IncompleteSaveDialog
        locale="en"
        title="Missing information"
        warnings={["No name", "No value"]}
        confirmMessage="Save anyway?"
        confirmLabel="Save anyway"
        onCancel={onCancel}
        onConfirm={onConfirm}
      />,
    );
    const dialog = screen.getByRole("dialog", { name: "Missing information" });
    expect(dialog.closest(".dialog-backdrop")?.className).toBe("dialog-backdrop dialog-backdrop-nested");
    expect(Array.from(dialog.querySelectorAll("li")).map((item) => item.textContent)).toEqual(["No name", "No value"]);
    fireEvent.click(screen.getByRole("button", { name: "Save anyway" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it("takes Escape and Enter over the dialog it was opened from", () => {
    const outer = { cancel: vi.fn(), confirm: vi.fn() };
    const inner = { cancel: vi.fn(), confirm: vi.fn() };
    const { rerender } = render(<ConfirmDeleteDialog locale="en" message="outer" onCancel={outer.cancel} onConfirm={outer.confirm} />);
    rerender(
      <>
        <ConfirmDeleteDialog locale="en" message="outer" onCancel={outer.cancel} onConfirm={outer.confirm} />
        <IncompleteSaveDialog locale="en" title="t" warnings={[]} confirmMessage="m" confirmLabel="ok" onCancel={inner.cancel} onConfirm={inner.confirm} />
      </>,
    );
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(inner.cancel).toHaveBeenCalledTimes(1);
    expect(outer.cancel).not.toHaveBeenCalled();
  });
});
