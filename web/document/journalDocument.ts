// Writing today into a document's journal, and the document operations of
// the daily history (restart, record resets).

import { netVorevi, totalAnnualPassiveIncome } from "./valuation";
import type { PropertyJournal, VoreviDocument } from "./types";
import { journalDateRange } from "./journalElements";
import { recordJournalSnapshot, recordJournalSnapshotInSteps } from "./journalRecording";
import { convertLegacyHistory, seedJournalFromDocument } from "./historyLegacy";
import { buildHistorySeries, buildHistorySeriesInSteps } from "./historySeries";
import { localNoonOf, toJournalDate } from "./journalValues";

/**
 * The document with today's properties and results written into its journal
 * (a journal is seeded from its legacy history first when it has none) and
 * its history rebuilt up to today.
 *
 * A journal whose last date lies after today's local date (a file saved in a
 * time zone ahead of this one, or a clock set back) must not make the document
 * impossible to change or save: the day is then written on the journal's last
 * date, which is still open for rewriting, instead of being refused. The
 * history still ends today, so that day's values appear once it arrives.
 *
 * The journal is the very object the document had when the day changes
 * nothing in it, and a new one only when it does: callers learn whether the
 * document changed by comparing the two objects.
 */
export function recordDocumentInJournal(document: VoreviDocument, now: Date = new Date()): VoreviDocument {
  const day = recordToday(document, now);
  return withHistory(document, day, buildHistorySeries(day.recorded, document.primaryCurrency, day.today, { journal: day.journal, changedFrom: day.writeDate }));
}

/**
 * `recordDocumentInJournal` in steps, `pause` awaited between them: the day
 * written one journal file at a time, then the history rebuilt (the long part
 * of a large journal). Answers the same document.
 */
export async function recordDocumentInJournalInSteps(
  document: VoreviDocument,
  now: Date,
  pause: () => Promise<void> | void,
): Promise<VoreviDocument> {
  const { journal, today, writeDate, moment } = dayToRecord(document, now);
  const recorded = await recordJournalSnapshotInSteps(document, journal, moment, pause);
  const day: RecordedDay = { journal, recorded, today, writeDate };
  await pause();
  const history = await buildHistorySeriesInSteps(day.recorded, document.primaryCurrency, day.today, pause, {
    journal: day.journal,
    changedFrom: day.writeDate,
  });
  return withHistory(document, day, history);
}

interface RecordedDay {
  readonly journal: PropertyJournal;
  readonly recorded: PropertyJournal;
  readonly today: string;
  readonly writeDate: string;
}

/** The journal to write into, today's date, the date written and the moment of the write. */
function dayToRecord(document: VoreviDocument, now: Date): Omit<RecordedDay, "recorded"> & { readonly moment: Date } {
  const journal = document.propertyJournal ?? seedJournalFromDocument(document, convertLegacyHistory(document, document.primaryCurrency), now);
  const today = toJournalDate(now);
  const last = journalDateRange(journal.files).last;
  const writeDate = last !== undefined && last > today ? last : today;
  return { journal, today, writeDate, moment: writeDate === today ? now : localNoonOf(writeDate) };
}

function recordToday(document: VoreviDocument, now: Date): RecordedDay {
  const { journal, today, writeDate, moment } = dayToRecord(document, now);
  return { journal, recorded: recordJournalSnapshot(document, journal, moment), today, writeDate };
}

function withHistory(document: VoreviDocument, day: RecordedDay, history: VoreviDocument["history"]): VoreviDocument {
  if (day.recorded === document.propertyJournal && history === document.history) return document;
  return { ...document, propertyJournal: day.recorded, history };
}

/** The document with a new journal recorded from today: every past day of its history is discarded. */
export function restartVoreviHistory(document: VoreviDocument, now: Date = new Date()): VoreviDocument {
  // Without a journal the day is recorded on a new set of empty files.
  const journal = recordJournalSnapshot(document, undefined, now);
  return {
    ...document,
    propertyJournal: journal,
    history: buildHistorySeries(journal, document.primaryCurrency, toJournalDate(now)),
  };
}

/** The document with its net-wealth record set to the current net wealth on the given date. */
export function resetHighestVoreviRecord(document: VoreviDocument, date: string): VoreviDocument {
  return { ...document, highestVoreviValue: netVorevi(document), highestVoreviValueDate: date };
}

/** The document with its passive-income record set to the current monthly net passive income on the given date. */
export function resetHighestPassiveIncomeRecord(document: VoreviDocument, date: string): VoreviDocument {
  return {
    ...document,
    highestPassiveIncomeMonthlyNet: totalAnnualPassiveIncome(document) / 12,
    highestPassiveIncomeMonthlyNetDate: date,
  };
}
