// Property journal and daily history benchmark, each figure against a baseline
// measured in the same run over the same journal entries:
// - the history series of a 10-year daily journal over 300 elements (every
//   element has a new result every day, the worst case) against a bare pass
//   that walks the same result entries day by day and emits one entry per
//   element and day; the same at half the days and half the elements, whose
//   time per day x element should stay flat (the work is linear);
// - one daily record of the large household document on a one-year daily
//   journal, first after opening (on a journal just validated from its stored
//   form) and the same day again, against one pass over every change and
//   result entry of that journal; the validation itself is shown too, also
//   against the same pass over a fresh parse of the stored journal (the
//   objects the validation reads), against that pass freezing what it walks
//   (the validated journal comes back deeply frozen), and against that pass
//   also reading every value (the least a validation of every value costs).
// Run: node bench/domain/journal.run.mjs
// Goals: the series and the first daily record within 5x of their baselines;
// the validation of the stored journal, as the container reader runs it,
// within 3x of the pass over its entries.

import { familyCollections } from "../../web/document/constants";
import { buildHistorySeries } from "../../web/document/historySeries";
import { recordJournalSnapshot } from "../../web/document/journalRecording";
import { createEmptyJournalFiles, journalCategories, type JournalCategory } from "../../web/document/journalCategories";
import { selectTrackedProperties } from "../../web/document/journalEntries";
import { parsePropertyJournal } from "../../web/document/storedJournal";
import { deepFreeze, journalDateOfDay, journalDayNumber, localNoonOf } from "../../web/document/journalValues";
import type { JournalElement, JournalFile, PropertyJournal, VoreviDocument } from "../../web/document/types";
import { generateHouseholdDocument } from "./generator";

const startDate = "2015-01-01";

interface JournalFixture {
  readonly document: VoreviDocument;
  readonly journal: PropertyJournal;
  readonly elements: number;
  readonly days: number;
  readonly endDate: string;
}

const valuedCategories = journalCategories.filter((category) => /Assets$|Liabilities$/.test(category));

/** The household document cut down to `count` positions and loans, taken from every collection in turn. */
function documentOfSize(count: number): VoreviDocument {
  const household = generateHouseholdDocument({ scale: 1 });
  const collections = valuedCategories.map((category) => (household as unknown as Record<string, readonly unknown[]>)[category]);
  const kept = collections.map(() => [] as unknown[]);
  for (let taken = 0, round = 0; taken < count; round += 1) {
    collections.forEach((records, index) => {
      if (taken < count && round < records.length) {
        kept[index].push(records[round]);
        taken += 1;
      }
    });
  }
  const document: Record<string, unknown> = { ...household };
  valuedCategories.forEach((category, index) => (document[category] = kept[index]));
  // Loans keep only the associations that still point at a kept asset.
  const present = new Set(valuedCategories.flatMap((category, index) => kept[index].map((record) => `${category}:${(record as { id: string }).id}`)));
  for (const category of ["realEstateLoanLiabilities", "personalLoanLiabilities"]) {
    document[category] = (document[category] as { associatedAssets: { family: string; id: string }[] }[]).map((loan) => ({
      ...loan,
      associatedAssets: loan.associatedAssets.filter((ref) => present.has(`${familyCollections[ref.family as keyof typeof familyCollections]}:${ref.id}`)),
    }));
  }
  return deepFreeze(document as unknown as VoreviDocument);
}

function sourcesOf(document: VoreviDocument, category: JournalCategory): [string, Readonly<Record<string, unknown>>][] {
  if (category === "portfolio") return [["portfolio", { primaryCurrency: document.primaryCurrency, primaryOwnerId: document.primaryOwnerId }]];
  if (category === "exchangeRates") {
    return Object.values(document.exchangeRates).map((entry) => [`${entry.from}/${entry.to}`, { ...entry }]);
  }
  if (category === "preciousMetalPrices") {
    return Object.values(document.preciousMetalPrices).map((entry) => [`${entry.metal}/${entry.currency}`, { ...entry }]);
  }
  return ((document as unknown as Record<string, readonly { id: string }[]>)[category] ?? []).map((record) => [record.id, record]);
}

/**
 * A journal of `days` days whose elements all get a new result every day and
 * a property change every seven days; the last change leaves every element
 * with the document's current properties.
 */
function dailyJournal(document: VoreviDocument, days: number): PropertyJournal {
  const files: Record<string, JournalFile> = { ...createEmptyJournalFiles() };
  const firstDay = journalDayNumber(startDate);
  const dates = Array.from({ length: days }, (_, index) => journalDateOfDay(firstDay + index));
  const wave = (seed: number, day: number) => Math.round((1000 + seed * 7 + Math.sin(day / 9 + seed) * 50) * 100) / 100;
  for (const category of journalCategories) {
    const elements: Record<string, JournalElement> = Object.create(null);
    const withResults = category === "portfolio" || category === "owners" || valuedCategories.includes(category);
    sourcesOf(document, category).forEach(([identity, record], seed) => {
      const initial = selectTrackedProperties(category, record);
      const changes: Record<string, unknown> = {};
      const results: Record<string, unknown> = {};
      dates.forEach((date, day) => {
        if (day > 0 && day % 7 === 0 && typeof initial.name === "string") changes[date] = { name: `${initial.name} ${day}` };
        if (!withResults) return;
        results[date] = category.endsWith("Liabilities")
          ? { unallocatedDebt: wave(seed, day), remainingPrincipal: wave(seed, day) }
          : { netValue: wave(seed, day), annualNetPassiveIncome: day === 0 ? 10 : wave(seed, day) / 100 };
      });
      const lastChange = Object.keys(changes).pop();
      if (lastChange !== undefined) changes[lastChange] = { name: initial.name };
      elements[identity] = { initial, changes, ...(withResults ? { results } : {}) } as unknown as JournalElement;
    });
    files[category] = { schemaVersion: 1, elements };
  }
  return deepFreeze({ files });
}

function fixture(elements: number, days: number, document = documentOfSize(elements)): JournalFixture {
  return { document, journal: dailyJournal(document, days), elements, days, endDate: journalDateOfDay(journalDayNumber(startDate) + days - 1) };
}

/**
 * The same journal in new objects down to its change maps, so that nothing
 * cached by object identity (sorted dates, readers, states, series) is found.
 */
function coldCopy(journal: PropertyJournal): PropertyJournal {
  const files: Record<string, JournalFile> = {};
  for (const [category, file] of Object.entries(journal.files)) {
    const elements: Record<string, JournalElement> = Object.create(null);
    for (const [identity, element] of Object.entries(file.elements)) {
      const copy: Record<string, unknown> = { ...element, changes: { ...element.changes } };
      if (element.results !== undefined) copy.results = { ...element.results };
      elements[identity] = copy as unknown as JournalElement;
    }
    files[category] = { ...file, elements };
  }
  return { files };
}

// ---------------------------------------------------------------------------
// Baselines

let sink = 0;

/** Walks every element's result entries day by day and emits one entry per element and day. */
function baselineSeries(journal: PropertyJournal, days: number): void {
  const walkers = Object.values(journal.files).flatMap((file) =>
    Object.entries(file.elements).map(([id, element]) => {
      const results = (element.results ?? {}) as Readonly<Record<string, Readonly<Record<string, unknown>>>>;
      return { id, dates: Object.keys(results), results, index: 0, value: 0 };
    }),
  );
  const firstDay = journalDayNumber(startDate);
  for (let day = 0; day < days; day += 1) {
    const date = journalDateOfDay(firstDay + day);
    const entries: { id: string; value: number }[] = [];
    for (const walker of walkers) {
      while (walker.index < walker.dates.length && walker.dates[walker.index] <= date) {
        const value = walker.results[walker.dates[walker.index]].netValue;
        if (typeof value === "number") walker.value = value;
        walker.index += 1;
      }
      entries.push({ id: walker.id, value: walker.value });
    }
    sink += entries.length;
  }
}

/** One pass over every change and result entry of a journal. */
function baselineEntries(journal: PropertyJournal): void {
  for (const file of Object.values(journal.files)) {
    for (const element of Object.values(file.elements)) {
      for (const map of [element.changes, element.results ?? {}]) {
        for (const date of Object.keys(map)) sink += Object.keys(map[date]).length;
      }
    }
  }
}

/**
 * The pass of `baselineEntries` that also freezes every change and change
 * map, as the validated journal must come back: the least a validation that
 * returns the stored objects deeply frozen costs, before it checks anything.
 */
function baselineFrozenEntries(journal: PropertyJournal): void {
  for (const file of Object.values(journal.files)) {
    for (const element of Object.values(file.elements)) {
      for (const map of [element.changes, element.results ?? {}]) {
        for (const date of Object.keys(map)) sink += Object.keys(Object.freeze(map[date])).length;
        Object.freeze(map);
      }
    }
  }
}

/**
 * The pass of `baselineFrozenEntries` that also reads every value of every
 * change: the least a validation that checks each stored value and returns
 * the stored objects deeply frozen costs, before it checks anything.
 */
function baselineFrozenValues(journal: PropertyJournal): void {
  for (const file of Object.values(journal.files)) {
    for (const element of Object.values(file.elements)) {
      for (const map of [element.changes, element.results ?? {}]) {
        for (const date of Object.keys(map)) {
          const change = Object.freeze(map[date]) as Readonly<Record<string, unknown>>;
          for (const name in change) if (change[name] !== undefined) sink += 1;
        }
        Object.freeze(map);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Timing

/**
 * Fastest time of `run` over `rounds` rounds, each on a value made by
 * `prepare` outside the timing (the fastest round is the one least disturbed
 * by other work on the machine and by collections of earlier garbage).
 */
function measure<T>(rounds: number, prepare: () => T, run: (value: T) => unknown): number {
  const times: number[] = [];
  run(prepare()); // warm-up
  for (let round = 0; round < rounds; round += 1) {
    const value = prepare();
    const start = performance.now();
    run(value);
    times.push(performance.now() - start);
  }
  return Math.min(...times);
}

export interface SeriesSize {
  readonly days: number;
  readonly elements: number;
  readonly seriesMs: number;
  readonly baselineMs: number;
  /** Series time per day x element, in nanoseconds. */
  readonly nanosecondsPerCell: number;
}

export interface JournalBenchmarkResult {
  readonly series: readonly SeriesSize[];
  /** Largest series / baseline; goal at most 5. */
  readonly seriesToBaseline: number;
  readonly convertedSeriesMs: number;
  /** Highest / lowest time per day x element over the sizes; near 1 when linear. */
  readonly linearitySpread: number;
  readonly largeDocumentElements: number;
  readonly largeJournalDays: number;
  readonly entriesBaselineMs: number;
  /** The pass of `entriesBaselineMs` over a fresh parse of the stored journal's text (the objects the validation reads). */
  readonly parsedEntriesBaselineMs: number;
  /** The pass of `parsedEntriesBaselineMs` that also freezes every change and change map. */
  readonly frozenEntriesBaselineMs: number;
  /** The pass of `frozenEntriesBaselineMs` that also reads every value. */
  readonly frozenValuesBaselineMs: number;
  /** Validation of the stored journal (`parsePropertyJournal` of its parsed JSON). */
  readonly parseMs: number;
  /** The same without adopting the stored objects (a copy of everything). */
  readonly parseCopyMs: number;
  readonly firstRecordMs: number;
  readonly sameDayRecordMs: number;
  /** First daily record / baseline pass over the journal's entries; goal at most 5. */
  readonly firstRecordToBaseline: number;
  readonly sameDayRecordToBaseline: number;
}

export function runJournalBenchmark(rounds = 4): JournalBenchmarkResult {
  const sizes: [number, number][] = [
    [150, 1827],
    [300, 1827],
    [150, 3653],
    [300, 3653],
  ];
  const series: SeriesSize[] = [];
  let convertedSeriesMs = 0;
  // Smallest first; each fixture is dropped before the next one is built.
  for (const [elements, days] of sizes) {
    const data = fixture(elements, days);
    const baselineMs = measure(rounds, () => data.journal, (journal) => baselineSeries(journal, data.days));
    const seriesMs = measure(rounds, () => coldCopy(data.journal), (journal) => buildHistorySeries(journal, "EUR", data.endDate));
    series.push({ days, elements, seriesMs, baselineMs, nanosecondsPerCell: (seriesMs * 1e6) / (days * elements) });
    if (elements === 300 && days === 3653) {
      convertedSeriesMs = measure(rounds, () => coldCopy(data.journal), (journal) => buildHistorySeries(journal, "USD", data.endDate));
    }
  }
  const largest = series[series.length - 1];
  const perCell = series.map((size) => size.nanosecondsPerCell);

  const household = generateHouseholdDocument({ scale: 1 });
  const largeDocumentElements = valuedCategories.reduce(
    (sum, category) => sum + ((household as unknown as Record<string, readonly unknown[]>)[category]?.length ?? 0),
    0,
  );
  const large = fixture(largeDocumentElements, 365, deepFreeze(household));
  const nextDay = localNoonOf(journalDateOfDay(journalDayNumber(large.endDate) + 1));
  const entriesBaselineMs = measure(rounds, () => large.journal, baselineEntries);
  // The first record after opening a document works on a journal just read and validated.
  // The journal as the application stores it (canonical), validated as the
  // container reader does: a fresh parse whose canonical parts it adopts.
  const storedText = JSON.stringify(parsePropertyJournal(JSON.parse(JSON.stringify(large.journal))));
  const parseMs = measure(rounds, () => JSON.parse(storedText) as unknown, (stored) => parsePropertyJournal(stored, { adopt: true }));
  // The same pass over a fresh parse of that text: the very objects the validation reads.
  const parsedEntriesBaselineMs = measure(rounds, () => JSON.parse(storedText) as PropertyJournal, baselineEntries);
  // The same pass freezing what it walks: the validated journal comes back deeply frozen.
  const frozenEntriesBaselineMs = measure(rounds, () => JSON.parse(storedText) as PropertyJournal, baselineFrozenEntries);
  const frozenValuesBaselineMs = measure(rounds, () => JSON.parse(storedText) as PropertyJournal, baselineFrozenValues);
  // A journal handed over by a caller that keeps its objects: everything is copied.
  const parseCopyMs = measure(rounds, () => JSON.parse(storedText) as unknown, (stored) => parsePropertyJournal(stored));
  const firstRecordMs = measure(
    rounds,
    () => parsePropertyJournal(JSON.parse(JSON.stringify(large.journal)), { adopt: true }),
    (journal) => recordJournalSnapshot(large.document, journal, nextDay),
  );
  const recorded = recordJournalSnapshot(large.document, large.journal, nextDay);
  const changed = {
    ...large.document,
    savingsAccountAssets: large.document.savingsAccountAssets.map((asset) => ({ ...asset, balance: asset.balance + 1 })),
  };
  const sameDayRecordMs = measure(rounds, () => recorded, (journal) => recordJournalSnapshot(changed, journal, nextDay));

  return {
    series,
    seriesToBaseline: largest.seriesMs / largest.baselineMs,
    convertedSeriesMs,
    linearitySpread: Math.max(...perCell) / Math.min(...perCell),
    largeDocumentElements,
    largeJournalDays: large.days,
    entriesBaselineMs,
    parsedEntriesBaselineMs,
    frozenEntriesBaselineMs,
    frozenValuesBaselineMs,
    parseMs,
    parseCopyMs,
    firstRecordMs,
    sameDayRecordMs,
    firstRecordToBaseline: firstRecordMs / entriesBaselineMs,
    sameDayRecordToBaseline: sameDayRecordMs / entriesBaselineMs,
  };
}

export function formatJournalBenchmark(result: JournalBenchmarkResult): string {
  const ratio = (value: number) => `${value.toFixed(2)}x`;
  const largest = result.series[result.series.length - 1];
  return [
    `history series of a daily journal (${largest.days} days x ${largest.elements} elements)`,
    `  series / bare pass over the same results:     ${ratio(result.seriesToBaseline)} (goal <= 5x)`,
    `  converted into another currency / bare pass:   ${ratio(result.convertedSeriesMs / largest.baselineMs)}`,
    `  time per day x element, highest / lowest size: ${ratio(result.linearitySpread)} (linear: near 1x)`,
    ...result.series.map(
      (size) =>
        `    ${String(size.days).padStart(4)} days x ${String(size.elements).padStart(3)} elements: ${ratio(size.seriesMs / size.baselineMs)} of its baseline, ${size.nanosecondsPerCell.toFixed(0)} ns per day x element`,
    ),
    `daily record of the large document (${result.largeDocumentElements} assets and loans, ${result.largeJournalDays}-day daily journal)`,
    `  first record after opening / pass over its entries: ${ratio(result.firstRecordToBaseline)} (goal <= 5x)`,
    `  same day again / pass over its entries:              ${ratio(result.sameDayRecordToBaseline)}`,
    `  validating the stored journal / pass over its entries: ${ratio(result.parseMs / result.entriesBaselineMs)} (goal <= 3x)`,
    `  the same / that pass over the freshly parsed entries it validates: ${ratio(result.parseMs / result.parsedEntriesBaselineMs)}`,
    `  the same / that pass also freezing every change and map (the journal comes back deeply frozen): ${ratio(result.parseMs / result.frozenEntriesBaselineMs)}`,
    `  floor: that pass also reading every value / pass over its entries: ${ratio(result.frozenValuesBaselineMs / result.entriesBaselineMs)}; validation / that floor: ${ratio(result.parseMs / result.frozenValuesBaselineMs)}`,
    `  the same, copying every object / pass over its entries: ${ratio(result.parseCopyMs / result.entriesBaselineMs)}`,
    `  (absolute, this machine: series ${largest.seriesMs.toFixed(0)} ms, its baseline ${largest.baselineMs.toFixed(0)} ms; entries pass ${result.entriesBaselineMs.toFixed(0)} ms, over the fresh parse ${result.parsedEntriesBaselineMs.toFixed(0)} ms, freezing it too ${result.frozenEntriesBaselineMs.toFixed(0)} ms, reading every value too ${result.frozenValuesBaselineMs.toFixed(0)} ms, validation ${result.parseMs.toFixed(0)} ms, first record ${result.firstRecordMs.toFixed(0)} ms, same day ${result.sameDayRecordMs.toFixed(1)} ms${sink === 0 ? "" : ""})`,
  ].join("\n");
}
