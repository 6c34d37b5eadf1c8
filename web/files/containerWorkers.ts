// Side-by-side reading of a document file's entries: inflating an entry,
// checking its checksum and, for a JSON entry, decoding it and checking it as
// strict JSON are independent of every other entry, so the page hands them to
// a few Web Workers (containerWorker.ts) and keeps only what needs its own
// objects (parsing into the page's objects, validating, normalising).
//
// A worker answers with the entry's bytes (moved, not copied) and, for a JSON
// entry, the outcome of the strict-JSON check and, when asked, the text. The
// reader then parses the text (or the bytes decoded again) with plain
// `JSON.parse`, which gives exactly what the strict reader gives for text
// that passed the check, or fails with the check's error under the same code
// and message. The text is asked for only where it is parsed as soon as it
// arrives: read in steps, the page decodes each entry when it parses it, so
// that it never holds the texts of all entries at once. Where there are no workers (Node, Vitest),
// or a worker cannot start, the page does the same work itself.

/** An entry's work: raw DEFLATE data that must inflate to `size` bytes with checksum `crc32`. */
export interface EntryJob {
  readonly data: Uint8Array;
  readonly size: number;
  readonly crc32: number;
  /** Decode the content as UTF-8 and check it as strict JSON. */
  readonly json: boolean;
  /** Send the decoded text back too. */
  readonly text: boolean;
}

/** What a worker answers for an entry. */
export type EntryJobResult =
  | { readonly ok: true; readonly content: Uint8Array; readonly text?: string; readonly jsonError?: unknown }
  | { readonly ok: false; readonly error: unknown };

/** The part of a Web Worker the pool uses (Node's worker threads can be adapted to it). */
export interface EntryWorkerLike {
  postMessage(message: unknown, transfer: Transferable[]): void;
  onmessage: ((event: { readonly data: unknown }) => void) | null;
  onerror: ((event: unknown) => void) | null;
  onmessageerror?: ((event: unknown) => void) | null;
  terminate(): void;
}

/** A JSON entry decoded and checked by a worker. */
export interface CheckedJsonText {
  /** The decoded text, when the worker sent it; else the bytes decode to strict JSON. */
  readonly text?: string;
  /** Set when the text is not strict JSON (or the bytes not UTF-8): the strict reader's error. */
  readonly error?: unknown;
}

const checkedTexts = new WeakMap<Uint8Array, CheckedJsonText>();

/**
 * The worker's decoding and check of an entry's bytes, when a worker read it;
 * taken once (the text is let go as soon as it is parsed; a second reading
 * decodes the bytes again).
 */
export function takeCheckedJsonText(bytes: Uint8Array): CheckedJsonText | undefined {
  const checked = checkedTexts.get(bytes);
  checkedTexts.delete(bytes);
  return checked;
}

/** Raised for an entry no worker could take: the page reads it itself. */
export class EntryWorkersUnavailable extends Error {
  constructor() {
    super("No entry worker is available.");
    this.name = "EntryWorkersUnavailable";
  }
}

type WorkerFactory = () => EntryWorkerLike;

function defaultFactory(): WorkerFactory | undefined {
  if (typeof Worker !== "function") return undefined;
  return () => new Worker(new URL("./containerWorker.ts", import.meta.url), { type: "module", name: "nestkeep-container" }) as unknown as EntryWorkerLike;
}

let factory: WorkerFactory | undefined | null = null;
let pool: EntryWorkerPool | undefined;

/**
 * Chooses how entry workers are made: a factory, or `undefined` for no
 * workers at all (the reader then does every step itself). By default the
 * page's Web Workers where the runtime has them.
 */
export function setEntryWorkerFactory(make: WorkerFactory | undefined, options: { readonly jobTimeoutMs?: number; readonly minimumBytes?: number } = {}): void {
  pool?.close();
  pool = undefined;
  factory = make;
  jobTimeoutMs = options.jobTimeoutMs ?? defaultJobTimeoutMs;
  minimumBytes = options.minimumBytes ?? defaultMinimumBytes;
}

/** Archives whose entries hold fewer bytes than this are read by the page alone: starting workers would cost more. */
const defaultMinimumBytes = 1 << 20;
let minimumBytes = defaultMinimumBytes;

/** Workers kept for entries; four entries are read at a time. */
export const entryWorkerCount = 4;

/** The pool of entry workers for an archive of entries holding `bytes` bytes, or undefined where there are none (or it is small). */
export function entryWorkers(bytes: number): EntryWorkerPool | undefined {
  if (bytes < minimumBytes) return undefined;
  if (factory === null) factory = defaultFactory();
  if (factory === undefined) return undefined;
  if (pool?.broken === true) return undefined;
  pool ??= new EntryWorkerPool(factory);
  return pool;
}

interface Pending {
  readonly resolve: (result: EntryJobResult) => void;
  readonly reject: (error: unknown) => void;
}

/** Longest wait for a worker's answer to one entry (milliseconds); far beyond any entry's inflation. */
const defaultJobTimeoutMs = 60_000;
let jobTimeoutMs = defaultJobTimeoutMs;

/** Workers that are idle for this long are ended (milliseconds); the next read starts new ones. */
const idleMs = 20_000;

class Slot {
  readonly worker: EntryWorkerLike;
  pending: Pending | undefined;

  constructor(worker: EntryWorkerLike) {
    this.worker = worker;
  }
}

export class EntryWorkerPool {
  private readonly slots: Slot[] = [];
  private readonly waiting: (() => void)[] = [];
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  /** True once a worker failed to start or run: entries are then read by the page. */
  broken = false;

  constructor(private readonly make: WorkerFactory) {}

  /** Inflates (and checks) one entry in a worker; rejects with `EntryWorkersUnavailable` when no worker can. */
  async run(job: EntryJob): Promise<EntryJobResult> {
    if (this.idleTimer !== undefined) clearTimeout(this.idleTimer);
    this.idleTimer = undefined;
    const slot = await this.acquire();
    try {
      let watchdog: ReturnType<typeof setTimeout> | undefined;
      const result = await new Promise<EntryJobResult>((resolve, reject) => {
        slot.pending = { resolve, reject };
        // A worker that went away without a word (ended by the engine) would
        // leave the read waiting for ever: past this long the page reads the
        // entry itself.
        watchdog = setTimeout(() => this.fail(), jobTimeoutMs);
        // The compressed data is a copy of its own: it moves to the worker.
        slot.worker.postMessage(job, [job.data.buffer as ArrayBuffer]);
      }).finally(() => clearTimeout(watchdog));
      if (result.ok) {
        const content = result.content;
        if (job.json) {
          checkedTexts.set(content, {
            ...(result.text === undefined ? {} : { text: result.text }),
            ...(result.jsonError === undefined ? {} : { error: result.jsonError }),
          });
        }
      }
      return result;
    } finally {
      slot.pending = undefined;
      this.release(slot);
    }
  }

  private async acquire(): Promise<Slot> {
    for (;;) {
      if (this.broken) throw new EntryWorkersUnavailable();
      const idle = this.slots.find((slot) => slot.pending === undefined && !this.busy.has(slot));
      if (idle !== undefined) {
        this.busy.add(idle);
        return idle;
      }
      if (this.slots.length < entryWorkerCount) {
        const slot = this.start();
        this.busy.add(slot);
        return slot;
      }
      await new Promise<void>((resolve) => this.waiting.push(resolve));
    }
  }

  private readonly busy = new Set<Slot>();

  private release(slot: Slot): void {
    this.busy.delete(slot);
    this.waiting.shift()?.();
    if (this.busy.size === 0 && this.waiting.length === 0) {
      this.idleTimer = setTimeout(() => this.close(), idleMs);
      // An idle timer never keeps a process alive (Node).
      (this.idleTimer as { unref?: () => void }).unref?.();
    }
  }

  private start(): Slot {
    let worker: EntryWorkerLike;
    try {
      worker = this.make();
    } catch {
      this.fail();
      throw new EntryWorkersUnavailable();
    }
    const slot = new Slot(worker);
    worker.onmessage = (event) => slot.pending?.resolve(event.data as EntryJobResult);
    worker.onerror = () => this.fail();
    // An answer that cannot be read is a worker failure too.
    worker.onmessageerror = () => this.fail();
    this.slots.push(slot);
    return slot;
  }

  /** A worker failed (its script did not load, or it crashed): every entry still in work goes back to the page. */
  private fail(): void {
    this.broken = true;
    this.stopWorkers();
  }

  close(): void {
    if (this.idleTimer !== undefined) clearTimeout(this.idleTimer);
    this.idleTimer = undefined;
    this.stopWorkers();
    if (pool === this) pool = undefined;
  }

  /** Ends every worker, giving its entry in work back to the page, and wakes whoever waits for one. */
  private stopWorkers(): void {
    for (const slot of this.slots) {
      slot.pending?.reject(new EntryWorkersUnavailable());
      slot.worker.terminate();
    }
    this.slots.length = 0;
    for (const resolve of this.waiting.splice(0)) resolve();
  }
}
