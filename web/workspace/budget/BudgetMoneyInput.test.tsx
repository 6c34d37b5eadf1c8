// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { numberHint } from "../../dialogs/numberTexts";
import { BudgetMoneyInput, moneyInputCommitDelayMs } from "./BudgetMoneyInput";

afterEach(cleanup);
beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function setup(value: number, minimum?: number) {
  const onChange = vi.fn();
  const flushes = new Set<() => void>();
  const registerFlush = (flush: () => void) => {
    flushes.add(flush);
    return () => flushes.delete(flush);
  };
  const view = render(<BudgetMoneyInput label="Amount" value={value} currency="EUR" minimum={minimum} onChange={onChange} registerFlush={registerFlush} />);
  const input = screen.getByLabelText("Amount") as HTMLInputElement;
  const flushAll = () => act(() => flushes.forEach((flush) => flush()));
  return { onChange, input, flushAll, flushes, view };
}

describe("BudgetMoneyInput", () => {
  it("commits 300 ms after the last keystroke, once, and a flush before that commits at once", () => {
    const { onChange, input, flushAll } = setup(0, 0);
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: "12" } });
    fireEvent.change(input, { target: { value: "1250" } });
    act(() => vi.advanceTimersByTime(moneyInputCommitDelayMs - 1));
    expect(onChange).not.toHaveBeenCalled();
    flushAll(); // Ctrl+S within 300 ms
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(onChange).toHaveBeenCalledWith(1250);
    act(() => vi.advanceTimersByTime(moneyInputCommitDelayMs));
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it("a lone minus commits nothing; -20 left in the field commits -20 without a minimum and 0 with the minimum 0", () => {
    const free = setup(100);
    fireEvent.focus(free.input);
    fireEvent.change(free.input, { target: { value: "-" } });
    act(() => vi.advanceTimersByTime(1000));
    free.flushAll();
    expect(free.onChange).not.toHaveBeenCalled();
    fireEvent.change(free.input, { target: { value: "-20" } });
    fireEvent.blur(free.input);
    expect(free.onChange).toHaveBeenLastCalledWith(-20);
    cleanup();
    const bounded = setup(100, 0);
    fireEvent.focus(bounded.input);
    fireEvent.change(bounded.input, { target: { value: "-20" } });
    fireEvent.blur(bounded.input);
    expect(bounded.onChange).toHaveBeenLastCalledWith(0);
    expect(bounded.input.value).toBe("0");
  });

  it("a value from outside replaces the text unless the user is typing; unmounting commits a scheduled value and unregisters", () => {
    const { input, view, onChange, flushes } = setup(5);
    view.rerender(<BudgetMoneyInput label="Amount" value={7} currency="EUR" onChange={onChange} registerFlush={(flush) => { flushes.add(flush); return () => flushes.delete(flush); }} />);
    expect(input.value).toBe("7");
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: "9" } });
    view.rerender(<BudgetMoneyInput label="Amount" value={8} currency="EUR" onChange={onChange} registerFlush={(flush) => { flushes.add(flush); return () => flushes.delete(flush); }} />);
    expect(input.value).toBe("9");
    const before = flushes.size;
    view.unmount();
    expect(onChange).toHaveBeenLastCalledWith(9);
    expect(flushes.size).toBeLessThan(before);
  });

  it.each([
    ["de", "1.234,5", 1234.5, "1.234,5"],
    ["de", "1,5", 1.5, "1,5"],
    ["en", "1,234.5", 1234.5, "1,234.5"],
    ["fr", "1 234,5", 1234.5, "1\u202f234,5"],
  ] as const)("in %s, a balance typed %j commits %s and shows %j", (locale, text, committed, shown) => {
    document.documentElement.lang = locale;
    try {
      const { onChange, input } = setup(0);
      fireEvent.focus(input);
      fireEvent.change(input, { target: { value: text } });
      fireEvent.blur(input);
      expect(onChange).toHaveBeenLastCalledWith(committed);
      expect(input.value).toBe(shown);
    } finally {
      document.documentElement.lang = "";
    }
  });

  it("a text that is not a number commits nothing, stays as typed and shows the hint", () => {
    document.documentElement.lang = "de";
    try {
      const { onChange, input, flushAll } = setup(100);
      fireEvent.focus(input);
      fireEvent.change(input, { target: { value: "12,345.6" } });
      act(() => vi.advanceTimersByTime(1000));
      fireEvent.blur(input);
      flushAll();
      expect(onChange).not.toHaveBeenCalled();
      expect(input.value).toBe("12,345.6");
      expect(screen.getByRole("alert").textContent).toBe(numberHint.de);
    } finally {
      document.documentElement.lang = "";
    }
  });
});
