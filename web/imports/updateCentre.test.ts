import { describe, expect, it } from "vitest";
import { createPersonalLoan } from "../document/factories";
import type { UpdateSchedule } from "../document/types";
import { manualUpdateRows, setManualValue } from "./manualUpdate";
import { portfolio, supportSchedule } from "./testFixtures";
import {
  applyScheduledImport,
  confirmSchedule,
  deleteSchedule,
  dueUpdateCount,
  saveImportHints,
  saveUpdateSchedule,
  stopSchedule,
  updateCentreSummary,
  visibleSchedules,
  writeScheduledManualUpdate,
} from "./updateCentre";

const schedule = (id: string, targetName: string, nextOccurrence: string | null, patch: Partial<UpdateSchedule> = {}): UpdateSchedule => ({
  ...supportSchedule,
  id,
  target: { kind: "asset", family: "securities", id },
  targetName,
  anchorDate: nextOccurrence ?? "2026-01-01",
  nextOccurrence,
  status: nextOccurrence === null ? "stopped" : "active",
  ...patch,
});

describe("the update centre's list", () => {
  const today = "2026-03-10";
  const list = [
    schedule("b", "Émile fund", "2026-03-10"),
    schedule("z", "stopped one", null),
    schedule("a", "emile fund", "2026-03-10"),
    schedule("c", "Zeta", "2026-03-01"),
    schedule("d", "Alpha", "2026-04-01"),
    schedule("e", "Done", null, { status: "completed" }),
  ];
  const names = (filter: "all" | "attention" | "upcoming", search = "", localeTag = "en-US") =>
    visibleSchedules(list, { filter, search, today, localeTag }).map((entry) => entry.id);

  it.each([
    ["attention", "", ["c", "a", "b"]],
    ["upcoming", "", ["d"]],
    // Inactive schedules count as 9999-12-31 and come last, then by name.
    ["all", "", ["c", "a", "b", "d", "e", "z"]],
    ["all", "ÉMILE", ["b"]],
  ] as const)("filter %s, search %j: %j", (filter, search, expected) => {
    expect(names(filter, search)).toEqual(expected);
  });

  it("lower-cases the search for the locale (Turkish dotted I)", () => {
    const turkish = [schedule("i", "İstanbul fund", "2026-03-01")];
    expect(visibleSchedules(turkish, { filter: "all", search: "istanbul", today, localeTag: "tr" }).map((entry) => entry.id)).toEqual(["i"]);
  });

  it("counts due, upcoming and this month's confirmations; the badge counts the due", () => {
    const confirmedAt = new Date(2026, 2, 2, 12).toISOString();
    const earlier = new Date(2026, 1, 27, 12).toISOString();
    const withConfirmations = [...list, schedule("f", "F", "2026-05-01", { lastConfirmedAt: confirmedAt }), schedule("g", "G", "2026-05-02", { lastConfirmedAt: earlier })];
    expect(updateCentreSummary(withConfirmations, today)).toEqual({ due: 3, upcoming: 3, confirmedThisMonth: 1 });
    expect(dueUpdateCount(portfolio({ updateSchedules: list }), today)).toBe(3);
    expect(dueUpdateCount(portfolio({ updateSchedules: list }), "2026-02-28")).toBe(0);
  });
});

describe("the centre's changes", () => {
  const newId = () => "new-id";

  it("appends a new schedule from the chosen date, named after the target", () => {
    const document = portfolio({ updateSchedules: [] });
    const next = saveUpdateSchedule(document, { target: { kind: "asset", family: "securities", id: "etf" }, date: "2026-04-30", frequency: "quarterly", method: "manual" }, newId);
    expect(next.updateSchedules).toEqual([
      {
        id: "new-id",
        target: { kind: "asset", family: "securities", id: "etf" },
        targetName: "Global Equity Index Fund Acc",
        anchorDate: "2026-04-30",
        nextOccurrence: "2026-04-30",
        frequency: "quarterly",
        method: "manual",
        status: "active",
        lastConfirmedAt: null,
      },
    ]);
  });

  it.each([
    ["a target that got another schedule meanwhile", { kind: "support", id: "s1" }, undefined],
    ["a deleted target", { kind: "asset", family: "securities", id: "gone" }, undefined],
    ["an automatically tracked loan", { kind: "liability", family: "personal_loans", id: "auto" }, undefined],
    ["an edited schedule that no longer exists", { kind: "asset", family: "securities", id: "etf" }, "missing"],
  ] as const)("changes nothing for %s", (_, target, scheduleId) => {
    const document = portfolio({ personalLoanLiabilities: [{ ...createPersonalLoan("EUR"), id: "auto", trackingMode: "automatic" }] });
    expect(saveUpdateSchedule(document, { target, date: "2026-04-30", frequency: "monthly", method: "manual", ...(scheduleId ? { scheduleId } : {}) }, newId)).toBe(document);
  });

  it("reschedules an edited schedule and re-activates a stopped one", () => {
    const document = portfolio();
    const sameGrid = saveUpdateSchedule(document, { target: supportSchedule.target, date: "2026-02-15", frequency: "monthly", method: "manual", scheduleId: "sch" }, newId);
    expect(sameGrid.updateSchedules[0]).toEqual({ ...supportSchedule, method: "manual" });
    const stopped = stopSchedule(document, "sch");
    expect(stopped.updateSchedules[0]).toMatchObject({ status: "stopped", nextOccurrence: null });
    expect(stopSchedule(stopped, "sch")).toBe(stopped);
    const resumed = saveUpdateSchedule(stopped, { target: supportSchedule.target, date: "2026-06-01", frequency: "weekly", method: "local_ai", scheduleId: "sch" }, newId);
    expect(resumed.updateSchedules[0]).toMatchObject({ status: "active", anchorDate: "2026-06-01", nextOccurrence: "2026-06-01", frequency: "weekly" });
  });

  it("confirms only a due schedule and deletes without touching the target", () => {
    const document = portfolio();
    expect(confirmSchedule(document, "sch", "2026-02-14")).toBe(document);
    expect(confirmSchedule(document, "sch", "2026-05-20", "2026-05-20T10:00:00.000Z").updateSchedules[0]).toMatchObject({
      nextOccurrence: "2026-06-15",
      lastConfirmedAt: "2026-05-20T10:00:00.000Z",
    });
    const deleted = deleteSchedule(document, "sch");
    expect(deleted.updateSchedules).toEqual([]);
    expect(deleted.supports).toBe(document.supports);
    expect(deleteSchedule(document, "other")).toBe(document);
  });

  it("writes a schedule's manual update only for an active manual schedule of that very target", () => {
    const manual: UpdateSchedule = { ...supportSchedule, method: "manual" };
    const document = portfolio({ updateSchedules: [manual] });
    const rows = setManualValue(manualUpdateRows(document, manual.target, undefined), 0, "quantity", "12");
    const written = writeScheduledManualUpdate(document, "sch", manual.target, rows, "2026-03-01T00:00:00.000Z");
    expect(written.securitiesAssets.find((asset) => asset.id === "etf")?.quantity).toBe(12);
    expect(written.savingsAccountAssets[0]?.updatedAt).toBe("2026-03-01T00:00:00.000Z");
    for (const refused of [
      portfolio({ updateSchedules: [supportSchedule] }),
      portfolio({ updateSchedules: [{ ...manual, status: "stopped", nextOccurrence: null }] }),
      portfolio({ updateSchedules: [{ ...manual, target: { kind: "asset", family: "securities", id: "etf" } }] }),
    ]) {
      expect(writeScheduledManualUpdate(refused, "sch", manual.target, rows)).toBe(refused);
    }
    expect(writeScheduledManualUpdate(document, "other", manual.target, rows)).toBe(document);
  });

  it("stores the import's additional information, cut to 4,000 characters, once", () => {
    const document = portfolio();
    const saved = saveImportHints(document, "sch", "x".repeat(4100));
    expect(saved.supports[0]?.updatePreferences?.local_ai?.additionalInformation).toHaveLength(4000);
    expect(saveImportHints(saved, supportSchedule.target, "x".repeat(4000))).toBe(saved);
    expect(saveImportHints(document, "", "")).toBe(document);
    expect(saveImportHints(document, { kind: "support", id: "gone" }, "text")).toBe(document);
  });

  it("refuses to apply an import of a missing schedule as stale", () => {
    expect(applyScheduledImport(portfolio(), "missing", {} as never)).toEqual({ ok: false, reason: "stale" });
  });
});
