// Recording a document's day in the property journal.
//
// `recordJournalSnapshot` writes, for the local date of a moment, every
// entity's tracked properties and every valuation result of that day. The
// journal only moves forward: a day may be rewritten until it ends, and a
// write dated before the journal's last date is refused. Files and elements
// that the day does not change are shared with the previous journal.

import { evaluatePersonalLoan, evaluateRealEstateLoan } from "./loans";
import { withStrictConversion } from "./conversion";
import { valuationAtDate } from "./valuation";
import type { JournalElement, JournalFile, Loan, PropertyJournal, ValuationSnapshot, VoreviDocument } from "./types";
import {
  createEmptyJournalFiles,
  categoryFamily,
  hasResultFields,
  isLoanCategory,
  journalCategories,
  type JournalCategory,
  type JournalFiles,
} from "./journalCategories";
import {
  createJournalElement,
  fileElement,
  journalDateRange,
  markJournalElementDeleted,
  writeJournalProperties,
  writeJournalResults,
} from "./journalElements";
import { checkedElementSources, selectTrackedProperties } from "./journalEntries";
import { isValidatedJournal, rememberValidatedJournal } from "./storedJournal";
import { deepFreeze, emptyMap, hasOwn, toJournalDate } from "./journalValues";

function fail(message: string): never {
  throw new Error(message);
}

// ---------------------------------------------------------------------------
// Results of a day

function recordedNumber(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

interface DayResults {
  readonly snapshot: ValuationSnapshot;
  readonly assets: ReadonlyMap<string, { value: number; passiveIncomeAnnualNet?: number }>;
  readonly liabilities: ReadonlyMap<string, number>;
  readonly owners: ReadonlyMap<string, { netValue: number; passiveIncomeAnnualNet?: number }>;
  readonly strictContext: VoreviDocument;
}

function dayResults(document: VoreviDocument, date: string): DayResults {
  const snapshot = valuationAtDate(document, date);
  return {
    snapshot,
    assets: new Map(snapshot.assets.map((entry) => [`${entry.family}:${entry.id}`, entry])),
    liabilities: new Map(snapshot.liabilities.map((entry) => [`${entry.family}:${entry.id}`, entry.value])),
    owners: new Map(snapshot.owners.map((entry) => [entry.ownerId, entry])),
    strictContext: withStrictConversion({ ...document, historicalCalculationDate: date }),
  };
}

function resultsOf(
  category: JournalCategory,
  identity: string,
  record: Readonly<Record<string, unknown>>,
  day: DayResults,
): Record<string, number | null> {
  if (category === "portfolio") {
    return {
      netValue: recordedNumber(day.snapshot.totalValue),
      annualNetPassiveIncome: recordedNumber(day.snapshot.passiveIncomeAnnualNet),
    };
  }
  if (category === "owners") {
    const owner = day.owners.get(identity);
    return {
      netValue: recordedNumber(owner?.netValue),
      annualNetPassiveIncome: recordedNumber(owner?.passiveIncomeAnnualNet),
    };
  }
  const family = categoryFamily(category) as string;
  if (isLoanCategory(category)) {
    const loan = record as unknown as Loan;
    const evaluated =
      category === "personalLoanLiabilities"
        ? evaluatePersonalLoan(day.strictContext, loan)
        : evaluateRealEstateLoan(day.strictContext, loan);
    return {
      unallocatedDebt: recordedNumber(day.liabilities.get(`${family}:${identity}`)),
      remainingPrincipal: recordedNumber(evaluated.remainingPrincipalInPrimaryCurrency),
    };
  }
  const asset = day.assets.get(`${family}:${identity}`);
  return {
    netValue: recordedNumber(asset?.value),
    annualNetPassiveIncome: category === "preciousMetalAssets" ? null : recordedNumber(asset?.passiveIncomeAnnualNet),
  };
}

// ---------------------------------------------------------------------------
// Recording a day

/**
 * The journal with the day of `moment` recorded: each entity's tracked
 * properties, the deletion of the entities that left the document, and the
 * day's valuation results. Returns the same journal object when nothing
 * changed. A moment whose local date is before the journal's last date fails
 * with "Retroactive journal writes are not supported".
 */
export function recordJournalSnapshot(
  document: VoreviDocument,
  journal: PropertyJournal | undefined,
  moment: Date = new Date(),
): PropertyJournal {
  const steps = recordingSteps(document, journal, moment);
  for (let step = steps.next(); ; step = steps.next()) if (step.done === true) return step.value;
}

/**
 * `recordJournalSnapshot` one journal file at a time, `pause` awaited
 * between them (the day's valuation with the first file of results). Answers
 * the same journal.
 */
export async function recordJournalSnapshotInSteps(
  document: VoreviDocument,
  journal: PropertyJournal | undefined,
  moment: Date,
  pause: () => Promise<void> | void,
): Promise<PropertyJournal> {
  const steps = recordingSteps(document, journal, moment);
  for (let step = steps.next(); ; step = steps.next()) {
    if (step.done === true) return step.value;
    await pause();
  }
}

/** The recording of a day, pausing (yielding) after each journal file. */
function* recordingSteps(document: VoreviDocument, journal: PropertyJournal | undefined, moment: Date): Generator<void, PropertyJournal> {
  const date = toJournalDate(moment);
  const baseFiles = (journal?.files as JournalFiles | undefined) ?? createEmptyJournalFiles();
  const last = journalDateRange(baseFiles).last;
  if (last !== undefined && last > date) fail("Retroactive journal writes are not supported");

  let day: DayResults | undefined;
  const files = {} as Record<JournalCategory, JournalFile>;
  let anyFileChanged = journal === undefined;
  for (const category of journalCategories) {
    const file = baseFiles[category];
    if (file === undefined) fail("Expected a journal object");
    let elements: Record<string, JournalElement> | undefined;
    const put = (identity: string, element: JournalElement): void => {
      if (elements === undefined) {
        elements = emptyMap<JournalElement>();
        for (const key of Object.keys(file.elements)) elements[key] = file.elements[key];
      }
      elements[identity] = element;
    };
    const current = (identity: string): JournalElement | undefined =>
      elements !== undefined ? (hasOwn(elements, identity) ? elements[identity] : undefined) : fileElement(file, identity);

    const sources = checkedElementSources(document, category);
    const present = new Set<string>();
    for (const source of sources) {
      present.add(source.identity);
      const properties = selectTrackedProperties(category, source.record);
      const existing = fileElement(file, source.identity);
      const written =
        existing === undefined ? createJournalElement(properties) : writeJournalProperties(existing, date, properties);
      if (written !== existing) put(source.identity, written);
    }
    for (const identity of Object.keys(file.elements)) {
      const element = file.elements[identity];
      if (!present.has(identity) && element.deleted === undefined) put(identity, markJournalElementDeleted(element, date));
    }
    if (hasResultFields(category)) {
      day ??= dayResults(document, date);
      for (const source of sources) {
        const element = current(source.identity) as JournalElement;
        const written = writeJournalResults(element, date, resultsOf(category, source.identity, source.record, day));
        if (written !== element) put(source.identity, written);
      }
    }
    if (elements === undefined) {
      files[category] = file;
    } else {
      files[category] = Object.freeze({ ...file, elements: Object.freeze(elements) }) as JournalFile;
      anyFileChanged = true;
    }
    yield;
  }
  if (!anyFileChanged && journal !== undefined) return journal;
  const recorded: PropertyJournal = deepFreeze({ ...(journal ?? {}), files: Object.freeze(files) });
  if (journal === undefined || isValidatedJournal(journal)) rememberValidatedJournal(recorded);
  return recorded;
}
