// Entry workers for the document reader in Node, where there are no Web
// Workers: worker threads running the page's worker module (see
// entryWorkerThread.mjs), so that the benchmark reads as the window does.

import { fileURLToPath } from "node:url";
import { Worker } from "node:worker_threads";
import type { EntryWorkerLike } from "../../web/files/containerWorkers";

const thread = fileURLToPath(new URL("./entryWorkerThread.mjs", import.meta.url));
const entry = fileURLToPath(new URL("../../web/files/containerWorker.ts", import.meta.url));

export function nodeEntryWorker(): EntryWorkerLike {
  const worker = new Worker(thread, { workerData: { entry } });
  worker.unref();
  const like: EntryWorkerLike = {
    onmessage: null,
    onerror: null,
    postMessage: (message, transfer) => worker.postMessage(message, transfer as never),
    terminate: () => void worker.terminate(),
  };
  worker.on("message", (data) => like.onmessage?.({ data }));
  worker.on("error", (error) => like.onerror?.(error));
  return like;
}
