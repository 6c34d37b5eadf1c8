// Runs the property journal and daily history benchmark with Node 20 (Vite's
// module runner loads the TypeScript):
//   node bench/domain/journal.run.mjs
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const entry = fileURLToPath(new URL("./journal.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
console.log(module.formatJournalBenchmark(module.runJournalBenchmark()));
