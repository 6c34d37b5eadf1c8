import { describe, expect, it } from "vitest";
import { documentWith, on, savings } from "./journalFixtures";
import { journalDateRange, journalPropertiesAt } from "./journalElements";
import {
  recordDocumentInJournal,
  recordDocumentInJournalInSteps,
  resetHighestPassiveIncomeRecord,
  resetHighestVoreviRecord,
  restartVoreviHistory,
} from "./journalDocument";
import { recordJournalSnapshot } from "./journalRecording";
import { deepFreeze } from "./journalValues";
import type { VoreviDocument } from "./types";

function recordOn(document: VoreviDocument, date: string): VoreviDocument {
  return recordDocumentInJournal(deepFreeze(document), on(date));
}

describe("recordDocumentInJournal", () => {
  it("in steps answers what it answers in one go, pausing between the steps, and the very document when the day changes nothing", async () => {
    const day1 = recordOn(documentWith({ savingsAccountAssets: [savings("a1", 100), savings("a2", 5)] }), "2025-01-01");
    for (const [document, date] of [
      [{ ...day1, savingsAccountAssets: [savings("a1", 250), savings("a2", 5)] }, "2025-03-05"],
      [documentWith({ savingsAccountAssets: [savings("a1", 100)] }), "2025-03-05"],
      [day1, "2025-01-01"],
    ] as const) {
      let pauses = 0;
      const frozen = deepFreeze(document);
      const stepped = await recordDocumentInJournalInSteps(frozen, on(date), () => {
        pauses += 1;
      });
      const direct = recordDocumentInJournal(frozen, on(date));
      expect(stepped.propertyJournal).toEqual(direct.propertyJournal);
      expect(stepped.history).toEqual(direct.history);
      expect(pauses).toBeGreaterThan(0);
      expect(stepped === frozen).toBe(direct === frozen);
    }
    expect(await recordDocumentInJournalInSteps(day1, on("2025-01-01"), () => undefined)).toBe(day1);
  });

  it("seeds a journal from the legacy history and builds the history up to today", () => {
    const legacy = documentWith({
      savingsAccountAssets: [savings("a1", 100)],
      history: [{ date: "2025-02-25", totalValue: 90, passiveIncomeAnnualNet: 0, assets: [{ id: "a1", family: "savings", value: 90 }], liabilities: [], owners: [] }],
    });
    const document = recordOn(legacy, "2025-03-01");
    expect(document.propertyJournal).toBeDefined();
    expect(document.history.map((point) => point.date)).toEqual([
      "2025-02-25",
      "2025-02-26",
      "2025-02-27",
      "2025-02-28",
      "2025-03-01",
    ]);
    expect(document.history.map((point) => point.totalValue)).toEqual([90, 90, 90, 90, 100]);
  });

  it("records each change of the day and recomputes only today's point", () => {
    const day1 = recordOn(documentWith({ savingsAccountAssets: [savings("a1", 100)] }), "2025-03-01");
    const day5 = recordOn({ ...day1, savingsAccountAssets: [savings("a1", 200)] }, "2025-03-05");
    const later = recordOn({ ...day5, savingsAccountAssets: [savings("a1", 300)] }, "2025-03-05");
    expect(later.history.slice(0, 4).every((point, index) => point === day5.history[index])).toBe(true);
    expect(later.history.map((point) => point.totalValue)).toEqual([100, 100, 100, 100, 300]);
    const element = later.propertyJournal?.files.savingsAccountAssets.elements.a1;
    expect(element?.changes).toEqual({ "2025-03-05": { balance: 300 } });
  });

  it("returns the same document when the day brings nothing new", () => {
    const day1 = recordOn(documentWith({ savingsAccountAssets: [savings("a1", 100)] }), "2025-03-01");
    expect(recordOn(day1, "2025-03-01")).toBe(day1);
  });

  it("keeps a document with a journal dated after today writable: the day goes onto the journal's last date", () => {
    // A file saved where it was already 2025-03-02 and opened where it is still 2025-03-01.
    const ahead = documentWith({ savingsAccountAssets: [savings("a1", 100)] });
    const journal = deepFreeze(recordJournalSnapshot(ahead, undefined, on("2025-03-02")));
    expect(() => recordJournalSnapshot(ahead, journal, on("2025-03-01"))).toThrow("Retroactive journal writes are not supported");

    const edited = recordOn({ ...ahead, propertyJournal: journal, savingsAccountAssets: [savings("a1", 250)] }, "2025-03-01");
    const element = edited.propertyJournal?.files.savingsAccountAssets.elements.a1;
    expect(journalDateRange(edited.propertyJournal?.files ?? {}).last).toBe("2025-03-02");
    expect(journalPropertiesAt(element!, "2025-03-02")?.balance).toBe(250);
    expect(journalPropertiesAt(element!, "2025-03-01")?.balance).toBe(100);
    // The history still ends today; the journal starts tomorrow, so it is empty for now.
    expect(edited.history).toEqual([]);
    // Once that day comes, it is recorded as usual.
    const nextDay = recordOn(edited, "2025-03-02");
    expect(nextDay.history.map((point) => [point.date, point.totalValue])).toEqual([["2025-03-02", 250]]);
  });
});

describe("document operations of the history", () => {
  it("restarts the history from today", () => {
    let document = recordOn(documentWith({ savingsAccountAssets: [savings("a1", 100)] }), "2022-03-01");
    document = recordOn({ ...document, savingsAccountAssets: [savings("a1", 150)] }, "2025-03-01");
    expect(document.history).toHaveLength(1097);
    const restarted = restartVoreviHistory(deepFreeze(document), on("2025-03-01"));
    expect(restarted.history.map((point) => [point.date, point.totalValue])).toEqual([["2025-03-01", 150]]);
    expect(restarted.propertyJournal?.files.savingsAccountAssets.elements.a1.initial.balance).toBe(150);
  });

  it("resets the records to the current values and the given date", () => {
    const document = deepFreeze(
      documentWith({ savingsAccountAssets: [savings("a1", 1200, { interestRate: 10 })], highestVoreviValue: 5000, highestPassiveIncomeMonthlyNet: 50 }),
    );
    const wealth = resetHighestVoreviRecord(document, "2025-03-01");
    expect([wealth.highestVoreviValue, wealth.highestVoreviValueDate, wealth.highestPassiveIncomeMonthlyNet]).toEqual([1200, "2025-03-01", 50]);
    const income = resetHighestPassiveIncomeRecord(document, "2025-03-01");
    expect([income.highestPassiveIncomeMonthlyNet, income.highestPassiveIncomeMonthlyNetDate, income.highestVoreviValue]).toEqual([
      10,
      "2025-03-01",
      5000,
    ]);
  });
});
