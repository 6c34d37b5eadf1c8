// Document container benchmark: packing and reading the large household
// document (2,000 positions) with ten years of property journal and 50
// pictures, each against fflate zipping or unzipping the very same entries in
// the same run.
//
// Figures, each the fastest of a few rounds:
// - archive layer: our packer against fflate's zipSync of the same entries;
//   our checked reader (directory checks, bounded inflation, checksums)
//   against fflate's unzipSync of the same bytes;
// - whole container: writeVoreviContainer (normalise, record today, extract
//   and hash pictures, JSON, pack) against zipSync of its entries, and
//   readVoreviContainer (all of the above checks, strict JSON, journal
//   validation, pictures, normalisation, the ten-year daily history) against
//   unzipSync of the file, measured on its own and again taken in turn with
//   unzipSync in the same rounds, next to the floor of any reader of the
//   format (unzip, decode and JSON.parse of every entry, nothing checked);
//   then readVoreviContainer of the document at twice the size against the
//   single one, the two read alternately; last the read and the floor again
//   without entry workers.
// The reader hands each entry's inflation, checksum and strict-JSON check to
// entry workers as it does in the window (Node's worker threads stand in for
// Web Workers) and parses and validates entries while others are in work.
// Run: node bench/files/container.run.mjs
// Goals: the archive layer within 1.5x of fflate; readVoreviContainer within
// 3x of unzipSync and within 2x of the floor taken in the same rounds; the
// doubled document at most 2.2x the single one.

import { unzipSync, zipSync } from "fflate";
import { createEmptyJournalFiles, journalCategories, type JournalCategory } from "../../web/document/journalCategories";
import { selectTrackedProperties } from "../../web/document/journalEntries";
import { journalDateOfDay, journalDayNumber, toJournalDate } from "../../web/document/journalValues";
import { normalizeVoreviDocument } from "../../web/document/normalize";
import type { JournalElement, JournalFile, PropertyJournal, VoreviDocument } from "../../web/document/types";
import { readVoreviContainer, writeVoreviContainer } from "../../web/files/container";
import { setEntryWorkerFactory } from "../../web/files/containerWorkers";
import { packZipEntries, readZipArchive } from "../../web/files/containerZip";
import { generateHouseholdDocument } from "../domain/generator";
import { nodeEntryWorker } from "./nodeEntryWorkers";

const journalYears = 10;
const pictureCount = 50;
const pictureBytes = 48 * 1024;

/** Pseudo-random JPEG-looking bytes (photos hardly compress). */
function picture(seed: number): string {
  const bytes = new Uint8Array(pictureBytes);
  let state = seed * 2654435761 + 1;
  for (let index = 0; index < bytes.length; index += 1) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[index] = state >>> 24;
  }
  bytes.set([0xff, 0xd8, 0xff, 0xe0]);
  return `data:image/jpeg;base64,${Buffer.from(bytes).toString("base64")}`;
}

function sourcesOf(document: VoreviDocument, category: JournalCategory): [string, Readonly<Record<string, unknown>>][] {
  if (category === "portfolio") return [["portfolio", { primaryCurrency: document.primaryCurrency, primaryOwnerId: document.primaryOwnerId }]];
  if (category === "exchangeRates") return Object.values(document.exchangeRates).map((entry) => [`${entry.from}/${entry.to}`, { ...entry }]);
  if (category === "preciousMetalPrices") {
    return Object.values(document.preciousMetalPrices).map((entry) => [`${entry.metal}/${entry.currency}`, { ...entry }]);
  }
  return ((document as unknown as Record<string, readonly { id: string }[]>)[category] ?? []).map((record) => [record.id, record]);
}

/**
 * A ten-year journal ending yesterday: every valued element gets new results
 * every week and a renamed-and-restored property every month (the last
 * change leaves the document's current properties).
 */
function tenYearJournal(document: VoreviDocument): PropertyJournal {
  const lastDay = journalDayNumber(toJournalDate()) - 1;
  const firstDay = lastDay - journalYears * 365;
  const files: Record<string, JournalFile> = { ...createEmptyJournalFiles() };
  const wave = (seed: number, day: number) => Math.round((1000 + seed * 7 + Math.sin(day / 9 + seed) * 50) * 100) / 100;
  for (const category of journalCategories) {
    const elements: Record<string, JournalElement> = Object.create(null);
    const withResults = /Assets$|Liabilities$/.test(category) || category === "portfolio" || category === "owners";
    sourcesOf(document, category).forEach(([identity, record], seed) => {
      const initial = selectTrackedProperties(category, record);
      const changes: Record<string, unknown> = {};
      const results: Record<string, unknown> = {};
      for (let day = firstDay; day <= lastDay; day += 1) {
        const offset = day - firstDay;
        const date = journalDateOfDay(day);
        if (offset > 0 && offset % 30 === 0 && typeof initial.name === "string") changes[date] = { name: `${initial.name} ${offset}` };
        if (withResults && offset % 7 === 0) {
          results[date] = category.endsWith("Liabilities")
            ? { remainingPrincipal: wave(seed, offset), unallocatedDebt: wave(seed, offset) }
            : { annualNetPassiveIncome: wave(seed, offset) / 100, netValue: wave(seed, offset) };
        }
      }
      const lastChange = Object.keys(changes).pop();
      if (lastChange !== undefined) changes[lastChange] = { name: initial.name };
      elements[identity] = { initial, changes, ...(withResults ? { results } : {}) } as unknown as JournalElement;
    });
    files[category] = { schemaVersion: 1, elements };
  }
  return { files };
}

function largeDocument(scale = 1): VoreviDocument {
  const household = generateHouseholdDocument({ scale });
  const pictures = Array.from({ length: pictureCount }, (_, index) => picture(index));
  const withPictures = {
    ...household,
    realEstateAssets: household.realEstateAssets.map((asset, index) => ({ ...asset, imageDataUrl: pictures[index % pictureCount] })),
    owners: household.owners.map((owner, index) => ({ ...owner, imageDataUrl: pictures[index] })),
  };
  return normalizeVoreviDocument({ ...withPictures, propertyJournal: tenYearJournal(withPictures) });
}

/** The file bytes of the large document (at the given scale), as the benchmarks read them. */
export async function largeContainerBytes(scale = 1): Promise<Uint8Array> {
  return writeVoreviContainer(largeDocument(scale));
}

async function fastest(rounds: number, run: () => unknown | Promise<unknown>): Promise<number> {
  await run(); // warm-up
  const times: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
  }
  return Math.min(...times);
}

export interface ContainerBenchmarkResult {
  readonly fileBytes: number;
  readonly uncompressedBytes: number;
  readonly entries: number;
  readonly packArchive: number;
  readonly zipBaseline: number;
  readonly readArchive: number;
  readonly unzipBaseline: number;
  readonly writeContainer: number;
  readonly readContainer: number;
  /** unzipSync, the floor (`parsedEntriesFloor`) and readVoreviContainer, taken in turn in the same rounds. */
  readonly unzipAlongside: number;
  readonly floorAlongside: number;
  readonly readBesideUnzip: number;
  /** readVoreviContainer of the document at twice the size (positions, loans, supports; same journal span). */
  readonly readDoubledContainer: number;
  /** readVoreviContainer of the single document, read alternately with the doubled one. */
  readonly readAlongside: number;
  readonly doubledFileBytes: number;
  /** unzipSync, the floor and readVoreviContainer without entry workers, taken in turn. */
  readonly unzipWithoutWorkers: number;
  readonly floorWithoutWorkers: number;
  readonly readWithoutWorkers: number;
}

/**
 * The fastest run of each of some readings, taken in turn after one warm-up
 * each, so that all meet the same heap and the same machine load.
 */
async function fastestInTurn(rounds: number, runs: readonly (() => unknown | Promise<unknown>)[]): Promise<number[]> {
  for (const run of runs) await run();
  const times = runs.map(() => [] as number[]);
  for (let round = 0; round < rounds; round += 1) {
    for (const [index, run] of runs.entries()) {
      const start = performance.now();
      await run();
      times[index].push(performance.now() - start);
    }
  }
  return times.map((list) => Math.min(...list));
}

const floorDecoder = new TextDecoder("utf-8", { fatal: true });

/**
 * The least any reader of this format does before it can check anything:
 * unzip the file and decode and parse every JSON entry (no checksum, no
 * repeated-name check, no validation, no history, no normalisation).
 */
function parsedEntriesFloor(bytes: Uint8Array): number {
  let members = 0;
  for (const [name, content] of Object.entries(unzipSync(bytes))) {
    if (name.endsWith(".json")) members += Object.keys(JSON.parse(floorDecoder.decode(content)) as object).length;
  }
  return members;
}

export async function runContainerBenchmark(rounds = 3): Promise<ContainerBenchmarkResult> {
  // The reader hands the entries' inflation and checks to workers, as it
  // does in the window; Node's worker threads stand in for Web Workers.
  setEntryWorkerFactory(nodeEntryWorker);
  const document = largeDocument();
  const bytes = await writeVoreviContainer(document);
  const entries = Object.entries(unzipSync(bytes));
  const asObject = () => Object.fromEntries(entries);
  {
    const checked = await readVoreviContainer(bytes);
    if (checked.document.realEstateAssets.length !== document.realEstateAssets.length) throw new Error("the container lost assets");
  }

  const result = {
    fileBytes: bytes.length,
    uncompressedBytes: entries.reduce((sum, [, content]) => sum + content.length, 0),
    entries: entries.length,
    packArchive: await fastest(rounds, () => packZipEntries(entries)),
    zipBaseline: await fastest(rounds, () => zipSync(asObject(), { level: 6 })),
    readArchive: await fastest(rounds, () => readZipArchive(bytes)),
    unzipBaseline: await fastest(rounds, () => unzipSync(bytes)),
    writeContainer: await fastest(rounds, () => writeVoreviContainer(document)),
  };
  const readContainer = await fastest(rounds, () => readVoreviContainer(bytes));
  // The goal's ratio again, with the unzip, the floor and the read taken in
  // turn in the same rounds, so that a machine whose speed drifts over the
  // minutes of the run slows all three alike.
  const [unzipAlongside, floorAlongside, readBesideUnzip] = await fastestInTurn(rounds, [
    () => unzipSync(bytes),
    () => parsedEntriesFloor(bytes),
    () => readVoreviContainer(bytes),
  ]);
  // For the ratio between them, the single and the doubled document are read
  // alternately, the same number of times, so that both meet the same heap.
  const doubledBytes = await writeVoreviContainer(largeDocument(2));
  const [readAlongside, readDoubledContainer] = await fastestInTurn(rounds, [
    () => readVoreviContainer(bytes),
    () => readVoreviContainer(doubledBytes),
  ]);
  // The same in the page's thread alone (where there are no workers).
  setEntryWorkerFactory(undefined);
  const [unzipWithoutWorkers, floorWithoutWorkers, readWithoutWorkers] = await fastestInTurn(rounds, [
    () => unzipSync(bytes),
    () => parsedEntriesFloor(bytes),
    () => readVoreviContainer(bytes),
  ]);
  return {
    ...result,
    unzipWithoutWorkers,
    floorWithoutWorkers,
    readWithoutWorkers,
    readContainer,
    unzipAlongside,
    floorAlongside,
    readBesideUnzip,
    readAlongside,
    readDoubledContainer,
    doubledFileBytes: doubledBytes.length,
  };
}

export function formatContainerBenchmark(result: ContainerBenchmarkResult): string {
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  const ratio = (value: number, baseline: number) => `${(value / baseline).toFixed(2)}x`;
  const mib = (value: number) => `${(value / 1048576).toFixed(1)} MiB`;
  return [
    `container: ${result.entries} entries, ${mib(result.uncompressedBytes)} unpacked, ${mib(result.fileBytes)} on disk`,
    `pack (archive layer)   ${ms(result.packArchive)}  vs fflate zipSync ${ms(result.zipBaseline)}  ratio ${ratio(result.packArchive, result.zipBaseline)}  (goal <= 1.5x)`,
    `read (archive layer)   ${ms(result.readArchive)}  vs fflate unzipSync ${ms(result.unzipBaseline)}  ratio ${ratio(result.readArchive, result.unzipBaseline)}  (goal <= 1.5x)`,
    `writeVoreviContainer   ${ms(result.writeContainer)}  vs fflate zipSync ${ms(result.zipBaseline)}  ratio ${ratio(result.writeContainer, result.zipBaseline)}`,
    `readVoreviContainer    ${ms(result.readContainer)}  vs fflate unzipSync ${ms(result.unzipBaseline)}  ratio ${ratio(result.readContainer, result.unzipBaseline)}  (goal <= 3x)`,
    `  taken in turn in the same rounds: unzipSync ${ms(result.unzipAlongside)}, readVoreviContainer ${ms(result.readBesideUnzip)}  ratio ${ratio(result.readBesideUnzip, result.unzipAlongside)}  (goal <= 3x)`,
    `  floor of any reader of the format (unzipSync, then UTF-8 decoding and JSON.parse of every entry, nothing checked) ${ms(result.floorAlongside)}  ratio ${ratio(result.floorAlongside, result.unzipAlongside)}`,
    `  readVoreviContainer against that floor in the same rounds: ${ms(result.readBesideUnzip)} / ${ms(result.floorAlongside)}  ratio ${ratio(result.readBesideUnzip, result.floorAlongside)}  (goal <= 2x) ${result.readBesideUnzip <= 2 * result.floorAlongside ? "met" : "missed"}`,
    `  without entry workers (everything in the page's thread), in turn: unzipSync ${ms(result.unzipWithoutWorkers)}, floor ${ms(result.floorWithoutWorkers)}, readVoreviContainer ${ms(result.readWithoutWorkers)}  ratio to the floor ${ratio(result.readWithoutWorkers, result.floorWithoutWorkers)}  (goal <= 2x) ${result.readWithoutWorkers <= 2 * result.floorWithoutWorkers ? "met" : "missed"}`,
    `readVoreviContainer of the document twice as large (${mib(result.doubledFileBytes)} on disk)  ${ms(result.readDoubledContainer)}  vs the single one read alternately with it (${ms(result.readAlongside)})  ratio ${ratio(result.readDoubledContainer, result.readAlongside)}  (goal <= 2.2x)`,
  ].join("\n");
}
