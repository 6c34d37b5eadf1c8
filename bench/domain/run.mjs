// Runs the domain benchmarks with Node 20: Vite's module runner loads the
// TypeScript sources directly (no separate build step).
//   node bench/domain/run.mjs
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const entry = fileURLToPath(new URL("./valuation.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
const result = module.runValuationBenchmark();
console.log(module.formatValuationBenchmark(result));
