// The ".nestkeep" document container (format version 7): a ZIP archive with
// "manifest.json", "vorevi.json" (the document without its in-memory
// derivations and with pictures replaced by references), the sixteen files
// of the property journal and one entry per distinct picture.
//
// The writer normalises the document, records today in its journal and packs
// it. The reader accepts a plain JSON document and containers of versions 1
// to 7, checks everything before trusting it (see containerZip.ts for the
// archive checks) and returns a normalised document with its journal and
// history. Every failure is a `NestkeepContainerError`.

import { domainRules, type DomainRules } from "../app/domainRules";
import { PRODUCT_VERSION } from "../app/identity";
import { parseCheckedJsonInSteps, parseStrictJson, parseStrictJsonInSteps } from "../assistant/strictJson";
import { backfillCompletedOccurrenceAmounts } from "../budget/month";
import { convertLegacyHistory, seedJournalFromDocument } from "../document/historyLegacy";
import { todayIsoDate } from "../document/dates";
import { buildHistorySeries, buildHistorySeriesInSteps } from "../document/historySeries";
import { isJournalCategory, journalCategories, journalFilePaths, type JournalCategory } from "../document/journalCategories";
import { recordDocumentInJournal } from "../document/journalDocument";
import { recordJournalSnapshot } from "../document/journalRecording";
import { journalDateRange } from "../document/journalElements";
import { journalDayNumber, localNoonOf, toJournalDate } from "../document/journalValues";
import { normalizeCurrencyCode } from "../document/money";
import { documentPictureValues, normalizeVoreviDocument, normalizeVoreviDocumentInSteps } from "../document/normalize";
import { pictureLimitProblem } from "../document/normalizePictures";
import { normalizeDocumentSettings } from "../document/normalizeRecords";
import { parsePropertyJournal, parsePropertyJournalInSteps, validateJournalFileAhead } from "../document/storedJournal";
import type { VoreviDocument } from "../document/types";
import { NestkeepContainerError, PictureResourceError, pictureContainerError, type NestkeepContainerErrorCode } from "./containerErrors";
import { extractPictures, restorePictures, type PictureCatalog } from "./containerPictures";
import { assertSafeArchivePath, isZipData, packZipEntries, readZipArchive, readZipArchiveInSteps, type ArchiveEntries } from "./containerZip";
import { isRecord } from "../shared/objects";
import { Pacer } from "./pacing";
import { takeCheckedJsonText } from "./containerWorkers";

export { checkArchiveEntries, checkZipDirectory, assertSafeArchivePath, isZipData } from "./containerZip";
export { detectPictureType, extractPictures, restorePictures } from "./containerPictures";

/** The container format this application writes. */
export const containerFormatVersion = 7;
export const manifestEntryName = "manifest.json";
export const documentEntryName = "vorevi.json";

export interface ContainerManifest {
  readonly format: "nestkeep";
  readonly formatVersion: number;
  readonly document: string;
  /** Version 2: the path of the history list; versions 3 to 7: {files: category -> path, ...}. */
  readonly history?: unknown;
  readonly pictures?: unknown;
  readonly createdWith: string;
}

export interface VoreviContainerReadResult {
  readonly document: VoreviDocument;
  readonly sourceFormat: "json" | "zip";
  /** True for a plain JSON document and for containers of versions 1 and 2. */
  readonly converted?: true;
}

function fail(code: NestkeepContainerErrorCode, message: string, cause?: unknown): never {
  throw new NestkeepContainerError(code, message, cause);
}

function hasOwn(value: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(value, key);
}

const utf8 = new TextDecoder("utf-8", { fatal: true });
const encoder = new TextEncoder();

/**
 * Strict JSON of an entry: UTF-8 without invalid sequences, standard JSON, no
 * repeated member name. Any failure is the given code with "The Nestkeep JSON
 * content is invalid.".
 */
export function parseContainerJson(bytes: Uint8Array, code: NestkeepContainerErrorCode): unknown {
  const ahead = parsedAhead.get(bytes);
  if (ahead !== undefined) {
    // Taken once: a second reading of the same bytes gets objects of its own.
    parsedAhead.delete(bytes);
    if (!ahead.ok) return fail(code, "The Nestkeep JSON content is invalid.", ahead.error);
    // A journal file validated ahead is adopted (frozen in place): it serves as a journal file only.
    if (!ahead.journal || code === "invalid_history") return ahead.value;
  }
  try {
    return parseEntryJson(bytes);
  } catch (error) {
    return fail(code, "The Nestkeep JSON content is invalid.", error);
  }
}

/** Strict JSON of an entry's bytes; throws the decoder's or the strict reader's error. */
function parseEntryJson(bytes: Uint8Array): unknown {
  // An entry worker decoded and checked it already: plain JSON.parse gives the strict result.
  const checked = takeCheckedJsonText(bytes);
  if (checked !== undefined) {
    if (checked.error !== undefined) throw checked.error;
    return JSON.parse(checked.text ?? utf8.decode(bytes));
  }
  return parseStrictJson(utf8.decode(bytes));
}

/**
 * JSON entries parsed while the other entries were still being unpacked (a
 * read in one go), with their outcome: `parseContainerJson` takes the result
 * or fails with the error at the very point where it would have parsed them.
 */
const parsedAhead = new WeakMap<Uint8Array, { readonly ok: true; readonly value: unknown; readonly journal: boolean } | { readonly ok: false; readonly error: unknown }>();

const journalCategoryOfPath = new Map<string, JournalCategory>(journalFilePaths.map(([category, path]) => [path, category] as const));

function parseAhead(name: string, content: Uint8Array): void {
  if (!name.endsWith(".json")) return;
  let value: unknown;
  try {
    value = parseEntryJson(content);
  } catch (error) {
    parsedAhead.set(content, { ok: false, error });
    return;
  }
  // A journal file is validated too (see `validateJournalFileAhead`).
  const category = journalCategoryOfPath.get(name);
  parsedAhead.set(content, { ok: true, value, journal: category !== undefined });
  if (category !== undefined) validateJournalFileAhead(category, value);
}

const invalidStructure = "The Nestkeep manifest has an invalid structure.";

// Characters parsed in one piece of a read in steps: a quarter of a million
// keeps a piece well under the page's slice even on a busy machine.
const stepPieceChars = 1 << 18;

/** `parseContainerJson` in pieces, `pause` awaited between them (see `parseStrictJsonInSteps`). */
async function parseContainerJsonInSteps(bytes: Uint8Array, code: NestkeepContainerErrorCode, pause: () => Promise<void>): Promise<unknown> {
  const checked = takeCheckedJsonText(bytes);
  try {
    if (checked !== undefined) {
      if (checked.error !== undefined) throw checked.error;
      return await parseCheckedJsonInSteps(checked.text ?? utf8.decode(bytes), pause, stepPieceChars);
    }
    return await parseStrictJsonInSteps(utf8.decode(bytes), pause, stepPieceChars);
  } catch (error) {
    return fail(code, "The Nestkeep JSON content is invalid.", error);
  }
}

/** The manifest, checked for its format, version and fields. */
export function parseContainerManifest(bytes: Uint8Array): ContainerManifest {
  const manifest = parseContainerJson(bytes, "invalid_manifest");
  if (!isRecord(manifest) || manifest.format !== "nestkeep") fail("invalid_manifest", invalidStructure);
  const version = manifest.formatVersion;
  if (typeof version === "number" && Number.isSafeInteger(version) && version > containerFormatVersion) {
    fail("newer_version", `This Nestkeep file requires a newer application version (container ${version}).`);
  }
  if (typeof manifest.document !== "string" || typeof manifest.createdWith !== "string") fail("invalid_manifest", invalidStructure);
  if (version === 1) return manifest as unknown as ContainerManifest;
  if (typeof version !== "number" || !Number.isInteger(version) || version < 2 || version > containerFormatVersion) {
    fail("unsupported_version", `Unsupported Nestkeep container version: ${String(version)}.`);
  }
  const historyValid =
    version === 2 ? typeof manifest.history === "string" : isRecord(manifest.history) && isRecord(manifest.history.files);
  if (!isRecord(manifest.pictures) || !historyValid) {
    fail("invalid_manifest", "The Nestkeep manifest has an invalid history or picture catalog.");
  }
  return manifest as unknown as ContainerManifest;
}

// ---------------------------------------------------------------------------
// Finalising

/** Normalisation as the container applies it: the rules decide the reference country. */
function normalizeForContainer(value: unknown, rules: DomainRules): VoreviDocument {
  return normalizeVoreviDocument(value, { referenceCountry: rules.referenceCountry });
}

/** The document's structure refused: a container error passes unchanged, anything else is "invalid_document". */
function structureFailure(error: unknown): never {
  if (error instanceof NestkeepContainerError) throw error;
  return fail("invalid_document", "The Nestkeep document has an invalid structure.", error);
}

/**
 * `finalizeLoadedDocument` of a document that carries its validated journal,
 * normalised in steps with `pause` awaited between them. Same result and
 * failures.
 */
async function finalizeJournalDocumentInSteps(parsed: Record<string, unknown>, pause: () => Promise<void>, rules: DomainRules = domainRules): Promise<VoreviDocument> {
  try {
    const normalized = await normalizeVoreviDocumentInSteps(parsed, { referenceCountry: rules.referenceCountry }, pause);
    await pause();
    return backfillCompletedOccurrenceAmounts(normalized, { goalPlanner: rules.goalPlanner });
  } catch (error) {
    return structureFailure(error);
  }
}

/**
 * A parsed document as the workspace receives it: normalised, with a
 * validated journal (built from the legacy history when the document had
 * none, with today recorded), its history and the budgets' amount snapshots.
 * `rules` are the application's domain rules unless the caller passes others.
 */
export function finalizeLoadedDocument(parsed: unknown, now: Date = new Date(), rules: DomainRules = domainRules): VoreviDocument {
  const planner = { goalPlanner: rules.goalPlanner };
  if (!isRecord(parsed)) fail("invalid_document", "The Nestkeep document has an invalid structure.");
  try {
    if (parsed.propertyJournal !== undefined) {
      return backfillCompletedOccurrenceAmounts(normalizeForContainer(parsed, rules), planner);
    }
    const conversion = convertLegacyHistory(parsed, normalizeCurrencyCode(parsed.primaryCurrency));
    const normalized = normalizeForContainer(parsed, rules);
    // A history written in a time zone ahead of this one (or under a clock
    // set forward) may end after today. Refusing it would make the file
    // impossible to open: the first day is then recorded on that last date,
    // which stays open for rewriting, and the history still ends today.
    const today = toJournalDate(now);
    const lastLegacyDate = [conversion.coverage.at(-1)?.date, journalDateRange(conversion.files).last]
      .filter((date): date is string => date !== undefined)
      .reduce<string | undefined>((latest, date) => (latest === undefined || date > latest ? date : latest), undefined);
    const moment = lastLegacyDate !== undefined && lastLegacyDate > today ? localNoonOf(lastLegacyDate) : now;
    const seeded = seedJournalFromDocument(normalized, conversion, moment);
    const journal = recordJournalSnapshot(normalized, seeded, moment);
    const history = buildHistorySeries(journal, normalized.primaryCurrency, today);
    return backfillCompletedOccurrenceAmounts({ ...normalized, propertyJournal: journal, history }, planner);
  } catch (error) {
    return structureFailure(error);
  }
}

// ---------------------------------------------------------------------------
// Writing

const loanCollections = ["realEstateLoanLiabilities", "personalLoanLiabilities"] as const;

/** The document as "vorevi.json" holds it: no history, no journal, no loan history. */
function storedDocumentForm(document: VoreviDocument): Record<string, unknown> {
  const { history: _history, propertyJournal: _journal, ...rest } = document;
  const stored: Record<string, unknown> = { ...rest };
  for (const collection of loanCollections) {
    stored[collection] = document[collection].map(({ history: _loanHistory, ...loan }) => loan);
  }
  return stored;
}

function jsonBytes(value: unknown, indent?: number): Uint8Array {
  return encoder.encode(JSON.stringify(value, null, indent));
}

/**
 * The file's bytes for the document: the document stamped with the time
 * stamp, finalised, recorded for today, then packed with its journal files
 * and pictures. The open document itself is never changed. A failure of the
 * day's journal write reaches the caller unchanged; every other failure is a
 * `NestkeepContainerError`.
 */
export async function writeVoreviContainer(document: VoreviDocument, timeStamp: string = new Date().toISOString()): Promise<Uint8Array> {
  // The normaliser removes a picture it cannot keep; on a save that would
  // lose the user's picture without a word, so a picture beyond the limits
  // refuses the save instead (pictures it only repairs are saved repaired).
  const pictureProblem = pictureLimitProblem(documentPictureValues(document));
  if (pictureProblem === "too_large") throw pictureContainerError(new PictureResourceError("invalid", "A picture exceeds the maximum allowed size."));
  if (pictureProblem === "limits_exceeded") throw pictureContainerError(new PictureResourceError("invalid", "The picture resource limits are exceeded."));
  const finalized = finalizeLoadedDocument({ ...document, updatedAt: timeStamp });
  const recorded = recordDocumentInJournal(finalized);
  const journal = recorded.propertyJournal;
  if (journal === undefined) return fail("invalid_history", "Invalid property journal.");
  const { files: journalFiles, ...journalFields } = journal;

  let extracted: Awaited<ReturnType<typeof extractPictures>>;
  try {
    extracted = await extractPictures(storedDocumentForm(recorded));
  } catch (error) {
    if (error instanceof PictureResourceError) throw pictureContainerError(error);
    throw error;
  }

  const manifest = {
    format: "nestkeep",
    formatVersion: containerFormatVersion,
    document: documentEntryName,
    history: { files: Object.fromEntries(journalFilePaths), ...journalFields },
    pictures: extracted.catalog,
    createdWith: PRODUCT_VERSION,
  };
  try {
    const entries: [string, Uint8Array][] = [
      [manifestEntryName, jsonBytes(manifest, 2)],
      [documentEntryName, jsonBytes(extracted.document, 2)],
      ...journalFilePaths.map(([category, path]) => [path, jsonBytes(journalFiles[category])] as [string, Uint8Array]),
      ...extracted.files.map(([path, bytes]) => [path, bytes] as [string, Uint8Array]),
    ];
    const instant = new Date(timeStamp);
    return packZipEntries(entries, instant);
  } catch (error) {
    return fail("corrupt_archive", "The Nestkeep archive could not be created.", error);
  }
}

// ---------------------------------------------------------------------------
// Reading

async function withPictures(document: unknown, catalog: unknown, entries: ArchiveEntries, pacer?: Pacer): Promise<unknown> {
  try {
    return await restorePictures(document, catalog, entries, pacer === undefined ? undefined : () => pacer.pause(validatedAt));
  } catch (error) {
    if (error instanceof PictureResourceError) throw pictureContainerError(error);
    throw error;
  }
}

/** Paths of the catalogue entries; each must be an object with a safe text path. */
function catalogPaths(catalog: PictureCatalog | undefined, message: string): string[] {
  return Object.values(catalog ?? {}).map((entry: unknown) => {
    if (!isRecord(entry) || typeof entry.path !== "string") fail("invalid_manifest", message);
    assertSafeArchivePath(entry.path);
    return entry.path;
  });
}

async function readVersion2(manifest: ContainerManifest, entries: ArchiveEntries): Promise<VoreviDocument> {
  const historyPath = manifest.history as string;
  assertSafeArchivePath(historyPath);
  const historyBytes = entries.get(historyPath);
  if (historyBytes === undefined) fail("missing_history", `The Nestkeep archive does not contain ${historyPath}.`);
  const document = parseContainerJson(entries.get(manifest.document) as Uint8Array, "invalid_document");
  if (!isRecord(document) || hasOwn(document, "history")) fail("invalid_document", "vorevi.json has an invalid version 2 structure.");
  const history = parseContainerJson(historyBytes, "invalid_history");
  if (!Array.isArray(history)) fail("invalid_history", "history.json must contain an array.");
  const declared = new Set([manifestEntryName, manifest.document, historyPath, ...catalogPaths(manifest.pictures as PictureCatalog, "The picture catalog is invalid.")]);
  for (const name of entries.keys()) {
    if (!declared.has(name)) fail("invalid_manifest", `The archive contains an undeclared file: ${name}.`);
  }
  const restored = (await withPictures(document, manifest.pictures, entries)) as Record<string, unknown>;
  return finalizeLoadedDocument({ ...restored, history });
}

// Shares of the whole read, for progress: unpacking, parsing the entries,
// validating the journal, the daily history, the rest.
const unpackedAt = 0.3;
const parsedAt = 0.5;
const validatedAt = 0.7;
const historyAt = 0.95;

async function readJournalContainer(manifest: ContainerManifest, entries: ArchiveEntries, pacer?: Pacer): Promise<VoreviDocument> {
  const documentBytes = entries.get(manifest.document) as Uint8Array;
  const document =
    pacer === undefined
      ? parseContainerJson(documentBytes, "invalid_document")
      : await parseContainerJsonInSteps(documentBytes, "invalid_document", () => pacer.pause(unpackedAt));
  if (!isRecord(document)) fail("invalid_document", "The Nestkeep document has an invalid structure.");
  if (hasOwn(document, "history") || hasOwn(document, "propertyJournal")) fail("invalid_document", "Unexpected embedded history.");
  for (const collection of loanCollections) {
    const loans = document[collection];
    if (Array.isArray(loans) && loans.some((loan) => isRecord(loan) && hasOwn(loan, "history"))) {
      fail("invalid_document", "Unexpected embedded loan history.");
    }
  }

  const { files: declaredFiles, ...historyFields } = manifest.history as { files: Record<string, unknown> };
  for (const category of Object.keys(declaredFiles)) {
    if (!isJournalCategory(category)) fail("invalid_manifest", "Unknown history category.");
  }
  const fixedPaths = new Map<JournalCategory, string>(journalFilePaths.map(([category, path]) => [category, path] as const));
  const files: Record<string, unknown> = {};
  for (const [index, category] of journalCategories.entries()) {
    const path = fixedPaths.get(category) as string;
    if (!hasOwn(declaredFiles, category) || declaredFiles[category] !== path) fail("invalid_manifest", "Invalid history path.");
    const bytes = entries.get(path);
    if (bytes === undefined) fail("missing_history", "A journal file is missing.");
    const reached = unpackedAt + ((parsedAt - unpackedAt) * (index + 1)) / journalCategories.length;
    files[category] = pacer === undefined ? parseContainerJson(bytes, "invalid_history") : await parseContainerJsonInSteps(bytes, "invalid_history", () => pacer.pause(reached));
    await pacer?.pause(reached);
  }

  const declared = new Set([
    manifestEntryName,
    manifest.document,
    ...fixedPaths.values(),
    ...catalogPaths(manifest.pictures as PictureCatalog, "Invalid picture catalog."),
  ]);
  for (const name of entries.keys()) if (!declared.has(name)) fail("invalid_manifest", "Undeclared archive entry.");

  let propertyJournal: ReturnType<typeof parsePropertyJournal>;
  try {
    const stored = { ...historyFields, files };
    if (pacer === undefined) {
      propertyJournal = parsePropertyJournal(stored, { adopt: true });
    } else {
      let elementCount = 0;
      for (const file of Object.values(files)) if (isRecord(file) && isRecord(file.elements)) elementCount += Object.keys(file.elements).length;
      propertyJournal = await parsePropertyJournalInSteps(stored, { adopt: true }, (done) =>
        pacer.pause(parsedAt + ((validatedAt - parsedAt) * done) / Math.max(1, elementCount)),
      );
    }
  } catch (error) {
    return fail("invalid_history", "Invalid property journal.", error);
  }
  // The pictures are checked and restored in tasks of their own, apart from
  // the end of the journal's parse and from the history that follows.
  await pacer?.yieldNow(validatedAt);
  const restored = (await withPictures(document, manifest.pictures, entries, pacer)) as Record<string, unknown>;
  if (pacer !== undefined) {
    await pacer.yieldNow(validatedAt);
    // The daily history is the longest step of all: built here in steps, the
    // normaliser then finds it ready (same journal, currency and day).
    const currency = normalizeDocumentSettings(restored, domainRules.referenceCountry).primaryCurrency;
    let days = 0;
    const range = journalDateRange(propertyJournal.files);
    const span = range.first === undefined ? 1 : Math.max(1, journalDayNumber(todayIsoDate()) - journalDayNumber(range.first));
    try {
      await buildHistorySeriesInSteps(propertyJournal, currency, todayIsoDate(), () => {
        days += 32;
        return pacer.pause(validatedAt + ((historyAt - validatedAt) * Math.min(days, span)) / span);
      });
    } catch {
      // The normaliser meets the same failure and reports it as it always does.
    }
    // The normalisation is a long step: it starts in a task of its own and
    // runs in steps.
    await pacer.yieldNow(historyAt);
    return finalizeJournalDocumentInSteps({ ...restored, propertyJournal }, () => pacer.pause(historyAt));
  }
  return finalizeLoadedDocument({ ...restored, propertyJournal });
}

async function readUnchecked(bytes: Uint8Array, pacer?: Pacer): Promise<VoreviContainerReadResult> {
  if (!isZipData(bytes)) {
    const document = finalizeLoadedDocument(parseContainerJson(bytes, "invalid_document"));
    return { document, sourceFormat: "json", converted: true };
  }
  const entries = pacer === undefined ? await readZipArchive(bytes, parseAhead) : await readZipArchiveInSteps(bytes, (fraction) => pacer.pause(fraction * unpackedAt));
  const manifestBytes = entries.get(manifestEntryName);
  if (manifestBytes === undefined) fail("missing_manifest", "The Nestkeep archive does not contain manifest.json.");
  const manifest = parseContainerManifest(manifestBytes);
  assertSafeArchivePath(manifest.document);
  if (!entries.has(manifest.document)) fail("missing_document", `The Nestkeep archive does not contain ${manifest.document}.`);
  if (manifest.formatVersion === 1) {
    const document = finalizeLoadedDocument(parseContainerJson(entries.get(manifest.document) as Uint8Array, "invalid_document"));
    return { document, sourceFormat: "zip", converted: true };
  }
  if (manifest.formatVersion === 2) return { document: await readVersion2(manifest, entries), sourceFormat: "zip", converted: true };
  return { document: await readJournalContainer(manifest, entries, pacer), sourceFormat: "zip" };
}

export interface ReadContainerOptions {
  /** Called with the share of the read done (0 to 1) whenever the read lets the page take its turn, and with 1 at the end. */
  readonly onProgress?: (fraction: number) => void;
  /**
   * Read in steps, letting the page handle input whenever a step has run
   * this long (milliseconds). Without it (and without `onProgress`) the read
   * runs in one go.
   */
  readonly sliceMs?: number;
}

/** Longest stretch of reading between two turns of the page, in milliseconds. */
const defaultSliceMs = 40;

/**
 * Reads a document file's bytes (after decryption): a plain JSON document or
 * a container of versions 1 to 7. With options, the read runs in steps that
 * leave the page responsive and reports its progress. Returns the normalised document with its
 * journal and history only once every check has passed; every failure is a
 * `NestkeepContainerError`.
 */
export async function readVoreviContainer(bytes: Uint8Array, options: ReadContainerOptions = {}): Promise<VoreviContainerReadResult> {
  const stepped = options.onProgress !== undefined || options.sliceMs !== undefined;
  const pacer = stepped ? new Pacer(options.onProgress, options.sliceMs ?? defaultSliceMs) : undefined;
  try {
    const result = await readUnchecked(bytes, pacer);
    pacer?.report(1);
    return result;
  } catch (error) {
    if (error instanceof NestkeepContainerError) throw error;
    return fail("corrupt_archive", "The Nestkeep archive is corrupt or unsupported.", error);
  }
}
