// A Node worker thread standing in for the page's Web Worker of the document
// reader (web/files/containerWorker.ts): the worker's own module, loaded by
// Vite's module runner, talks through a `self` made of the thread's port.
import { parentPort, workerData } from "node:worker_threads";
import { runnerImport } from "vite";

let handler = null;
const early = [];
globalThis.self = {
  postMessage: (message, transfer) => parentPort.postMessage(message, transfer),
  get onmessage() {
    return handler;
  },
  set onmessage(listener) {
    handler = listener;
    for (const data of early.splice(0)) listener({ data });
  },
};
parentPort.on("message", (data) => (handler === null ? early.push(data) : handler({ data })));
await runnerImport(workerData.entry, { configFile: false, logLevel: "error" });
