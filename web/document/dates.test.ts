// Local-calendar rules are checked two ways: with explicit IANA zones (same
// result in any process zone) and with instants built from local fields
// (`new Date(y, m, d, h, min)`), whose local date is fixed in every zone.
// The suite is meant to pass under any TZ, e.g.
//   TZ=Pacific/Kiritimati npx vitest run web/document
//   TZ=America/Los_Angeles npx vitest run web/document
import { describe, expect, it } from "vitest";
import {
  addDaysToIsoDate,
  businessDateLabels,
  currentMonthKey,
  hasIsoDateShape,
  isBusinessDate,
  isIsoDate,
  localIsoDate,
  requireBusinessDate,
  todayIsoDate,
  utcIsoDate,
} from "./dates";
import { supportedLocales } from "../i18n/locales";

describe("business dates", () => {
  it.each([
    ["", true, false],
    ["2024-02-29", true, true],
    ["2023-02-29", false, false],
    ["2024-13-01", false, false],
    ["2024-04-31", false, false],
    ["2024-2-01", false, false],
    ["2024-02-01T00:00", false, false],
    [" 2024-02-01", false, false],
    [20240201, false, false],
    [null, false, false],
    [undefined, false, false],
  ])("%j: business %s, ISO %s", (value, business, iso) => {
    expect(isBusinessDate(value)).toBe(business);
    expect(isIsoDate(value)).toBe(iso);
  });

  it("requireBusinessDate keeps valid dates, blanks a missing one and refuses the rest", () => {
    expect(requireBusinessDate(undefined)).toBe("");
    expect(requireBusinessDate("")).toBe("");
    expect(requireBusinessDate("2024-02-29")).toBe("2024-02-29");
    for (const bad of [null, "2024-02-30", 12, "yesterday"]) {
      expect(() => requireBusinessDate(bad)).toThrow("Invalid business date");
    }
  });

  it("tests the date form without a calendar check", () => {
    expect(hasIsoDateShape("2024-02-30")).toBe(true);
    expect(hasIsoDateShape("2024-2-3")).toBe(false);
  });

  it("carries the field labels for all fourteen locales", () => {
    expect(Object.keys(businessDateLabels).sort()).toEqual([...supportedLocales].sort());
    expect(businessDateLabels.en).toEqual({
      purchaseDate: "Purchase date",
      openingDate: "Opening date",
      relationshipStartDate: "Relationship start",
      subscriptionDate: "Subscription date",
      invalid: "Enter a valid date or clear the field.",
    });
  });
});

describe("local calendar", () => {
  it.each([
    // instant, zone, local date
    ["2025-02-28T23:30:00Z", "Europe/Paris", "2025-03-01"],
    ["2025-02-28T23:30:00Z", "UTC", "2025-02-28"],
    ["2025-03-01T07:30:00Z", "America/Los_Angeles", "2025-02-28"],
    ["2024-12-31T11:00:00Z", "Pacific/Kiritimati", "2025-01-01"],
    ["2024-12-31T11:00:00Z", "Pacific/Pago_Pago", "2024-12-31"],
    ["2025-03-30T00:30:00Z", "Europe/Berlin", "2025-03-30"],
    ["2025-10-26T00:30:00Z", "Europe/Berlin", "2025-10-26"],
  ])("%s in %s is %s", (instant, zone, expected) => {
    expect(localIsoDate(new Date(instant), zone)).toBe(expected);
    expect(currentMonthKey(new Date(instant), zone)).toBe(expected.slice(0, 7));
  });

  it("gives the new month at 00:30 local time on the first day, whatever the zone", () => {
    const justAfterMidnight = new Date(2025, 2, 1, 0, 30);
    expect(localIsoDate(justAfterMidnight)).toBe("2025-03-01");
    expect(currentMonthKey(justAfterMidnight)).toBe("2025-03");
    // Where UTC is still in February, the month key stays local.
    expect(currentMonthKey(new Date("2025-02-28T23:30:00Z"), "Europe/Paris")).toBe("2025-03");
  });

  it("reads the process zone the same way as an explicit zone", () => {
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    for (const instant of ["2025-01-01T00:00:00Z", "2025-06-30T23:59:59Z", "2024-02-29T12:00:00Z", "2025-03-09T09:30:00Z"]) {
      expect(localIsoDate(new Date(instant))).toBe(localIsoDate(new Date(instant), zone));
    }
    expect(todayIsoDate()).toMatch(/^\d{4}-\d{2}-\d{2}$/);
  });

  it("pads years and fields", () => {
    expect(localIsoDate(new Date(Date.UTC(999, 0, 5)), "UTC")).toBe("0999-01-05");
    const early = new Date(2024, 0, 5, 12);
    expect(localIsoDate(early)).toBe("2024-01-05");
  });

  it("takes the UTC calendar date where asked", () => {
    expect(utcIsoDate(new Date("2025-02-28T23:30:00Z"))).toBe("2025-02-28");
  });
});

describe("addDaysToIsoDate", () => {
  it.each([
    ["2024-03-30", 1, "2024-03-31"],
    ["2024-03-31", 1, "2024-04-01"],
    ["2025-10-25", 1, "2025-10-26"],
    ["2025-10-26", 1, "2025-10-27"],
    ["2024-02-28", 1, "2024-02-29"],
    ["2023-02-28", 1, "2023-03-01"],
    ["2024-12-31", 1, "2025-01-01"],
    ["2025-01-01", -1, "2024-12-31"],
    ["2025-01-01", 365, "2026-01-01"],
    ["2024-03-10", 0, "2024-03-10"],
    ["", 1, ""],
    ["2024-3-1", 1, "2024-3-1"],
    ["not a date", 3, "not a date"],
  ])("%s %+d gives %s", (date, days, expected) => {
    expect(addDaysToIsoDate(date, days)).toBe(expected);
  });
});
