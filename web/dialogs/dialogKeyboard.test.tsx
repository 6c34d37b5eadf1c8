// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  dialogKeyboardStackSnapshot,
  isEnterConfirmTarget,
  pushDialogToken,
  removeDialogToken,
  useDialogKeyboardShortcuts,
  type DialogKeyboardOptions,
} from "./dialogKeyboard";

afterEach(cleanup);

function element(html: string): Element {
  const host = document.createElement("div");
  host.innerHTML = html;
  document.body.append(host);
  return host.querySelector("[data-target]") ?? (host.firstElementChild as Element);
}

const plain = { altKey: false, ctrlKey: false, metaKey: false, shiftKey: false, key: "Enter" };

describe("isEnterConfirmTarget", () => {
  it.each([
    ['<input data-target type="text">', false, true],
    ['<input data-target>', false, true],
    ['<input data-target type="number">', false, true],
    ['<input data-target type="date">', false, true],
    ['<input data-target type="password">', false, true],
    ['<input data-target type="search">', false, true],
    ['<input data-target type="checkbox">', true, false],
    ['<input data-target type="radio">', true, false],
    ['<input data-target type="file">', true, false],
    ['<input data-target type="range">', true, false],
    ['<input data-target type="color">', true, false],
    ["<textarea data-target></textarea>", true, false],
    ["<button data-target>x</button>", true, false],
    ['<a data-target href="#">x</a>', true, false],
    ["<select data-target></select>", true, false],
    ['<div data-target contenteditable="true">x</div>', true, false],
    ["<div data-target>x</div>", true, true],
    ["<div data-target>x</div>", false, false],
    ['<div data-dialog-enter-block="true"><input data-target type="text"></div>', true, false],
  ])("%s (any target allowed: %s) -> %s", (html, allowAny, expected) => {
    expect(isEnterConfirmTarget({ ...plain, target: element(html) }, allowAny)).toBe(expected);
  });

  it.each([
    [{ shiftKey: true }],
    [{ ctrlKey: true }],
    [{ altKey: true }],
    [{ metaKey: true }],
    [{ isComposing: true }],
    [{ keyCode: 229 }],
  ])("never with %j", (extra) => {
    expect(isEnterConfirmTarget({ ...plain, ...extra, target: element('<input data-target type="text">') }, true)).toBe(false);
  });

  it("answers the any-target choice for a target that is not an element", () => {
    expect(isEnterConfirmTarget({ ...plain, target: window }, true)).toBe(true);
    expect(isEnterConfirmTarget({ ...plain, target: null }, false)).toBe(false);
  });
});

describe("dialogKeyboardStack", () => {
  it("removes the last occurrence of a token and keeps the others in order", () => {
    const [a, b, c] = [{}, {}, {}];
    for (const token of [a, b, a, c]) pushDialogToken(token);
    removeDialogToken(a);
    expect(dialogKeyboardStackSnapshot()).toEqual([a, b, c]);
    for (const token of [a, b, c]) removeDialogToken(token);
    expect(dialogKeyboardStackSnapshot()).toEqual([]);
  });
});

function Dialog({ name, log, options = {} }: { name: string; log: string[]; options?: DialogKeyboardOptions }) {
  useDialogKeyboardShortcuts({ onCancel: () => log.push(`${name}:cancel`), onConfirm: () => log.push(`${name}:confirm`), ...options });
  return <input aria-label={name} type="text" />;
}

function Stack({ log }: { log: string[] }) {
  const [open, setOpen] = useState({ first: true, second: true });
  return (
    <>
      {open.first ? (
        <Dialog name="first" log={log} options={{ onCancel: () => (log.push("first:cancel"), setOpen((o) => ({ ...o, first: false }))) }} />
      ) : null}
      {open.second ? (
        <Dialog name="second" log={log} options={{ onCancel: () => (log.push("second:cancel"), setOpen((o) => ({ ...o, second: false }))) }} />
      ) : null}
    </>
  );
}

describe("useDialogKeyboardShortcuts", () => {
  it("gives Escape to the most recently opened dialog only, then to the one below", () => {
    const log: string[] = [];
    render(<Stack log={log} />);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(log).toEqual(["second:cancel"]);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(log).toEqual(["second:cancel", "first:cancel"]);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(log).toHaveLength(2);
  });

  it("confirms on Enter from a one-line field and marks the key handled", () => {
    const log: string[] = [];
    const { getByLabelText } = render(<Dialog name="d" log={log} />);
    const handled = !fireEvent.keyDown(getByLabelText("d"), { key: "Enter" });
    expect(log).toEqual(["d:confirm"]);
    expect(handled).toBe(true);
  });

  it.each([
    [{ confirmDisabled: true }, "Enter", []],
    [{ confirmDisabled: true }, "Escape", ["d:cancel"]],
    [{ cancelDisabled: true }, "Escape", []],
    [{ isSuggestionOpen: true }, "Enter", []],
  ])("with %j, %s gives %j", (options, key, expected) => {
    const log: string[] = [];
    const { getByLabelText } = render(<Dialog name="d" log={log} options={options} />);
    fireEvent.keyDown(getByLabelText("d"), { key });
    expect(log).toEqual(expected);
  });

  it("ignores Enter while a popup marks the page, and a key an earlier listener handled", () => {
    const log: string[] = [];
    const { getByLabelText } = render(<Dialog name="d" log={log} />);
    const popup = document.createElement("div");
    popup.setAttribute("data-dialog-enter-block-container", "true");
    document.body.append(popup);
    fireEvent.keyDown(getByLabelText("d"), { key: "Enter" });
    expect(log).toEqual([]);
    popup.remove();
    fireEvent.keyDown(getByLabelText("d"), { key: "Enter" });
    expect(log).toEqual(["d:confirm"]);

    const early = (event: KeyboardEvent) => event.preventDefault();
    window.addEventListener("keydown", early, true);
    fireEvent.keyDown(getByLabelText("d"), { key: "Escape" });
    window.removeEventListener("keydown", early, true);
    expect(log).toEqual(["d:confirm"]);
  });

  it("follows changed options at once and keeps its place in the stack", () => {
    const onConfirm = vi.fn();
    function Switchable({ disabled }: { disabled: boolean }) {
      useDialogKeyboardShortcuts({ onConfirm, confirmDisabled: disabled, allowEnterFromAnyTarget: true });
      return null;
    }
    const { rerender } = render(<Switchable disabled />);
    const before = dialogKeyboardStackSnapshot();
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onConfirm).not.toHaveBeenCalled();
    act(() => rerender(<Switchable disabled={false} />));
    expect(dialogKeyboardStackSnapshot()).toEqual(before);
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });
});
