import { describe, expect, it } from "vitest";
import { navigationCollapsedKey, readNavigationCollapsed, writeNavigationCollapsed } from "./navigationState";
import { familyChoices, investmentFamilies } from "./FamilyPickers";

function memoryStorage(initial: Record<string, string> = {}) {
  const values = new Map(Object.entries(initial));
  return { getItem: (key: string) => values.get(key) ?? null, setItem: (key: string, value: string) => void values.set(key, value), values };
}

const throwing = {
  getItem: () => {
    throw new Error("denied");
  },
  setItem: () => {
    throw new Error("denied");
  },
};

describe("navigation collapsed state", () => {
  it.each([
    ["true", true],
    ["false", false],
    ["TRUE", false],
    ["1", false],
  ])("%j reads as collapsed=%s", (stored, expected) => {
    expect(readNavigationCollapsed(memoryStorage({ [navigationCollapsedKey]: stored }))).toBe(expected);
  });

  it("a missing key or a storage that throws reads as expanded, and writing to it is harmless", () => {
    expect(readNavigationCollapsed(memoryStorage())).toBe(false);
    expect(readNavigationCollapsed(throwing)).toBe(false);
    expect(() => writeNavigationCollapsed(true, throwing)).not.toThrow();
    const storage = memoryStorage();
    writeNavigationCollapsed(true, storage);
    expect(storage.values.get(navigationCollapsedKey)).toBe("true");
  });
});

describe("family pickers", () => {
  it("the investments subset lists four families in the locale's order of their labels", () => {
    expect(familyChoices(investmentFamilies, "en").map((choice) => choice.label)).toEqual(["Cash investments", "Cryptocurrencies", "REIT funds (SCPI)", "Stocks and funds"]);
  });
});
