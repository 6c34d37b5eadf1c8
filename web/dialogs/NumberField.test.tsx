// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DialogFrame } from "./DialogFrame";
import { useDialogKeyboardShortcuts } from "./dialogKeyboard";
import { NumberField, type NumberFieldProps } from "./NumberField";
import { numberHint } from "./numberTexts";

afterEach(cleanup);

function Controlled(props: Partial<NumberFieldProps> & { initial?: number; onReport?: (value: number) => void }) {
  const [value, setValue] = useState(props.initial ?? 0);
  return (
    <NumberField
      label="Amount"
      {...props}
      value={value}
      onChange={(next) => {
        props.onReport?.(next);
        setValue(next);
      }}
    />
  );
}

const input = () => screen.getByLabelText("Amount") as HTMLInputElement;

function type(text: string) {
  fireEvent.focus(input());
  fireEvent.change(input(), { target: { value: text } });
}

describe("NumberField", () => {
  it("reads twelve comma five as 12.5 and shows it with a point once left", () => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} />);
    type("12,5");
    expect(onReport).toHaveBeenLastCalledWith(12.5);
    expect(input().value).toBe("12,5");
    fireEvent.blur(input());
    expect(input().value).toBe("12.5");
  });

  it("reports the minimum for a number below it while the typed text stays, and shows it on leaving", () => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} />);
    type("-5");
    expect(onReport).toHaveBeenLastCalledWith(0);
    expect(input().value).toBe("-5");
    fireEvent.blur(input());
    expect(input().value).toBe("0");
  });

  it("replaces a number above the maximum at once", () => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} max={1000} />);
    type("1500");
    expect(onReport).toHaveBeenLastCalledWith(1000);
    expect(input().value).toBe("1000");
  });

  it.each([
    [0, undefined, "0"],
    [5, undefined, "5"],
    [5, 2, "5.00"],
  ])("an emptied field with min %s and precision %s becomes %j", (min, precision, shown) => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} initial={42} min={min} precision={precision} />);
    type("");
    expect(onReport).not.toHaveBeenCalled();
    fireEvent.blur(input());
    expect(onReport).toHaveBeenLastCalledWith(min);
    expect(input().value).toBe(shown);
  });

  it("shows the value with its precision and follows outside changes only while not focused", () => {
    const { rerender } = render(<NumberField label="Amount" value={3} precision={2} onChange={() => undefined} />);
    expect(input().value).toBe("3.00");
    rerender(<NumberField label="Amount" value={4} precision={2} onChange={() => undefined} />);
    expect(input().value).toBe("4.00");
    type("4,");
    rerender(<NumberField label="Amount" value={9} precision={2} onChange={() => undefined} />);
    expect(input().value).toBe("4,");
  });

  it("is read-only with a marked label when disabled", () => {
    const onChange = vi.fn();
    render(<NumberField label="Amount" value={7} disabled onChange={onChange} />);
    expect(input().readOnly).toBe(true);
    expect(screen.getByText("Amount").className).toBe("field-readonly");
    fireEvent.focus(input());
    fireEvent.blur(input());
    expect(onChange).not.toHaveBeenCalled();
  });

  it("selects its text on focus when asked", () => {
    render(<NumberField label="Amount" value={123} selectOnFocus onChange={() => undefined} />);
    act(() => input().focus());
    expect([input().selectionStart, input().selectionEnd]).toEqual([0, 3]);
  });

  it.each([
    ["de", "1,5", 1.5, "1,5"],
    ["de", "450.000", 450000, "450.000"],
    ["de", "1.234,5", 1234.5, "1.234,5"],
    ["de", "1.5", 1.5, "1,5"],
    ["fr", "1 234,5", 1234.5, "1\u202f234,5"],
    ["fr", "1\u202f234,5", 1234.5, "1\u202f234,5"],
    ["en", "450,000", 450000, "450,000"],
    ["en", "1,5", 1.5, "1.5"],
    ["en", "1234.5", 1234.5, "1,234.5"],
  ] as const)("in %s, %j is stored as %s and shown as %j once left", (locale, text, stored, shown) => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} locale={locale} initial={7} />);
    type(text);
    fireEvent.blur(input());
    expect(onReport).toHaveBeenLastCalledWith(stored);
    expect(input().value).toBe(shown);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    ["de", "12,345.6"],
    ["fr", "12,345.6"],
    ["fr", "1.500"],
    ["en", "$1,200"],
    ["de", "1.200 €"],
    ["en", "0x10"],
    ["en", "-"],
  ] as const)("in %s, %j is never taken as a number: the text stays, nothing is reported and the hint shows", (locale, text) => {
    const onReport = vi.fn();
    render(<Controlled onReport={onReport} locale={locale} initial={7} />);
    type(text);
    fireEvent.blur(input());
    expect(onReport).not.toHaveBeenCalled();
    expect(input().value).toBe(text);
    expect(input().getAttribute("aria-invalid")).toBe("true");
    expect(screen.getByRole("alert").textContent).toBe(numberHint[locale]);
  });

  it("shows a value set from outside in the language's format", () => {
    render(<NumberField label="Amount" locale="de" value={1234.5} onChange={() => undefined} />);
    expect(input().value).toBe("1.234,5");
  });
});

function GuardedDialog({ onSave }: { onSave: () => void }) {
  const [value, setValue] = useState(7);
  useDialogKeyboardShortcuts({ onCancel: () => undefined, onConfirm: onSave });
  return (
    <DialogFrame
      locale="de"
      titleId="t"
      title="Dialog"
      onClose={() => undefined}
      footer={
        <button type="button" className="primary-action" onClick={onSave}>
          Save
        </button>
      }
    >
      <NumberField label="Amount" locale="de" value={value} onChange={setValue} />
      <input aria-label="Other" />
    </DialogFrame>
  );
}

describe("a dialog holding a number field", () => {
  it("does not save while the field holds text that is not a number, and brings it into view instead", () => {
    const onSave = vi.fn();
    render(<GuardedDialog onSave={onSave} />);
    type("12,345.6");
    fireEvent.blur(input());
    const other = screen.getByLabelText("Other");
    act(() => other.focus());
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(input());
    fireEvent.keyDown(other, { key: "Enter" });
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(numberHint.de);
  });

  it("does not confirm on Enter in the field itself and shows the hint it had not shown yet", () => {
    const onSave = vi.fn();
    render(<GuardedDialog onSave={onSave} />);
    act(() => input().focus());
    fireEvent.change(input(), { target: { value: "1.200 €" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.keyDown(input(), { key: "Enter" });
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(numberHint.de);
  });

  it("saves once the text is mended", () => {
    const onSave = vi.fn();
    render(<GuardedDialog onSave={onSave} />);
    type("12,345.6");
    fireEvent.blur(input());
    type("12.345,6");
    fireEvent.blur(input());
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledTimes(1);
  });
});
