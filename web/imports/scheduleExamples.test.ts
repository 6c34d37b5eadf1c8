// The worked examples of update schedules, preferences and matching rules,
// checked against the document model's functions the imports build on.
import { describe, expect, it } from "vitest";
import {
  addMatchingRules,
  confirmUpdateOccurrence,
  mergeUpdatePreferences,
  normalizeMatchingRules,
  occurrenceDate,
  occurrenceIndex,
  rescheduleUpdate,
  setUpdatePreferences,
  updateTargetReference,
} from "../document";
import type { MatchingRule, UpdateSchedule } from "../document/types";
import { portfolio, supportSchedule } from "./testFixtures";

describe("occurrences", () => {
  it.each([
    [1, "2026-02-28"],
    [2, "2026-03-31"],
    [3, "2026-04-30"],
  ])("a monthly schedule anchored on 2026-01-31 falls on occurrence %i at %s", (index, date) => {
    expect(occurrenceDate("2026-01-31", "monthly", index)).toBe(date);
  });
  it("clamps an annual 29 February and finds indexes at month ends", () => {
    expect(occurrenceDate("2024-02-29", "annual", 1)).toBe("2025-02-28");
    expect(occurrenceIndex("2026-01-31", "monthly", "2026-02-27")).toBe(0);
    expect(occurrenceIndex("2026-01-31", "monthly", "2026-02-28")).toBe(1);
  });
});

describe("confirmation and rescheduling", () => {
  const schedule: UpdateSchedule = { ...supportSchedule, anchorDate: "2026-01-15", nextOccurrence: "2026-02-15" };
  it("skips missed occurrences when confirming late", () => {
    expect(confirmUpdateOccurrence(schedule, "2026-05-20", "2026-05-20T08:00:00.000Z")).toMatchObject({
      nextOccurrence: "2026-06-15",
      status: "active",
      lastConfirmedAt: "2026-05-20T08:00:00.000Z",
    });
    expect(confirmUpdateOccurrence(schedule, "2026-02-14")).toBe(schedule);
  });
  it("keeps the grid when only the method changes", () => {
    expect(rescheduleUpdate(schedule, "2026-02-15", "monthly", "local_ai")).toBe(schedule);
    expect(rescheduleUpdate(schedule, "2026-02-15", "monthly", "manual")).toEqual({ ...schedule, method: "manual" });
  });
  it("writes a support reference with an empty family", () => {
    expect(updateTargetReference({ kind: "support", id: "S1" })).toBe("support::S1");
    expect(updateTargetReference({ kind: "liability", family: "personal_loans", id: "L2" })).toBe("liability:personal_loans:L2");
  });
});

describe("preferences and rules", () => {
  it("keeps the first side's smart-import text when the second has none, and both families' column orders", () => {
    expect(
      mergeUpdatePreferences(
        { local_ai: { additionalInformation: "Broker statement" }, manual: { columnOrderByFamily: { securities: ["quantity"] } } },
        { manual: { columnOrderByFamily: { crypto: ["currentValue"] } } },
      ),
    ).toEqual({
      local_ai: { additionalInformation: "Broker statement" },
      manual: { columnOrderByFamily: { securities: ["quantity"], crypto: ["currentValue"] } },
    });
  });

  it("returns the same document for equal preferences and for an identical rule", () => {
    const rule: MatchingRule = { sourceName: "ACME WORLD ETF ACC", sourceFamily: "securities", sourceKind: "asset", sourceIdentity: {}, targetReference: "asset:securities:etf" };
    const document = addMatchingRules(portfolio(), supportSchedule, [rule]);
    expect(document.supports[0].updatePreferences?.local_ai?.matchingRules).toEqual([rule]);
    expect(addMatchingRules(document, supportSchedule, [rule])).toBe(document);
    expect(setUpdatePreferences(document, supportSchedule.target, document.supports[0].updatePreferences ?? {})).toBe(document);
  });

  it("keeps the last 500 of 600 rules and drops malformed ones", () => {
    const rules = Array.from({ length: 600 }, (_, index) => ({
      sourceName: `Line ${index}`,
      sourceFamily: "securities",
      sourceKind: "asset",
      sourceIdentity: {},
      targetReference: `asset:securities:p${index}`,
    }));
    const kept = normalizeMatchingRules(rules);
    expect(kept).toHaveLength(500);
    expect(kept[0].sourceName).toBe("Line 100");
    expect(normalizeMatchingRules([{ ...rules[0], targetReference: "asset:securities:a b" }, { ...rules[1], sourceIdentity: { isin: "x".repeat(101) } }])).toEqual([]);
  });
});
