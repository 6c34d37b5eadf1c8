import { deflateSync } from "fflate";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createVoreviDocument } from "../document/factories";
import { journalFilePaths } from "../document/journalCategories";
import { normalizeVoreviDocument } from "../document/normalize";
import { deepFreeze } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import { extractPictures, readVoreviContainer, restorePictures, writeVoreviContainer } from "./container";
import { NestkeepContainerError } from "./containerErrors";
import { crc32, readZipArchive, readZipArchiveInSteps, readZipDirectory } from "./containerZip";
import { setEntryWorkerFactory } from "./containerWorkers";
import {
  brokenEntryWorker,
  dataUrl,
  entriesOf,
  inProcessEntryWorker,
  jsonEntry,
  patchCentralEntry,
  patchEntryCount,
  pngBytes,
  rawZipOf,
  rezip,
  sampleDocument,
  silentEntryWorker,
  webpBytes,
  zipOf,
} from "./testFixtures";

async function failureOf(promise: Promise<unknown>): Promise<NestkeepContainerError> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof NestkeepContainerError) return error;
    throw new Error(`not a container error: ${String(error)}`);
  }
  throw new Error("no failure");
}

async function expectFailure(bytes: Uint8Array, code: string, message?: string | RegExp): Promise<void> {
  const error = await failureOf(readVoreviContainer(bytes));
  expect(error.name).toBe("NestkeepContainerError");
  expect(error.code).toBe(code);
  if (typeof message === "string") expect(error.message).toBe(message);
  else if (message !== undefined) expect(error.message).toMatch(message);
  // Read in steps, the same file fails the same way.
  const stepped = await failureOf(readVoreviContainer(bytes, { sliceMs: 0 }));
  expect([stepped.code, stepped.message]).toEqual([error.code, error.message]);
  // And so it does with its entries read by entry workers, in one go and in steps.
  setEntryWorkerFactory(inProcessEntryWorker, { minimumBytes: 0 });
  try {
    for (const options of [{}, { sliceMs: 0 }]) {
      const withWorkers = await failureOf(readVoreviContainer(bytes, options));
      expect([withWorkers.code, withWorkers.message]).toEqual([error.code, error.message]);
    }
  } finally {
    setEntryWorkerFactory(undefined);
  }
}

const stamp = "2025-06-01T08:00:00.000Z";
let written: { document: VoreviDocument; bytes: Uint8Array } | undefined;

async function sample(): Promise<{ document: VoreviDocument; bytes: Uint8Array }> {
  if (written === undefined) {
    const document = deepFreeze(sampleDocument());
    written = { document, bytes: await writeVoreviContainer(document, stamp) };
  }
  return written;
}

const expectedOrder = ["manifest.json", "vorevi.json", ...journalFilePaths.map(([, path]) => path)];

describe("writing and reading a container", () => {
  it("writes the entries in order, all compressed, and reads back the same document", async () => {
    const { document, bytes } = await sample();
    const names = readZipDirectory(bytes).map((entry) => entry.name);
    expect(names.slice(0, 18)).toEqual(expectedOrder);
    expect(names.slice(18).every((name) => /^pictures\/[0-9a-f]{64}\.(png|webp)$/.test(name))).toBe(true);
    expect(readZipDirectory(bytes).every((entry) => entry.method === 8)).toBe(true);

    const { document: read, sourceFormat, converted } = await readVoreviContainer(bytes);
    expect(sourceFormat).toBe("zip");
    expect(converted).toBeUndefined();
    const withoutDerived = (doc: VoreviDocument) => ({ ...doc, history: undefined, propertyJournal: undefined, updatedAt: undefined, personalLoanLiabilities: undefined });
    expect(withoutDerived(read)).toEqual(withoutDerived(document));
    expect(read.updatedAt).toBe(stamp);
    for (const [category, path] of journalFilePaths) expect(read.propertyJournal?.files[category]).toEqual(jsonEntry(bytes, path));
    const [loan] = read.personalLoanLiabilities;
    expect(loan.history).toHaveLength(1);
    expect(loan.history[0].date).toBe(loan.valuationDate);
    expect({ ...loan, history: [] }).toEqual({ ...document.personalLoanLiabilities[0], history: [], updatedAt: loan.updatedAt });
  });

  it("keeps the journal it wrote: reading and writing again gives the same journal files", async () => {
    const { bytes } = await sample();
    const { document } = await readVoreviContainer(bytes);
    const again = await writeVoreviContainer(document, stamp);
    for (const [, path] of journalFilePaths) expect(jsonEntry(again, path)).toEqual(jsonEntry(bytes, path));
  });

  it("stores a photo used by two owners once and restores it on both", async () => {
    const { document, bytes } = await sample();
    const pictures = readZipDirectory(bytes).filter((entry) => entry.name.startsWith("pictures/"));
    expect(pictures).toHaveLength(2);
    const stored = jsonEntry(bytes, "vorevi.json") as { owners: { imageRef: string; imageDataUrl?: string }[] };
    expect(stored.owners[0].imageRef).toMatch(/^[0-9a-f]{64}$/);
    expect(stored.owners[1].imageRef).toBe(stored.owners[0].imageRef);
    expect(stored.owners[0]).not.toHaveProperty("imageDataUrl");
    const read = (await readVoreviContainer(bytes)).document;
    expect(read.owners.map((owner) => owner.imageDataUrl)).toEqual([document.owners[0].imageDataUrl, document.owners[0].imageDataUrl]);
  });

  it("stores and restores a WebP picture labelled as PNG as WebP", async () => {
    const { bytes } = await sample();
    const manifest = jsonEntry(bytes, "manifest.json") as { pictures: Record<string, { mimeType: string; path: string }> };
    expect(Object.values(manifest.pictures).map((entry) => entry.mimeType).sort()).toEqual(["image/png", "image/webp"]);
    const read = (await readVoreviContainer(bytes)).document;
    expect(read.otherAssets[0].imageDataUrl).toBe(dataUrl("image/webp", webpBytes));
  });

  it("writes the manifest fields in order and keeps nothing derived in vorevi.json", async () => {
    const { bytes } = await sample();
    const manifest = jsonEntry(bytes, "manifest.json");
    expect(Object.keys(manifest)).toEqual(["format", "formatVersion", "document", "history", "pictures", "createdWith"]);
    expect(manifest).toMatchObject({ format: "nestkeep", formatVersion: 7, document: "vorevi.json" });
    expect((manifest.history as { files: object }).files).toEqual(Object.fromEntries(journalFilePaths));
    const stored = jsonEntry(bytes, "vorevi.json");
    expect(stored).not.toHaveProperty("history");
    expect(stored).not.toHaveProperty("propertyJournal");
    expect((stored.personalLoanLiabilities as object[])[0]).not.toHaveProperty("history");
  });
});

describe("reading with entry workers", () => {
  afterEach(() => setEntryWorkerFactory(undefined));

  it("gives the same document in one go and in steps, with the entries' work done in the workers", async () => {
    const { bytes } = await sample();
    const alone = JSON.stringify((await readVoreviContainer(bytes)).document);
    let jobs = 0;
    const counted = () => {
      const worker = inProcessEntryWorker();
      const post = worker.postMessage.bind(worker);
      worker.postMessage = (message, transfer) => {
        jobs += 1;
        post(message, transfer);
      };
      return worker;
    };
    setEntryWorkerFactory(counted, { minimumBytes: 0 });
    expect(JSON.stringify((await readVoreviContainer(bytes)).document)).toBe(alone);
    expect(JSON.stringify((await readVoreviContainer(bytes, { sliceMs: 0 })).document)).toBe(alone);
    // Every compressed entry went to a worker, in both reads.
    expect(jobs).toBe(2 * readZipDirectory(bytes).filter((entry) => entry.method === 8).length);
    // A small document (under a mebibyte unpacked) is read without starting workers.
    jobs = 0;
    setEntryWorkerFactory(counted);
    expect(JSON.stringify((await readVoreviContainer(bytes)).document)).toBe(alone);
    expect(jobs).toBe(0);
  });

  it("reads the file itself when the workers cannot start", async () => {
    const { bytes } = await sample();
    const alone = JSON.stringify((await readVoreviContainer(bytes)).document);
    setEntryWorkerFactory(brokenEntryWorker, { minimumBytes: 0 });
    expect(JSON.stringify((await readVoreviContainer(bytes, { sliceMs: 0 })).document)).toBe(alone);
    expect(JSON.stringify((await readVoreviContainer(bytes)).document)).toBe(alone);
    setEntryWorkerFactory(
      () => {
        throw new Error("Workers are disabled.");
      },
      { minimumBytes: 0 },
    );
    expect(JSON.stringify((await readVoreviContainer(bytes)).document)).toBe(alone);
    // Workers that never answer: past the wait for an answer, the page reads the entries itself.
    setEntryWorkerFactory(silentEntryWorker, { jobTimeoutMs: 50, minimumBytes: 0 });
    expect(JSON.stringify((await readVoreviContainer(bytes, { sliceMs: 0 })).document)).toBe(alone);
  });
});

describe("reading in steps", () => {
  it("gives the same document, reporting rising progress up to 1 and letting other tasks run in between", async () => {
    const { bytes } = await sample();
    const whole = await readVoreviContainer(bytes);
    const progress: number[] = [];
    let otherTasks = 0;
    let running = true;
    const other = (async () => {
      while (running) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        otherTasks += 1;
      }
    })();
    const stepped = await readVoreviContainer(bytes, { sliceMs: 0, onProgress: (fraction) => progress.push(fraction) });
    running = false;
    await other;
    expect(stepped.sourceFormat).toBe("zip");
    expect(JSON.stringify(stepped.document)).toBe(JSON.stringify(whole.document));
    expect(stepped.document.history).toEqual(whole.document.history);
    expect(progress.length).toBeGreaterThan(10);
    expect(progress.every((fraction, index) => fraction >= 0 && fraction <= 1 && (index === 0 || fraction >= progress[index - 1]))).toBe(true);
    expect(progress[progress.length - 1]).toBe(1);
    expect(otherTasks).toBeGreaterThan(0);
  });
});

describe("pictures", () => {
  const jpegOf = (size: number, seed = 0) => {
    const bytes = new Uint8Array(size);
    bytes.set([0xff, 0xd8, 0xff, seed & 0xff, seed >> 8]);
    return bytes;
  };

  it("accepts a picture of exactly 20 MiB and refuses one byte more", async () => {
    const exact = await extractPictures({ imageDataUrl: dataUrl("image/jpeg", jpegOf(20_971_520)) });
    expect(exact.files).toHaveLength(1);
    await expect(extractPictures({ imageDataUrl: dataUrl("image/jpeg", jpegOf(20_971_521)) })).rejects.toThrow(
      "A picture exceeds the maximum allowed size.",
    );
  });

  it("refuses the 1,001st distinct picture", async () => {
    const owners = Array.from({ length: 1001 }, (_, index) => ({ imageDataUrl: dataUrl("image/jpeg", jpegOf(8, index)) }));
    await expect(extractPictures({ owners: owners.slice(0, 1000) })).resolves.toBeDefined();
    await expect(extractPictures({ owners })).rejects.toThrow("The picture resource limits are exceeded.");
  });

  it.each<[string, (sample: VoreviDocument) => Partial<VoreviDocument>, string]>([
    [
      "a picture one byte over 20 MiB",
      (document) => ({ owners: [{ ...document.owners[0], imageDataUrl: dataUrl("image/png", pngBytes(3, 20_971_521)) }, document.owners[1]] }),
      "A picture exceeds the maximum allowed size.",
    ],
    [
      "a 1,001st distinct picture",
      (document) => ({
        owners: Array.from({ length: 1001 }, (_, index) => ({ ...document.owners[0], id: `o${index + 1}`, imageDataUrl: dataUrl("image/jpeg", jpegOf(8, index)) })),
      }),
      "The picture resource limits are exceeded.",
    ],
  ])("refuses to save a document with %s and leaves the document as it is", async (_name, change, message) => {
    const document = deepFreeze({ ...sampleDocument(), ...change(sampleDocument()) });
    const before = document.owners.map((owner) => owner.imageDataUrl);
    const error = await failureOf(writeVoreviContainer(document, stamp));
    expect([error.code, error.message]).toEqual(["invalid_picture", message]);
    expect(document.owners.map((owner) => owner.imageDataUrl)).toEqual(before);
  });

  it("still saves a picture that only needs repairing, in its repaired form", async () => {
    // A GIF (the legacy form) is stored as the PNG of its first frame.
    const gif = new Uint8Array([
      ...[0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255],
      ...[0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b],
    ]);
    const document = deepFreeze({ ...sampleDocument(), otherAssets: [{ ...sampleDocument().otherAssets[0], imageDataUrl: dataUrl("image/gif", gif) }] });
    const { document: read } = await readVoreviContainer(await writeVoreviContainer(document, stamp));
    expect(read.otherAssets[0].imageDataUrl).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);
  });

  it.each([
    ["data:image/png;base64,abc", "The picture Data URL is invalid."],
    ["https://example.com/a.png", "The picture Data URL is invalid."],
    [`data:image/gif;base64,${btoa("GIF89a")}`, "The picture format is not supported."],
  ])("refuses the picture %s", async (value, message) => {
    await expect(extractPictures({ imageDataUrl: value })).rejects.toThrow(message);
  });

  it.each([
    ["a missing picture file", (key: string, path: string) => [{ imageRef: key }, { [key]: { path, mimeType: "image/png", size: 32, sha256: key } }, new Map()], "The picture KEY is missing."],
    ["a wrong size", (key: string, path: string) => [{ imageRef: key }, { [key]: { path, mimeType: "image/png", size: 31, sha256: key } }, new Map([[path, pngBytes(1)]])], "The picture KEY has an invalid size."],
    ["a damaged picture", (key: string, path: string) => [{ imageRef: key }, { [key]: { path, mimeType: "image/png", size: 32, sha256: key } }, new Map([[path, pngBytes(2)]])], "The picture KEY failed integrity validation."],
    ["a mistyped picture", (key: string) => [{ imageRef: key }, { [key]: { path: `pictures/${key}.jpg`, mimeType: "image/jpeg", size: 32, sha256: key } }, new Map([[`pictures/${key}.jpg`, pngBytes(1)]])], "The picture KEY failed integrity validation."],
    ["an unknown reference", (key: string, path: string) => [{ imageRef: "f".repeat(64) }, { [key]: { path, mimeType: "image/png", size: 32, sha256: key } }, new Map([[path, pngBytes(1)]])], "vorevi.json references an unknown picture."],
    ["an unreferenced picture", (key: string, path: string) => [{}, { [key]: { path, mimeType: "image/png", size: 32, sha256: key } }, new Map([[path, pngBytes(1)]])], "The archive contains an unreferenced picture resource."],
    ["an embedded picture", (key: string, path: string) => [{ imageDataUrl: "x", imageRef: key }, { [key]: { path, mimeType: "image/png", size: 32, sha256: key } }, new Map([[path, pngBytes(1)]])], "vorevi.json contains an embedded picture in format version 2."],
    ["an inconsistent entry", (key: string) => [{ imageRef: key }, { [key]: { path: `pictures/${key}.jpg`, mimeType: "image/png", size: 32, sha256: key } }, new Map()], "A picture catalog entry is inconsistent."],
    ["an invalid entry", (key: string, path: string) => [{ imageRef: key }, { [key]: { path, mimeType: "image/gif", size: 32, sha256: key } }, new Map()], "The picture catalog contains an invalid entry."],
  ] as const)("refuses %s when restoring", async (_name, build, message) => {
    const { files } = await extractPictures({ imageDataUrl: dataUrl("image/png", pngBytes(1)) });
    const key = files[0][0].slice("pictures/".length, -".png".length);
    const [document, catalog, entries] = build(key, files[0][0]);
    await expect(restorePictures(document, catalog, entries as Map<string, Uint8Array>)).rejects.toThrow(message.replace("KEY", key));
  });
});

describe("reading refuses", () => {
  const garbage = new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8]);

  it.each(["../evil.json", "a//b.json", "C:/x.json", "/abs.json", "a\\b.json", "./x.json"])(
    "an entry named %s before anything is unpacked",
    async (name) => {
      // The entry's data is not DEFLATE at all: unpacking it would fail differently.
      const zip = zipOf([["manifest.json", "{}"], [name, garbage]], 0);
      await expectFailure(patchCentralEntry(zip, 1, { flags: 0 }), "unsafe_path", `Unsafe path in Nestkeep archive: ${name}.`);
    },
  );

  it("an entry whose declared ratio is above 2,000", async () => {
    const packed = deflateSync(new Uint8Array(3_000_000));
    const zip = zipOf([["manifest.json", "{}"], ["big.bin", new Uint8Array(1_000_000)]]);
    expect(packed.length).toBeLessThan(4_000);
    await expectFailure(patchCentralEntry(zip, 1, { uncompressedSize: 3_000_000, compressedSize: 1_000 }), "corrupt_archive", "The Nestkeep archive has an unsafe compression ratio.");
  });

  it("an entry that inflates beyond its declared size (a forged size) without inflating it all", async () => {
    const zip = zipOf([["manifest.json", "{}"], ["bomb.bin", new Uint8Array(5_000_000)]]);
    const compressed = readZipDirectory(zip)[1].compressedSize;
    await expectFailure(patchCentralEntry(zip, 1, { uncompressedSize: compressed * 10 }), "corrupt_archive", "The Nestkeep archive is corrupt or unsupported.");
  });

  it("a large compressed entry whose checksum is off by one bit, and the same entry with its checksum right", async () => {
    // Large enough to be inflated in many steps, the checksum running along.
    const text = Array.from({ length: 80_000 }, (_, index) => `line ${(index * 7919) % 104_729}`).join("\n");
    const zip = zipOf([["manifest.json", "{}"], ["a.txt", text]], 6);
    const entry = readZipDirectory(zip)[1];
    expect(entry.compressedSize).toBeGreaterThan(3 * 65_536);
    await expectFailure(patchCentralEntry(zip, 1, { crc32: (entry.crc32 ^ 1) >>> 0 }), "corrupt_archive", "The Nestkeep archive is corrupt or unsupported.");
    // With the right checksum the archive gets past unpacking (and fails later, on its manifest).
    await expectFailure(zip, "invalid_manifest");
  });

  it("an entry whose content does not match its checksum", async () => {
    const zip = zipOf([["manifest.json", "{}"], ["a.txt", "hello"]], 0);
    const copy = zip.slice();
    copy[copy.indexOf(0x68)] = 0x48; // "hello" -> "Hello"
    await expectFailure(copy, "corrupt_archive", "The Nestkeep archive is corrupt or unsupported.");
  });

  it.each([
    ["more than 10,000 entries", (zip: Uint8Array) => patchEntryCount(zip, 10_001), "The Nestkeep archive contains too many entries."],
    ["an encrypted entry", (zip: Uint8Array) => patchCentralEntry(zip, 0, { flags: 1 }), "Encrypted Nestkeep archives are not supported."],
    ["a repeated name", (zip: Uint8Array) => patchCentralEntry(zip, 1, { nameBytes: new TextEncoder().encode("manifest.json") }), "Duplicate path in Nestkeep archive: manifest.json."],
    ["a name that is not UTF-8", (zip: Uint8Array) => patchCentralEntry(zip, 1, { nameBytes: new Uint8Array([0xff, 0xfe, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61]) }), "The Nestkeep archive contains a non-UTF-8 file name."],
    ["a directory that runs past the end", (zip: Uint8Array) => patchEntryCount(zip, 3), "The Nestkeep archive central directory is invalid."],
    ["a total above 256 MiB", (zip: Uint8Array) => patchCentralEntry(patchCentralEntry(zip, 0, { uncompressedSize: 150_000_000, compressedSize: 100_000 }), 1, { uncompressedSize: 150_000_000, compressedSize: 100_000 }), "The uncompressed Nestkeep archive is too large."],
    ["an archive without a central directory", (zip: Uint8Array) => zip.subarray(0, zip.length - 22), "The Nestkeep archive has no valid central directory."],
  ])("%s", async (_name, forge, message) => {
    const zip = zipOf([["manifest.json", "{}"], ["second-entry1", "x"]]);
    await expectFailure(forge(zip), "corrupt_archive", message);
  });

  it("a manifest of a newer version, and versions it does not know", async () => {
    const { bytes } = await sample();
    const manifest = jsonEntry(bytes, "manifest.json");
    await expectFailure(rezip(bytes, { "manifest.json": { ...manifest, formatVersion: 8 } }), "newer_version", "This Nestkeep file requires a newer application version (container 8).");
    await expectFailure(rezip(bytes, { "manifest.json": { ...manifest, formatVersion: 7.5 } }), "unsupported_version", "Unsupported Nestkeep container version: 7.5.");
    await expectFailure(rezip(bytes, { "manifest.json": { ...manifest, formatVersion: "7" } }), "unsupported_version", "Unsupported Nestkeep container version: 7.");
  });

  it.each([
    ["an extra entry", { "notes.txt": "hello" }, "invalid_manifest", "Undeclared archive entry."],
    ["a repeated key in vorevi.json", { "vorevi.json": '{"version":11,"version":11}' }, "invalid_document", "The Nestkeep JSON content is invalid."],
    ["an embedded history", { "vorevi.json": { realEstateAssets: [], history: [] } }, "invalid_document", "Unexpected embedded history."],
    ["an embedded loan history", { "vorevi.json": { realEstateAssets: [], personalLoanLiabilities: [{ history: [] }] } }, "invalid_document", "Unexpected embedded loan history."],
    ["a missing journal file", { "history/owners.json": undefined }, "missing_history", "A journal file is missing."],
    ["an invalid journal file", { "history/owners.json": { schemaVersion: 2, elements: {} } }, "invalid_history", "Invalid property journal."],
    ["a journal file that is not JSON", { "history/owners.json": "{" }, "invalid_history", "The Nestkeep JSON content is invalid."],
    // A journal file is read (and checked) while the others unpack: its failure still comes in its turn.
    ["an extra entry beside an invalid journal file", { "notes.txt": "hello", "history/owners.json": { schemaVersion: 2, elements: {} } }, "invalid_manifest", "Undeclared archive entry."],
    ["a missing manifest beside a journal file that is not JSON", { "manifest.json": undefined, "history/owners.json": "{" }, "missing_manifest", "The Nestkeep archive does not contain manifest.json."],
    ["a repeated key in vorevi.json beside an invalid journal file", { "vorevi.json": '{"version":11,"version":11}', "history/owners.json": { schemaVersion: 2, elements: {} } }, "invalid_document", "The Nestkeep JSON content is invalid."],
    ["a missing manifest", { "manifest.json": undefined }, "missing_manifest", "The Nestkeep archive does not contain manifest.json."],
    ["a missing document", { "vorevi.json": undefined }, "missing_document", "The Nestkeep archive does not contain vorevi.json."],
  ] as const)("%s", async (_name, changes, code, message) => {
    const { bytes } = await sample();
    await expectFailure(rezip(bytes, changes as Record<string, string | object | undefined>), code, message);
  });

  it.each([
    ["a manifest of another format", (m: Record<string, unknown>) => ({ ...m, format: "zip" }), "invalid_manifest", "The Nestkeep manifest has an invalid structure."],
    ["a manifest without createdWith", (m: Record<string, unknown>) => ({ ...m, createdWith: 7 }), "invalid_manifest", "The Nestkeep manifest has an invalid structure."],
    ["a manifest without a picture catalogue", (m: Record<string, unknown>) => ({ ...m, pictures: [] }), "invalid_manifest", "The Nestkeep manifest has an invalid history or picture catalog."],
    ["an unknown history category", (m: Record<string, unknown>) => ({ ...m, history: { files: { ...(m.history as { files: object }).files, notes: "history/notes.json" } } }), "invalid_manifest", "Unknown history category."],
    ["a moved journal file", (m: Record<string, unknown>) => ({ ...m, history: { files: { ...(m.history as { files: object }).files, owners: "history/people.json" } } }), "invalid_manifest", "Invalid history path."],
    ["an unsafe document path", (m: Record<string, unknown>) => ({ ...m, document: "../vorevi.json" }), "unsafe_path", "Unsafe path in Nestkeep archive: ../vorevi.json."],
    ["an unsafe picture path", (m: Record<string, unknown>) => ({ ...m, pictures: { a: { path: "pictures/../x.png" } } }), "unsafe_path", "Unsafe path in Nestkeep archive: pictures/../x.png."],
    ["a picture catalogue entry without a path", (m: Record<string, unknown>) => ({ ...m, pictures: { a: {} } }), "invalid_manifest", "Invalid picture catalog."],
  ])("%s", async (_name, change, code, message) => {
    const { bytes } = await sample();
    await expectFailure(rezip(bytes, { "manifest.json": change(jsonEntry(bytes, "manifest.json")) }), code, message);
  });

  it("a document that is not a wealth document", async () => {
    const plain = await writeVoreviContainer(normalizeVoreviDocument({ ...createVoreviDocument("en") }), stamp);
    await expectFailure(rezip(plain, { "vorevi.json": { version: 11 } }), "invalid_document", "The Nestkeep document has an invalid structure.");
  });

  it("a missing picture of the catalogue", async () => {
    const { bytes } = await sample();
    const path = readZipDirectory(bytes).find((entry) => entry.name.startsWith("pictures/"))?.name as string;
    const manifest = jsonEntry(bytes, "manifest.json");
    const key = path.slice(9, 73);
    const stripped = rezip(bytes, { [path]: undefined });
    await expectFailure(stripped, "missing_picture", `The picture ${key} is missing.`);
    expect(manifest.pictures).toHaveProperty(key);
  });

  it("bytes that are neither an archive nor JSON", async () => {
    await expectFailure(new Uint8Array([0xef, 0xbb, 0xbf, 0x7b, 0xff]), "invalid_document", "The Nestkeep JSON content is invalid.");
  });
});

describe("older forms", () => {
  function legacyDocument(): Record<string, unknown> {
    const current = JSON.parse(JSON.stringify(sampleDocument())) as Record<string, unknown>;
    delete current.history;
    return {
      ...current,
      version: 9,
      history: [
        { date: "2024-01-01", totalValue: 1000, assets: [{ id: "a1", family: "savings", value: 1000 }] },
        { date: "2024-06-01", totalValue: 1100, assets: [{ id: "a1", family: "savings", value: 1100 }] },
      ],
    };
  }

  it("reads a plain JSON document as converted, with a journal seeded from its history", async () => {
    const text = JSON.stringify(legacyDocument());
    const { document, sourceFormat, converted } = await readVoreviContainer(new TextEncoder().encode(text));
    expect([sourceFormat, converted]).toEqual(["json", true]);
    expect(document.propertyJournal).toBeDefined();
    expect(document.history[0].date).toBe("2024-01-01");
    expect(document.history[0].totalValue).toBe(1000);
  });

  it("opens and saves a legacy document whose history ends after today (a time zone ahead)", async () => {
    const tomorrow = new Date(Date.now() + 36 * 3600_000);
    const date = `${tomorrow.getFullYear()}-${String(tomorrow.getMonth() + 1).padStart(2, "0")}-${String(tomorrow.getDate()).padStart(2, "0")}`;
    const legacy = { ...legacyDocument(), history: [{ date, totalValue: 1200, assets: [{ id: "a1", family: "savings", value: 1200 }] }] };
    const { document } = await readVoreviContainer(new TextEncoder().encode(JSON.stringify(legacy)));
    expect(document.history.every((point) => point.date < date)).toBe(true);
    const again = await readVoreviContainer(await writeVoreviContainer(document));
    expect(again.document.savingsAccountAssets).toEqual(document.savingsAccountAssets);
  });

  it("reads a version 1 container holding only the document, pictures inline", async () => {
    const zip = zipOf([
      ["manifest.json", { format: "nestkeep", formatVersion: 1, document: "vorevi.json", createdWith: "1.0.0" }],
      ["vorevi.json", legacyDocument()],
    ]);
    const { document, converted } = await readVoreviContainer(zip);
    expect(converted).toBe(true);
    expect(document.owners[0].imageDataUrl).toBe(dataUrl("image/png", pngBytes(1)));
  });

  it("reads a version 2 container with its history list and picture catalogue", async () => {
    const legacy = legacyDocument();
    const history = legacy.history;
    delete legacy.history;
    const extracted = await extractPictures(legacy);
    const zip = zipOf([
      ["manifest.json", { format: "nestkeep", formatVersion: 2, document: "vorevi.json", history: "history.json", pictures: extracted.catalog, createdWith: "1.2.0" }],
      ["vorevi.json", extracted.document as object],
      ["history.json", history as object],
      ...extracted.files,
    ]);
    const { document, converted } = await readVoreviContainer(zip);
    expect(converted).toBe(true);
    expect(document.history.slice(0, 1).map((point) => point.totalValue)).toEqual([1000]);
    expect(document.owners[1].imageDataUrl).toBe(dataUrl("image/png", pngBytes(1)));
    await expectFailure(rezip(zip, { "notes.txt": "x" }), "invalid_manifest", "The archive contains an undeclared file: notes.txt.");
    await expectFailure(rezip(zip, { "history.json": {} }), "invalid_history", "history.json must contain an array.");
    await expectFailure(rezip(zip, { "history.json": undefined }), "missing_history", "The Nestkeep archive does not contain history.json.");
  });

  it("reads a version 3 container like a version 7 one and writes it back as version 7", async () => {
    const { bytes } = await sample();
    const manifest = jsonEntry(bytes, "manifest.json");
    const version3 = rezip(bytes, { "manifest.json": { ...manifest, formatVersion: 3, createdWith: "1.3.0" } });
    const read = await readVoreviContainer(version3);
    expect(read.converted).toBeUndefined();
    expect(read.document).toEqual((await readVoreviContainer(bytes)).document);
    const again = await writeVoreviContainer(read.document, stamp);
    expect(jsonEntry(again, "manifest.json").formatVersion).toBe(7);
  });

  it("never changes the document it writes", async () => {
    const document = deepFreeze(sampleDocument());
    const before = JSON.stringify(document);
    await writeVoreviContainer(document, stamp);
    expect(JSON.stringify(document)).toBe(before);
    expect(entriesOf(await writeVoreviContainer(document, stamp)).length).toBeGreaterThan(18);
  });
});

describe("the entry checksum", () => {
  /** CRC-32 a bit at a time, as its definition reads. */
  function bitwiseCrc32(bytes: Uint8Array): number {
    let crc = 0xffffffff;
    for (const byte of bytes) {
      crc ^= byte;
      for (let bit = 0; bit < 8; bit += 1) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
    }
    return (crc ^ 0xffffffff) >>> 0;
  }

  it("is the standard CRC-32 for every length, whole steps of eight bytes or not", () => {
    expect(crc32(new TextEncoder().encode("123456789"))).toBe(0xcbf43926);
    const bytes = Uint8Array.from({ length: 67 }, (_, index) => (index * 151 + 7) & 0xff);
    for (let length = 0; length <= bytes.length; length += 1) {
      expect(crc32(bytes.subarray(0, length))).toBe(bitwiseCrc32(bytes.subarray(0, length)));
    }
  });
});

describe("the archive read in steps", () => {
  async function outcome(read: () => Map<string, Uint8Array> | Promise<Map<string, Uint8Array>>): Promise<string> {
    try {
      const entries = await read();
      return [...entries].map(([name, content]) => `${name}:${content.length}:${crc32(content)}`).join(",");
    } catch (error) {
      if (error instanceof NestkeepContainerError) return `${error.code}: ${error.message}`;
      throw error;
    }
  }

  // The page reads in steps; it must read and refuse exactly what the whole read does.
  it("reads and refuses exactly what the read in one go does", async () => {
    const { bytes } = await sample();
    const entry = readZipDirectory(bytes)[2];
    const data = entry.localHeaderOffset + 30 + entry.name.length;
    let state = 7;
    const next = (limit: number) => {
      state = (state * 1103515245 + 12345) >>> 0;
      return state % limit;
    };
    const cases: Uint8Array[] = [
      bytes,
      patchCentralEntry(bytes, 2, { uncompressedSize: entry.uncompressedSize - 1 }),
      patchCentralEntry(bytes, 2, { uncompressedSize: entry.uncompressedSize + 1 }),
      patchCentralEntry(bytes, 2, { compressedSize: entry.compressedSize - 1 }),
    ];
    for (let round = 0; round < 40; round += 1) {
      const mutated = bytes.slice();
      mutated[data + next(entry.compressedSize)] ^= 1 << next(8);
      cases.push(mutated);
    }
    for (const archive of cases) {
      const whole = await outcome(() => readZipArchive(archive));
      expect(await outcome(() => readZipArchiveInSteps(archive, () => undefined))).toBe(whole);
      // Inflated by entry workers, the same.
      setEntryWorkerFactory(inProcessEntryWorker, { minimumBytes: 0 });
      try {
        expect(await outcome(() => readZipArchive(archive))).toBe(whole);
      } finally {
        setEntryWorkerFactory(undefined);
      }
      // Without the runtime's zlib the script's inflater reads and refuses the same.
      vi.stubGlobal("DecompressionStream", undefined);
      try {
        expect(await outcome(() => readZipArchive(archive))).toBe(whole);
      } finally {
        vi.unstubAllGlobals();
      }
    }
  });
});

describe("the inflation of an entry", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  // Large enough to take many steps of inflation.
  const text = new TextEncoder().encode(Array.from({ length: 80_000 }, (_, index) => `line ${(index * 7919) % 104_729}`).join("\n"));
  const packed = deflateSync(text, { level: 6 });
  const textCrc = crc32(text);
  const refused = "corrupt_archive: The Nestkeep archive is corrupt or unsupported.";

  async function read(archive: Uint8Array): Promise<string> {
    try {
      const entries = await readZipArchive(archive);
      const content = entries.get("a.txt") as Uint8Array;
      return content.length === text.length && crc32(content) === textCrc ? "read" : `read ${content.length} bytes`;
    } catch (error) {
      if (error instanceof NestkeepContainerError) return `${error.code}: ${error.message}`;
      throw error;
    }
  }

  it.each([
    ["intact", packed, textCrc, text.length, "read"],
    // Bytes after the final block have always been ignored.
    ["with bytes after the final block", Uint8Array.from([...packed, 0x1f, 0x8b, 8, 0, 7]), textCrc, text.length, "read"],
    ["cut short", packed.subarray(0, packed.length - 100), textCrc, text.length, refused],
    ["cut before its final block ends", packed.subarray(0, packed.length - 1), textCrc, text.length, refused],
    ["with a checksum off by one bit", packed, (textCrc ^ 0x80000000) >>> 0, text.length, refused],
    ["inflating one byte beyond its declared size", packed, textCrc, text.length - 1, refused],
    ["inflating to far beyond its declared size", packed, textCrc, 1_000, refused],
    ["inflating one byte short of its declared size", packed, textCrc, text.length + 1, refused],
    // An empty entry without any DEFLATE data has always read as empty.
    ["empty, without any data", new Uint8Array(0), 0, 0, "read 0 bytes"],
    ["empty", deflateSync(new Uint8Array(0)), 0, 0, "read 0 bytes"],
  ] as const)("%s: the same with and without the runtime's zlib", async (_name, data, checksum, size, expected) => {
    const archive = rawZipOf([{ name: "a.txt", method: 8, data, crc32: checksum, uncompressedSize: size }]);
    expect(await read(archive)).toBe(expected);
    vi.stubGlobal("DecompressionStream", undefined);
    expect(await read(archive)).toBe(expected);
  });

  it("stops the other entries once one fails, and refuses the archive", async () => {
    const good = { method: 8, data: packed, crc32: textCrc, uncompressedSize: text.length };
    const archive = rawZipOf([
      { name: "a.txt", ...good },
      { name: "b.txt", ...good },
      { name: "bomb.bin", method: 8, data: deflateSync(new Uint8Array(8_000_000)), crc32: 0, uncompressedSize: 100 },
      { name: "c.txt", ...good },
      { name: "d.txt", ...good },
    ]);
    expect(await read(archive)).toBe(refused);
  });
});

