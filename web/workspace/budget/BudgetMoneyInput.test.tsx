// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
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
});
