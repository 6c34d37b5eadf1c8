import { describe, expect, it } from "vitest";
import { buildHistorySeries, historyPointFromJournal, summarizeHistoryDates } from "./historySeries";
import { journalOf } from "./journalFixtures";
import { deepFreeze } from "./journalValues";
import type { JournalElement, PropertyJournal } from "./types";

type Diffs = Record<string, Record<string, unknown>>;

function element(initial: Record<string, unknown>, changes: Diffs = {}, results?: Diffs, deleted?: string): JournalElement {
  return { initial, changes, ...(results ? { results } : {}), ...(deleted ? { deleted } : {}) };
}

const portfolio = (currency: string, results: Diffs, changes: Diffs = {}) =>
  element({ primaryCurrency: currency, primaryOwnerId: "p1" }, changes, results);

/** Net values of one asset, one loan and one owner over ten days of January 2025. */
function tenDayJournal(): PropertyJournal {
  return deepFreeze(
    journalOf({
      portfolio: {
        portfolio: portfolio("EUR", {
          "2025-01-01": { netValue: 900, annualNetPassiveIncome: 12 },
          "2025-01-04": { netValue: 950 },
          "2025-01-05": { netValue: 150 },
        }),
      },
      savingsAccountAssets: {
        a1: element({}, {}, { "2025-01-01": { netValue: 1000, annualNetPassiveIncome: 12 }, "2025-01-04": { netValue: 1050 } }),
        a2: element({}, {}, { "2025-01-01": { netValue: 800, annualNetPassiveIncome: null } }, "2025-01-05"),
      },
      personalLoanLiabilities: {
        l1: element({}, {}, { "2025-01-01": { unallocatedDebt: 900, remainingPrincipal: 900 } }),
      },
      owners: { p1: element({}, {}, { "2025-01-01": { netValue: 900, annualNetPassiveIncome: 12 } }) },
    }),
  );
}

describe("one history point", () => {
  it("lists assets, unallocated loans and owners of that day with their values", () => {
    const point = historyPointFromJournal(tenDayJournal(), "2025-01-02", "EUR");
    expect(point).toEqual({
      date: "2025-01-02",
      availability: "available",
      totalValue: 900,
      passiveIncomeAnnualNet: 12,
      assets: [
        { id: "a1", family: "savings", value: 1000, passiveIncomeAnnualNet: 12 },
        { id: "a2", family: "savings", value: 800 },
      ],
      liabilities: [{ id: "l1", family: "personal_loans", value: 900 }],
      owners: [{ ownerId: "p1", netValue: 900, passiveIncomeAnnualNet: 12 }],
    });
  });

  it("marks a day without total and income as missing properties but still lists known assets", () => {
    const journal = journalOf({
      portfolio: { portfolio: portfolio("EUR", { "2025-01-01": { netValue: null, annualNetPassiveIncome: null } }) },
      cryptoAssets: { c1: element({}, {}, { "2025-01-01": { netValue: 5, annualNetPassiveIncome: null } }) },
    });
    const point = historyPointFromJournal(journal, "2025-01-01", "EUR");
    expect(point.availability).toBe("missing_properties");
    expect(point.totalValue).toBeNaN();
    expect(point.passiveIncomeAnnualNet).toBeNaN();
    expect(point.assets).toEqual([{ id: "c1", family: "crypto", value: 5 }]);
  });

  it("refuses an invalid date", () => {
    expect(() => historyPointFromJournal(tenDayJournal(), "2025-13-01", "EUR")).toThrow("Invalid journal date: 2025-13-01");
  });
});

describe("the daily series", () => {
  it("has one point per day and carries values over days without results", () => {
    const series = buildHistorySeries(tenDayJournal(), "EUR", "2025-01-10");
    expect(series.map((point) => point.date)).toEqual([
      "2025-01-01",
      "2025-01-02",
      "2025-01-03",
      "2025-01-04",
      "2025-01-05",
      "2025-01-06",
      "2025-01-07",
      "2025-01-08",
      "2025-01-09",
      "2025-01-10",
    ]);
    expect(series.map((point) => point.totalValue)).toEqual([900, 900, 900, 950, 150, 150, 150, 150, 150, 150]);
    expect(series[9].assets).toEqual([{ id: "a1", family: "savings", value: 1050, passiveIncomeAnnualNet: 12 }]);
  });

  it("lists a deleted asset up to the day before its deletion", () => {
    const series = buildHistorySeries(tenDayJournal(), "EUR", "2025-01-10");
    const listsA2 = series.map((point) => point.assets.some((asset) => asset.id === "a2"));
    expect(listsA2).toEqual([true, true, true, true, false, false, false, false, false, false]);
  });

  it("gives one point for a journal that starts on the end date, and none when it starts later", () => {
    const journal = journalOf({ portfolio: { portfolio: portfolio("EUR", { "2025-01-10": { netValue: 1 } }) } });
    expect(buildHistorySeries(journal, "EUR", "2025-01-10")).toHaveLength(1);
    expect(buildHistorySeries(journal, "EUR", "2025-01-09")).toEqual([]);
    expect(buildHistorySeries(journalOf({}), "EUR", "2025-01-09")).toEqual([]);
  });

  it("converts each day with the rate journalled that day, direct or inverted", () => {
    const journal = journalOf({
      portfolio: { portfolio: portfolio("EUR", { "2025-01-01": { netValue: 100, annualNetPassiveIncome: 10 } }) },
      exchangeRates: {
        // Known from 2025-01-02; raised on 2025-01-03.
        "EUR/USD": element({}, { "2025-01-02": { rate: 1.1 }, "2025-01-03": { rate: 1.2 } }),
      },
    });
    const series = buildHistorySeries(journal, "USD", "2025-01-03");
    expect(series[0].availability).toBe("missing_rates");
    expect(series[0].totalValue).toBeNaN();
    expect(series[0].assets).toEqual([]);
    expect(series[1].totalValue).toBeCloseTo(110, 9);
    expect(series[2].totalValue).toBeCloseTo(120, 9);
    expect(series[2].passiveIncomeAnnualNet).toBeCloseTo(12, 9);

    const inverted = journalOf({
      portfolio: { portfolio: portfolio("EUR", { "2025-01-01": { netValue: 100 } }) },
      exchangeRates: { "USD/EUR": element({ rate: 0.8 }) },
    });
    expect(historyPointFromJournal(inverted, "2025-01-01", "USD").totalValue).toBeCloseTo(125, 9);
  });

  it("converts from the primary currency of each day after a change of primary currency", () => {
    const journal = journalOf({
      portfolio: {
        portfolio: portfolio("EUR", { "2025-01-31": { netValue: 100 }, "2025-02-01": { netValue: 200 } }, { "2025-02-01": { primaryCurrency: "GBP" } }),
      },
      exchangeRates: { "EUR/USD": element({ rate: 1.1 }) },
    });
    const [january, february] = buildHistorySeries(journal, "USD", "2025-02-01");
    expect(january.totalValue).toBeCloseTo(110, 9);
    // No GBP rate was ever journalled.
    expect(february.availability).toBe("missing_rates");
    const inGbp = buildHistorySeries(journal, "GBP", "2025-02-01");
    expect(inGbp[0].availability).toBe("missing_rates");
    expect(inGbp[1].totalValue).toBe(200);
  });

  it("fails beyond one hundred years", () => {
    const journal = journalOf({ portfolio: { portfolio: portfolio("EUR", { "1925-01-01": { netValue: 1 } }) } });
    // 2025-03-17 is 36,600 days after the first date.
    expect(buildHistorySeries(journal, "EUR", "2025-03-17")).toHaveLength(36_601);
    expect(() => buildHistorySeries(journal, "EUR", "2025-03-18")).toThrow("Historical projection exceeds one hundred years");
  });

  it("returns a cached series unchanged and keeps two series per journal", () => {
    const journal = tenDayJournal();
    const a = buildHistorySeries(journal, "EUR", "2025-01-10");
    expect(buildHistorySeries(journal, "EUR", "2025-01-10")).toBe(a);
    const b = buildHistorySeries(journal, "EUR", "2025-01-09");
    expect(buildHistorySeries(journal, "EUR", "2025-01-10")).toBe(a);
    buildHistorySeries(journal, "EUR", "2025-01-08");
    // The third series evicted the oldest one.
    expect(buildHistorySeries(journal, "EUR", "2025-01-09")).toBe(b);
    expect(buildHistorySeries(journal, "EUR", "2025-01-10")).not.toBe(a);
  });

  it("reuses the previous journal's points before the changed date", () => {
    const before = tenDayJournal();
    const previous = buildHistorySeries(before, "EUR", "2025-01-09");
    const after = journalOf({
      ...Object.fromEntries(Object.entries(before.files).map(([category, file]) => [category, file.elements])),
      portfolio: {
        portfolio: portfolio("EUR", {
          "2025-01-01": { netValue: 900, annualNetPassiveIncome: 12 },
          "2025-01-04": { netValue: 950 },
          "2025-01-05": { netValue: 150 },
          "2025-01-10": { netValue: 175 },
        }),
      },
    });
    const series = buildHistorySeries(after, "EUR", "2025-01-10", { journal: before, changedFrom: "2025-01-10" });
    expect(series.slice(0, 9).every((point, index) => point === previous[index])).toBe(true);
    expect(series[9].totalValue).toBe(175);
    // Without a matching first date the hint is ignored.
    const full = buildHistorySeries(after, "EUR", "2025-01-08", { journal: journalOf({}), changedFrom: "2025-01-05" });
    expect(full).toHaveLength(8);
  });

  it("extends the series of the same journal to a later day without recomputing the earlier points", () => {
    const journal = tenDayJournal();
    const yesterday = buildHistorySeries(journal, "EUR", "2025-01-09");
    const today = buildHistorySeries(journal, "EUR", "2025-01-10");
    expect(today.slice(0, 9).every((point, index) => point === yesterday[index])).toBe(true);
    expect(today[9].date).toBe("2025-01-10");
  });

  it("places results across month, year and leap-day boundaries on their own days", () => {
    const dates = ["1999-12-31", "2000-02-28", "2000-02-29", "2000-03-01", "2000-12-31", "2001-01-01", "2001-03-01"];
    const results = Object.fromEntries(dates.map((date, index) => [date, { netValue: 10 * (index + 1), annualNetPassiveIncome: null }]));
    const journal = deepFreeze(
      journalOf({
        portfolio: { portfolio: portfolio("EUR", results) },
        cryptoAssets: { c1: element({}, {}, results, "2001-03-01") },
      }),
    );
    const series = buildHistorySeries(journal, "EUR", "2001-03-02");
    expect(series).toHaveLength(428);
    for (const point of series) expect(point).toEqual(historyPointFromJournal(journal, point.date, "EUR"));
    expect(series.find((point) => point.date === "2000-02-29")?.assets).toEqual([{ id: "c1", family: "crypto", value: 30 }]);
    expect(series.find((point) => point.date === "2001-02-28")?.assets).toEqual([{ id: "c1", family: "crypto", value: 60 }]);
    expect(series.find((point) => point.date === "2001-03-01")?.assets).toEqual([]);
  });

  it("shares the lists of a day that brought nothing new", () => {
    const series = buildHistorySeries(tenDayJournal(), "EUR", "2025-01-10");
    expect(series[7].assets).toBe(series[6].assets);
    expect(series[3].assets).not.toBe(series[2].assets);
    expect(Object.isFrozen(series[3].assets[0])).toBe(true);
  });
});

describe("summarizeHistoryDates", () => {
  it.each([
    [[], null, 0],
    [[{ date: "2025-02-01" }, { date: "" }, { date: "2025-01-05" }, { date: "2025-02-01" }], "2025-01-05", 2],
  ])("summarizes %j", (points, firstDate, dayCount) => {
    expect(summarizeHistoryDates(points)).toEqual({ firstDate, dayCount });
  });
});

describe("the series against one point per day", () => {
  /** A small deterministic pseudo-random journal over 60 days: results on random days, nulls, deletions, rates and a change of primary currency. */
  function randomJournal(seed: number): PropertyJournal {
    let state = seed * 7919 + 17;
    const next = (limit: number) => {
      state = (state * 1103515245 + 12345) % 2147483648;
      return state % limit;
    };
    const date = (day: number) => new Date(Date.UTC(2025, 0, 1 + day)).toISOString().slice(0, 10);
    const results = (fields: (value: number) => Record<string, unknown>, from = 0) => {
      const map: Diffs = {};
      for (let day = from; day < 60; day += 1 + next(9)) map[date(day)] = fields(next(5) === 0 ? Number.NaN : 100 + next(1000));
      return map;
    };
    const asNumber = (value: number) => (Number.isNaN(value) ? null : value);
    const elements = (count: number, fields: (value: number) => Record<string, unknown>) =>
      Object.fromEntries(
        Array.from({ length: count }, (_, index) => {
          const deleted = next(4) === 0 ? date(5 + next(55)) : undefined;
          const map = results(fields, next(20));
          if (deleted !== undefined) for (const day of Object.keys(map)) if (day > deleted) delete map[day];
          return [`e${index}`, element({}, {}, map, deleted)];
        }),
      );
    const switchDay = date(20 + next(30));
    return deepFreeze(
      journalOf({
        portfolio: {
          portfolio: portfolio("EUR", results((value) => ({ netValue: asNumber(value), annualNetPassiveIncome: asNumber(value / 10) })), {
            [switchDay]: { primaryCurrency: next(2) === 0 ? "GBP" : "USD" },
          }),
        },
        exchangeRates: {
          "EUR/USD": element({ rate: 1.1 }, { [date(next(60))]: { rate: 1.2 }, [date(next(60))]: { rate: 1.25 } }),
          "GBP/EUR": element({}, { [date(10 + next(40))]: { rate: 1.15 } }),
        },
        savingsAccountAssets: elements(6, (value) => ({ netValue: asNumber(value), annualNetPassiveIncome: next(3) === 0 ? null : value / 20 })),
        cryptoAssets: elements(3, (value) => ({ netValue: asNumber(value), annualNetPassiveIncome: null })),
        personalLoanLiabilities: elements(3, (value) => ({ unallocatedDebt: asNumber(value), remainingPrincipal: value })),
        owners: elements(2, (value) => ({ netValue: asNumber(value), annualNetPassiveIncome: value / 12 })),
      }),
    );
  }

  it.each([1, 2, 3, 4, 5, 6, 7, 8])("gives every day the point computed for that day alone (journal %d)", (seed) => {
    const journal = randomJournal(seed);
    for (const currency of ["EUR", "USD"]) {
      const series = buildHistorySeries(journal, currency, "2025-03-05");
      expect(series).toHaveLength(64);
      for (const point of series) expect(point).toEqual(historyPointFromJournal(journal, point.date, currency));
    }
  });
});

