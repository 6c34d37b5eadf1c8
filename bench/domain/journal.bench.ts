// Property journal and daily history benchmarks.
//
// Run: npx vitest bench --run bench/domain/journal.bench.ts
//
// Each figure is printed as a ratio against a baseline measured in the same
// run over the same journal entries:
// - the history series of a daily journal (every element has a new result
//   every day) against a minimal pass that walks the same result entries day
//   by day and emits one entry per element and day;
// - one daily record of the large document (first record after loading, and
//   a rewrite of the same day) against one pass over every change and result
//   entry of its journal.
// The series is also timed at half the days and half the elements: the time
// per day x element should stay flat (linear work).

import { bench, describe } from "vitest";
import {
  createCashInvestmentAsset,
  createCryptoAsset,
  createOtherAsset,
  createOwner,
  createPersonalLoan,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../../web/document/factories";
import { buildHistorySeries } from "../../web/document/historySeries";
import { createEmptyJournalFiles, journalCategories, type JournalCategory } from "../../web/document/journalCategories";
import { selectTrackedProperties } from "../../web/document/journalEntries";
import { recordJournalSnapshot } from "../../web/document/journalRecording";
import { deepFreeze, journalDateOfDay, journalDayNumber, localNoonOf } from "../../web/document/journalValues";
import type { ExchangeRate, JournalElement, JournalFile, PropertyJournal, VoreviDocument } from "../../web/document/types";

const startDate = "2015-01-01";

// ---------------------------------------------------------------------------
// Data

interface Fixture {
  readonly document: VoreviDocument;
  readonly journal: PropertyJournal;
  readonly endDate: string;
  readonly elements: number;
  readonly days: number;
}

/** A document with `count` assets and loans spread over the ten families, on supports shared by two owners. */
function largeDocument(count: number): VoreviDocument {
  const owners = [{ ...createOwner("Ann"), id: "o1" }, { ...createOwner("Ben"), id: "o2" }];
  const supports = Array.from({ length: 10 }, (_, index) => ({
    ...createSupport("EUR"),
    id: `s${index}`,
    name: `Support ${index}`,
    ownerships: index % 2 === 0 ? [{ ownerId: "o1", percentage: 50 }, { ownerId: "o2", percentage: 50 }] : [],
  }));
  const document: Record<string, unknown> = {
    ...createVoreviDocument("en"),
    primaryCurrency: "EUR",
    owners,
    primaryOwnerId: "o1",
    supports,
    exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0.9, updatedAt: "" } as ExchangeRate },
  };
  const makers: [string, () => Record<string, unknown>][] = [
    ["realEstateAssets", () => ({ ...createRealEstateAsset(), currency: "EUR", currentValue: 250000, rentalIncome: 900, category: "rental" })],
    ["securitiesAssets", () => ({ ...createSecuritiesAsset(), currency: "USD", quantity: 10, currentValue: 120, yieldRate: 2 })],
    ["cryptoAssets", () => ({ ...createCryptoAsset(), currency: "USD", quantity: 0.5, currentValue: 30000 })],
    ["scpiAssets", () => ({ ...createScpiAsset(), currency: "EUR", shareCount: 20, resaleValuePerShare: 200, distributionRate: 4.5 })],
    ["savingsAccountAssets", () => ({ ...createSavingsAccountAsset(), currency: "EUR", balance: 5000, interestRate: 3 })],
    ["cashInvestmentAssets", () => ({ ...createCashInvestmentAsset(), currency: "EUR", balance: 2000, interestRate: 5 })],
    ["otherAssets", () => ({ ...createOtherAsset(), currency: "EUR", quantity: 1, currentValue: 800 })],
    ["realEstateLoanLiabilities", () => ({ ...createRealEstateLoan("EUR"), initialPrincipal: 200000, annualRate: 2, startDate: "2015-01-10" })],
    ["personalLoanLiabilities", () => ({ ...createPersonalLoan("EUR"), initialPrincipal: 10000, annualRate: 4, startDate: "2023-05-01" })],
  ];
  const collections = new Map<string, Record<string, unknown>[]>(makers.map(([key]) => [key, []]));
  for (let index = 0; index < count; index += 1) {
    const [key, make] = makers[index % makers.length];
    collections.get(key)?.push({ ...make(), id: `${key}-${index}`, name: `Item ${index}`, supportId: `s${index % 10}` });
  }
  for (const [key, records] of collections) document[key] = records;
  return deepFreeze(document as unknown as VoreviDocument);
}

/** A journal in which every element has a new result every day, and changing properties every 7 days. */
function dailyJournal(document: VoreviDocument, days: number): PropertyJournal {
  const files: Record<string, JournalFile> = { ...createEmptyJournalFiles() };
  const firstDay = journalDayNumber(startDate);
  const dates = Array.from({ length: days }, (_, index) => journalDateOfDay(firstDay + index));
  const wave = (seed: number, day: number) => Math.round((1000 + seed * 7 + Math.sin(day / 9 + seed) * 50) * 100) / 100;
  for (const category of journalCategories) {
    const elements: Record<string, JournalElement> = Object.create(null);
    const records = recordsOf(document, category);
    records.forEach(([identity, record], seed) => {
      const initial = selectTrackedProperties(category, record);
      const changes: Record<string, unknown> = Object.create(null);
      const results: Record<string, unknown> = Object.create(null);
      const hasResults = ["portfolio", "owners"].includes(category) || /Assets$|Liabilities$/.test(category);
      dates.forEach((date, day) => {
        if (day > 0 && day % 7 === 0 && "name" in initial) changes[date] = { name: `${String(initial.name)} ${day}` };
        if (hasResults) {
          results[date] = category.endsWith("Liabilities")
            ? { unallocatedDebt: wave(seed, day), remainingPrincipal: wave(seed, day) }
            : { netValue: wave(seed, day), annualNetPassiveIncome: day === 0 ? 10 : wave(seed, day) / 100 };
        }
      });
      // The last change leaves the element with the document's current properties.
      const lastName = Object.keys(changes).pop();
      if (lastName !== undefined) changes[lastName] = { name: initial.name };
      elements[identity] = { initial, changes, ...(hasResults ? { results } : {}) } as unknown as JournalElement;
    });
    files[category] = { schemaVersion: 1, elements };
  }
  return deepFreeze({ files });
}

function recordsOf(document: VoreviDocument, category: JournalCategory): [string, Readonly<Record<string, unknown>>][] {
  if (category === "portfolio") return [["portfolio", { primaryCurrency: document.primaryCurrency, primaryOwnerId: document.primaryOwnerId }]];
  if (category === "exchangeRates") return Object.values(document.exchangeRates).map((r) => [`${r.from}/${r.to}`, r]);
  if (category === "preciousMetalPrices") return [];
  return ((document as unknown as Record<string, unknown>)[category] as { id: string }[]).map((record) => [record.id, record]);
}

function fixture(elements: number, days: number): Fixture {
  const document = largeDocument(elements);
  const journal = dailyJournal(document, days);
  return { document, journal, elements, days, endDate: journalDateOfDay(journalDayNumber(startDate) + days - 1) };
}

/** A new journal object over the same (frozen) files: nothing cached for it, nothing cached for its elements' readers beyond their sorted dates. */
function freshJournal(journal: PropertyJournal): PropertyJournal {
  const files: Record<string, JournalFile> = {};
  for (const [category, file] of Object.entries(journal.files)) {
    const elements: Record<string, JournalElement> = Object.create(null);
    for (const [identity, element] of Object.entries(file.elements)) elements[identity] = { ...element };
    files[category] = { ...file, elements };
  }
  return { files };
}

// ---------------------------------------------------------------------------
// Baselines

/** Walks every element's result entries day by day and emits one entry per element and day. */
function baselineSeries(journal: PropertyJournal, days: number): number {
  const walkers = Object.values(journal.files).flatMap((file) =>
    Object.entries(file.elements).map(([id, element]) => {
      const results = (element.results ?? {}) as Record<string, Record<string, unknown>>;
      return { id, dates: Object.keys(results), results, index: 0, value: 0 };
    }),
  );
  const firstDay = journalDayNumber(startDate);
  let emitted = 0;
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
    emitted += entries.length;
  }
  return emitted;
}

/** One pass over every change and result entry of a journal. */
function baselineEntries(journal: PropertyJournal): number {
  let touched = 0;
  for (const file of Object.values(journal.files)) {
    for (const element of Object.values(file.elements)) {
      for (const map of [element.changes, element.results ?? {}]) {
        for (const date of Object.keys(map)) touched += Object.keys(map[date]).length;
      }
    }
  }
  return touched;
}

// ---------------------------------------------------------------------------
// Timing

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(runs: number, run: () => void): number {
  const samples: number[] = [];
  for (let index = 0; index < runs; index += 1) {
    const start = performance.now();
    run();
    samples.push(performance.now() - start);
  }
  return median(samples);
}

function report(label: string, subject: number, baseline: number): void {
  console.log(`${label.padEnd(58)} ${subject.toFixed(1).padStart(8)} ms  baseline ${baseline.toFixed(1).padStart(7)} ms  ratio ${(subject / baseline).toFixed(2)}x`);
}

function measureSeries(data: Fixture, runs: number): { subject: number; baseline: number } {
  const baseline = time(runs, () => baselineSeries(data.journal, data.days));
  const subject = time(runs, () => buildHistorySeries(freshJournal(data.journal), "EUR", data.endDate));
  return { subject, baseline };
}

describe("property journal and daily history", () => {
  console.log("\nProperty journal and daily history (10 years daily, 300 elements)");
  const perCell = (data: Fixture, ms: number) => (ms * 1e6) / (data.days * data.elements);

  // Smallest first; each fixture is dropped before the next is built.
  const sizes: [number, number][] = [
    [150, 1827],
    [300, 1827],
    [150, 3653],
    [300, 3653],
  ];
  const lines: string[] = [];
  let large: Fixture | undefined;
  for (const [elements, days] of sizes) {
    const data = fixture(elements, days);
    const measured = measureSeries(data, 3);
    lines.push(
      `  ${String(days).padStart(4)} days x ${String(elements).padStart(3)} elements: ${perCell(data, measured.subject).toFixed(0).padStart(5)} ns  (baseline ${perCell(data, measured.baseline).toFixed(0)} ns)  ratio ${(measured.subject / measured.baseline).toFixed(2)}x`,
    );
    if (elements === 300 && days === 3653) {
      large = data;
      report("history series, 3653 days x 300 elements", measured.subject, measured.baseline);
      const converted = time(3, () => buildHistorySeries(freshJournal(data.journal), "USD", data.endDate));
      report("history series converted into another currency", converted, measured.baseline);
    }
  }
  console.log(`linearity: nanoseconds per day x element (should stay flat)\n${lines.join("\n")}`);

  const data = large as Fixture;
  const entriesBaseline = time(5, () => baselineEntries(data.journal));
  const nextDay = localNoonOf(journalDateOfDay(journalDayNumber(data.endDate) + 1));
  const firstRecord = time(5, () => recordJournalSnapshot(data.document, freshJournal(data.journal), nextDay));
  report("daily record of the large document, first after loading", firstRecord, entriesBaseline);
  const recorded = recordJournalSnapshot(data.document, data.journal, nextDay);
  const changed = {
    ...data.document,
    savingsAccountAssets: data.document.savingsAccountAssets.map((asset) => ({ ...asset, balance: asset.balance + 1 })),
  };
  const rewrite = time(5, () => recordJournalSnapshot(changed, recorded, nextDay));
  report("daily record of the large document, same day again", rewrite, entriesBaseline);

  bench("daily record of the large document, same day again", () => {
    recordJournalSnapshot(changed, recorded, nextDay);
  }, { iterations: 5, time: 0 });
});
