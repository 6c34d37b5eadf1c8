// The work of one entry as an entry worker does it (see containerWorkers.ts):
// inflation bounded by the declared size with the checksum checked, then for
// a JSON entry the UTF-8 decoding and the strict-JSON check (the text sent
// back when the job asks for it).

import { parseStrictJson } from "../assistant/strictJson";
import { inflateEntry } from "./containerZip";
import type { EntryJob, EntryJobResult } from "./containerWorkers";

// The container reader's decoding: invalid sequences fail, a leading byte-order mark is dropped.
const utf8 = new TextDecoder("utf-8", { fatal: true });

/** Runs one entry's job; never throws (a failure is the answer). */
export async function runEntryJob(job: EntryJob): Promise<EntryJobResult> {
  let content: Uint8Array;
  try {
    content = await inflateEntry(job.data, job.size, job.crc32, () => undefined);
  } catch (error) {
    return { ok: false, error };
  }
  if (!job.json) return { ok: true, content };
  let text: string;
  try {
    text = utf8.decode(content);
  } catch (error) {
    return { ok: true, content, jsonError: error };
  }
  try {
    parseStrictJson(text);
    return job.text ? { ok: true, content, text } : { ok: true, content };
  } catch (error) {
    return { ok: true, content, jsonError: error };
  }
}
