// Runs the workspace benchmarks with Node 20 (Vite's module runner loads the
// TypeScript); the memory figure needs the garbage collector, so the script
// starts itself again with --expose-gc when it is missing:
//   node bench/workspace/run.mjs
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

if (typeof globalThis.gc !== "function") {
  const child = spawnSync(process.execPath, ["--expose-gc", fileURLToPath(import.meta.url)], { stdio: "inherit" });
  process.exit(child.status ?? 1);
}
const entry = fileURLToPath(new URL("./updateDocument.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
const memory = module.runMemoryBenchmark();
const update = module.runUpdateBenchmark();
console.log(module.formatWorkspaceBenchmarks(update, memory));
