// Writing today into a document's journal, and the document operations of
// the daily history (restart, record resets).

import { netVorevi, totalAnnualPassiveIncome } from "./valuation";
import type { VoreviDocument } from "./types";
import { journalDateRange } from "./journalElements";
import { recordJournalSnapshot } from "./journalRecording";
import { convertLegacyHistory, seedJournalFromDocument } from "./historyLegacy";
import { buildHistorySeries } from "./historySeries";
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
 */
export function recordDocumentInJournal(document: VoreviDocument, now: Date = new Date()): VoreviDocument {
  const previous = document.propertyJournal;
  const journal = previous ?? seedJournalFromDocument(document, convertLegacyHistory(document, document.primaryCurrency), now);
  const today = toJournalDate(now);
  const last = journalDateRange(journal.files).last;
  const writeDate = last !== undefined && last > today ? last : today;
  const recorded = recordJournalSnapshot(document, journal, writeDate === today ? now : localNoonOf(writeDate));
  const history = buildHistorySeries(recorded, document.primaryCurrency, today, { journal, changedFrom: writeDate });
  if (recorded === previous && history === document.history) return document;
  return { ...document, propertyJournal: recorded, history };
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
