// @vitest-environment jsdom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { useRef, useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { focusableElements, nextTrappedFocus, useDialogFocusTrap } from "./focusTrap";

afterEach(cleanup);

describe("nextTrappedFocus", () => {
  const list = ["a", "b", "c"];
  it.each([
    ["c", false, "a"],
    ["a", false, undefined],
    [null, false, "a"],
    ["x", false, "a"],
    ["a", true, "c"],
    ["b", true, undefined],
    [null, true, "c"],
  ])("from %s (shift %s) goes to %s", (focused, shift, expected) => {
    expect(nextTrappedFocus(list, focused, shift)).toBe(expected);
  });

  it("does nothing without focusable elements", () => {
    expect(nextTrappedFocus([], null, false)).toBeUndefined();
  });
});

describe("focusableElements", () => {
  it("keeps enabled controls, links with an address, editable content and tab stops, in document order", () => {
    const host = document.createElement("section");
    host.innerHTML = `
      <button id="b1">one</button>
      <button id="b2" disabled>two</button>
      <input id="i1"><input id="i2" disabled>
      <a id="a1" href="#x">link</a><a id="a2">no address</a>
      <div id="e1" contenteditable="true"></div>
      <span id="t1" tabindex="0"></span><span id="t2" tabindex="-1"></span>
      <button id="h1" aria-hidden="true">hidden</button>
      <select id="s1"></select><textarea id="x1"></textarea>`;
    document.body.append(host);
    expect(focusableElements(host).map((element) => element.id)).toEqual(["b1", "i1", "a1", "e1", "t1", "s1", "x1"]);
    host.remove();
  });
});

function TrappedDialog({ label }: { label: string }) {
  const ref = useRef<HTMLElement>(null);
  useDialogFocusTrap(ref);
  return (
    <section ref={ref} role="dialog" aria-label={label}>
      <button>{label} first</button>
      <button>{label} last</button>
    </section>
  );
}

function Page() {
  const [open, setOpen] = useState(false);
  const [second, setSecond] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>open</button>
      <button onClick={() => setSecond(true)}>second</button>
      <button onClick={() => (setOpen(false), setSecond(false))}>close</button>
      {open ? <TrappedDialog label="A" /> : null}
      {second ? <TrappedDialog label="B" /> : null}
    </>
  );
}

describe("useDialogFocusTrap", () => {
  it("wraps Tab at both ends, enters the dialog on opening and gives focus back on closing", () => {
    const { getByText } = render(<Page />);
    const opener = getByText("open");
    opener.focus();
    fireEvent.click(opener);
    const dialog = document.querySelector('[role="dialog"]') as HTMLElement;
    expect(document.activeElement).toBe(dialog);

    getByText("A last").focus();
    fireEvent.keyDown(document.activeElement as Element, { key: "Tab" });
    expect(document.activeElement).toBe(getByText("A first"));
    fireEvent.keyDown(document.activeElement as Element, { key: "Tab", shiftKey: true });
    expect(document.activeElement).toBe(getByText("A last"));

    // A Tab in the middle is left to the platform.
    getByText("A first").focus();
    expect(fireEvent.keyDown(document.activeElement as Element, { key: "Tab" })).toBe(true);
    expect(document.activeElement).toBe(getByText("A first"));

    fireEvent.click(getByText("close"));
    expect(document.activeElement).toBe(opener);
  });

  it("leaves Tab alone while focus sits in a dialog opened above", () => {
    const { getByText } = render(<Page />);
    fireEvent.click(getByText("open"));
    fireEvent.click(getByText("second"));
    getByText("B last").focus();
    fireEvent.keyDown(document.activeElement as Element, { key: "Tab" });
    // Only B's own trap moves focus; A's does not pull it back.
    expect(document.activeElement).toBe(getByText("B first"));
  });
});

describe("focus return after a field took focus on opening", () => {
  it("gives focus back to the opener, not to the field that was focused first", () => {
    function Dialog() {
      const ref = useRef<HTMLElement>(null);
      useDialogFocusTrap(ref);
      return (
        <section ref={ref} role="dialog" aria-label="d">
          <input aria-label="first" autoFocus />
        </section>
      );
    }
    function Page() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button onClick={() => setOpen(!open)}>opener</button>
          {open ? <Dialog /> : null}
        </>
      );
    }
    const view = render(<Page />);
    const opener = view.getByText("opener");
    opener.focus();
    fireEvent.click(opener);
    expect(document.activeElement?.getAttribute("aria-label")).toBe("first");
    fireEvent.click(opener);
    expect(document.activeElement).toBe(opener);
  });
});
