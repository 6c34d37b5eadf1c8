// Mutated and truncated containers fed to the reader for a bounded time: the
// reader either reads them or refuses them with a NestkeepContainerError,
// never with another exception, and never takes long over one input.
//
// Byte mutations mostly exercise the archive layer (the checksums catch
// changes to compressed data); JSON mutations re-packed into a valid archive
// reach the manifest, document, journal and picture checks.
import { describe, expect, it } from "vitest";
import { readVoreviContainer, writeVoreviContainer } from "./container";
import { NestkeepContainerError } from "./containerErrors";
import { setEntryWorkerFactory } from "./containerWorkers";
import { entriesOf, inProcessEntryWorker, sampleDocument, textOf, zipOf } from "./testFixtures";

const seconds = Number(process.env.NESTKEEP_CONTAINER_FUZZ_SECONDS ?? "3");
// Always at least this many inputs, however long a loaded machine takes for them.
const minimumRuns = 60;
const slowInputMs = 2_000;

/** A small deterministic generator (xorshift32). */
function generator(seed: number): (limit: number) => number {
  let state = seed >>> 0 || 1;
  return (limit) => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) % Math.max(1, limit);
  };
}

type Mutation = (bytes: Uint8Array, random: (limit: number) => number) => Uint8Array;

const interesting = [0, 1, 0x7f, 0x80, 0xff, 0x50, 0x4b, 0x22, 0x7b, 0x7d, 0x2c, 0x3a];

const byteMutations: Mutation[] = [
  (bytes, random) => {
    const copy = bytes.slice();
    for (let count = 1 + random(8); count > 0; count -= 1) copy[random(copy.length)] = random(256);
    return copy;
  },
  (bytes, random) => bytes.slice(0, random(bytes.length)),
  (bytes, random) => {
    const copy = bytes.slice();
    const at = random(copy.length - 4);
    new DataView(copy.buffer).setUint32(at, [0, 0xffffffff, 0x7fffffff, random(0x10000), 10_001][random(5)], true);
    return copy;
  },
  (bytes, random) => {
    const at = random(bytes.length);
    const insert = Uint8Array.from({ length: 1 + random(16) }, () => interesting[random(interesting.length)]);
    const out = new Uint8Array(bytes.length + insert.length);
    out.set(bytes.subarray(0, at));
    out.set(insert, at);
    out.set(bytes.subarray(at), at + insert.length);
    return out;
  },
  (bytes, random) => {
    // Corrupt only the central directory and the end record, where nothing is checksummed.
    const copy = bytes.slice();
    const tail = Math.min(copy.length, 2_000);
    for (let count = 1 + random(4); count > 0; count -= 1) copy[copy.length - 1 - random(tail)] = interesting[random(interesting.length)];
    return copy;
  },
];

const textMutations: ((text: string, random: (limit: number) => number) => string)[] = [
  (text, random) => {
    const at = random(text.length);
    return text.slice(0, at) + String.fromCharCode(interesting[random(interesting.length)]) + text.slice(at + 1);
  },
  (text, random) => text.slice(0, random(text.length)),
  (text, random) => {
    const digits = text.replace(/\d/g, (digit) => (random(20) === 0 ? String(random(10)) : digit));
    return digits;
  },
  (text, random) => {
    const at = text.indexOf('"', random(text.length));
    return at < 0 ? text : `${text.slice(0, at)}"__proto__":1,${text.slice(at)}`;
  },
  (text, random) => {
    const at = text.indexOf(",", random(text.length));
    return at < 0 ? text : text.slice(0, at) + text.slice(text.lastIndexOf(",", at - 1), at) + text.slice(at);
  },
];

function mutateJsonEntry(zip: Uint8Array, random: (limit: number) => number): Uint8Array {
  const entries = entriesOf(zip);
  const jsonIndexes = entries.map(([name], index) => (name.endsWith(".json") ? index : -1)).filter((index) => index >= 0);
  const target = jsonIndexes[random(jsonIndexes.length)];
  const [name, bytes] = entries[target];
  const mutate = textMutations[random(textMutations.length)];
  entries[target] = [name, new TextEncoder().encode(mutate(textOf(bytes), random))];
  if (random(8) === 0) entries.reverse();
  return zipOf(entries);
}

describe("container reader under mutated input", () => {
  it(`only ever refuses with a NestkeepContainerError (fuzzing for ${seconds} s)`, async () => {
    const original = await writeVoreviContainer(sampleDocument());
    const random = generator(0x5eed);
    const deadline = Date.now() + seconds * 1_000;
    let runs = 0;
    let accepted = 0;
    const unexpected: string[] = [];
    while ((Date.now() < deadline || runs < minimumRuns) && unexpected.length === 0) {
      const input =
        random(3) === 0 ? mutateJsonEntry(original, random) : byteMutations[random(byteMutations.length)](original, random);
      const started = Date.now();
      try {
        await readVoreviContainer(input);
        accepted += 1;
      } catch (error) {
        if (!(error instanceof NestkeepContainerError)) unexpected.push(`run ${runs}: ${String(error)}`);
      }
      const elapsed = Date.now() - started;
      if (elapsed > slowInputMs) unexpected.push(`run ${runs}: took ${elapsed} ms`);
      runs += 1;
    }
    expect(unexpected).toEqual([]);
    expect(runs).toBeGreaterThanOrEqual(minimumRuns);
    expect(accepted).toBeLessThan(runs);
  });

  it("reads or refuses every mutated input the same with its entries read by entry workers", async () => {
    const original = await writeVoreviContainer(sampleDocument());
    const random = generator(0xc0ffee);
    const outcome = async (input: Uint8Array, options: { sliceMs?: number }): Promise<string> => {
      try {
        return `read ${JSON.stringify((await readVoreviContainer(input, options)).document).length}`;
      } catch (error) {
        return error instanceof NestkeepContainerError ? `${error.code}: ${error.message}` : `unexpected ${String(error)}`;
      }
    };
    const differences: string[] = [];
    for (let run = 0; run < minimumRuns; run += 1) {
      const input = random(3) === 0 ? mutateJsonEntry(original, random) : byteMutations[random(byteMutations.length)](original, random);
      const alone = await outcome(input, {});
      setEntryWorkerFactory(inProcessEntryWorker, { minimumBytes: 0 });
      try {
        for (const options of [{}, { sliceMs: 0 }]) {
          const withWorkers = await outcome(input, options);
          if (withWorkers !== alone) differences.push(`run ${run}: ${alone} / ${withWorkers}`);
        }
      } finally {
        setEntryWorkerFactory(undefined);
      }
    }
    expect(differences).toEqual([]);
  });
});
