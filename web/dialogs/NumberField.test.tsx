// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NumberField, type NumberFieldProps } from "./NumberField";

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
});
