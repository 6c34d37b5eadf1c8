import { describe, expect, it } from "vitest";
import {
  currencyPopupPlacement,
  isSmallWindow,
  matchesSearch,
  nextOptionIndex,
  normalizeSearchText,
  pickerPopupPlacement,
  pickerPopupZIndex,
  scrollPickerList,
  wheelDeltaMode,
} from "./pickerModel";

const window1280 = { width: 1280, height: 720 };
const trigger = (top: number, height = 40, left = 100, width = 200) => ({ top, bottom: top + height, left, width });

describe("pickerPopupPlacement", () => {
  it("opens downward with room below, 6 px under the trigger, at least 360 px wide", () => {
    expect(pickerPopupPlacement(trigger(100), window1280)).toEqual({ direction: "down", left: 100, width: 360, maxHeight: 320, top: 146 });
  });

  it("opens upward near the bottom when there is more room above, its bottom 6 px above the trigger", () => {
    const placement = pickerPopupPlacement(trigger(600), window1280);
    expect(placement).toMatchObject({ direction: "up", maxHeight: 320, bottom: 720 - 600 + 6 });
    expect(placement.top).toBeUndefined();
  });

  it.each([
    // room below 60, room above 32: stays downward and never falls below 80
    [trigger(40, 612), "down", 80],
    // room below 200 (< 220), room above 92: more room below, stays downward
    [trigger(100, 412), "down", 194],
    // room below 150, room above 400: upward, limited to 320
    [trigger(408, 154), "up", 320],
    // room below 100, room above 190: upward with 184 px
    [trigger(198, 414), "up", 184],
  ])("for %j opens %s with at most %s px", (rect, direction, maxHeight) => {
    expect(pickerPopupPlacement(rect, window1280)).toMatchObject({ direction, maxHeight });
  });

  it("fits a 300 px wide window: 284 px wide and 8 px from the edges", () => {
    expect(pickerPopupPlacement(trigger(100, 40, 250, 40), { width: 300, height: 700 })).toMatchObject({ width: 284, left: 8 });
    expect(pickerPopupPlacement(trigger(100, 40, 1100, 150), window1280)).toMatchObject({ width: 360, left: 1280 - 360 - 8 });
  });

  it("places the currency popup upward by its top, never above 8 px", () => {
    expect(currencyPopupPlacement(trigger(600), window1280)).toMatchObject({ direction: "up", top: 600 - 320 - 6 });
    expect(currencyPopupPlacement(trigger(198, 414), window1280)).toMatchObject({ direction: "up", top: 8 });
    expect(currencyPopupPlacement(trigger(100), window1280)).toMatchObject({ direction: "down", top: 146 });
  });
});

describe("picker rules", () => {
  it.each([
    [{ width: 760, height: 900 }, true],
    [{ width: 761, height: 501 }, false],
    [{ width: 1280, height: 500 }, true],
  ])("a window %j is small: %s", (viewport, small) => {
    expect(isSmallWindow(viewport)).toBe(small);
  });

  it("stacks the popup above every open backdrop and at least at 1001", () => {
    expect(pickerPopupZIndex([])).toBe(1001);
    expect(pickerPopupZIndex([100, 130, Number.NaN])).toBe(1001);
    expect(pickerPopupZIndex([100, 2000])).toBe(2001);
  });

  it.each([
    [0, 3, "ArrowDown", 1],
    [2, 3, "ArrowDown", 0],
    [0, 3, "ArrowUp", 2],
    [1, 3, "Home", 0],
    [1, 3, "End", 2],
  ] as const)("from %s of %s, %s goes to %s", (index, count, key, expected) => {
    expect(nextOptionIndex(index, count, key)).toBe(expected);
  });

  it("searches without case or accents", () => {
    expect(normalizeSearchText("  Côte d’Ivoire ")).toBe("cote d’ivoire");
    expect(matchesSearch("CH Suisse", "SUI")).toBe(true);
    expect(matchesSearch("Zürich savings", "zurich")).toBe(true);
    expect(matchesSearch("Euro", "dollar")).toBe(false);
    expect(matchesSearch("anything", "  ")).toBe(true);
  });

  it.each([
    [wheelDeltaMode.pixel, 30, 130],
    [wheelDeltaMode.line, 3, 148],
    [wheelDeltaMode.page, 1, 300],
    [wheelDeltaMode.line, -100, 0],
    [wheelDeltaMode.page, 10, 500],
  ])("a wheel delta in mode %s of %s scrolls the list from 100 to %s", (mode, delta, expected) => {
    expect(scrollPickerList(100, delta, mode, 200, 700)).toBe(expected);
  });
});
