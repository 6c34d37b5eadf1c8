// An entry worker of the document reader (see containerWorkers.ts): answers
// each job with its result, the entry's bytes moved back to the page.

import { runEntryJob } from "./containerEntryJob";
import type { EntryJob } from "./containerWorkers";

interface WorkerScope {
  onmessage: ((event: { readonly data: unknown }) => void) | null;
  postMessage(message: unknown, transfer: Transferable[]): void;
}

const scope = self as unknown as WorkerScope;

scope.onmessage = (event) => {
  void runEntryJob(event.data as EntryJob).then((result) => {
    const transfer = result.ok ? [result.content.buffer as ArrayBuffer] : [];
    try {
      scope.postMessage(result, transfer);
    } catch {
      // An error that cannot be cloned: the page only needs to know the entry failed.
      scope.postMessage(result.ok ? { ok: true, content: result.content, text: result.text, jsonError: new Error(String(result.jsonError)) } : { ok: false, error: new Error(String(result.error)) }, transfer);
    }
  });
};
